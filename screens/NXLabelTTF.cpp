/*
 * Creates localised labels and fills them. setKey looks the key up in the messages dictionary and
 * makes the result the format. setFormat reparses the format's printf fields and rearms the
 * one-time mismatch log. The filled text is written into a fixed buffer before it is shown.
 */
#include "screens/NXLabelTTF.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxString.h"

#include <cstdarg>
#include <cstdio>

namespace noxvale {

namespace {

// A zeroed buffer one byte longer than the formatting limit, so at most 1023 characters show.
constexpr std::size_t kFormatLimit = 1024;

}  // namespace

NXLabelTTF* NXLabelTTF::create() {
    auto* label = new NXLabelTTF();
    // A failed init drops the only reference and yields null.
    if (!label->init()) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

NXLabelTTF::~NXLabelTTF() {
    messages_ = nullptr;
    format_.clear();
    key_.clear();
}

void NXLabelTTF::setFormat(const std::string& format) {
    format_ = format;
    conversions_ = NXMessageFormat(format_);
    // Each new format gets its own single log of a mismatch.
    mismatchLogged_ = false;
}

void NXLabelTTF::setKey(const std::string& key) {
    key_ = key;
    gx::GxString* text =
        messages_ != nullptr ? dynamic_cast<gx::GxString*>(messages_->objectForKey(key_)) : nullptr;
    setFormat(text != nullptr ? text->getString() : std::string());
    setString(format_.c_str());
}

void NXLabelTTF::showUnfilled() {
    if (!mismatchLogged_) {
        gx::GxLog("NXLabelTTF: the text of '%s' does not take the values it is given; shown as it stands",
                  key_.c_str());
        mismatchLogged_ = true;
    }
    setString(format_.c_str());
}

void NXLabelTTF::showFormatted(int placeholder, ...) {
    // Zeroed, and vsnprintf writes at most 1023 characters plus the terminator, so longer results
    // are cut.
    char buffer[kFormatLimit + 1] = {};
    va_list values;
    va_start(values, placeholder);
    std::vsnprintf(buffer, kFormatLimit, format_.c_str(), values);
    va_end(values);
    setString(buffer);
}

}  // namespace noxvale
