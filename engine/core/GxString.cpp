/*
 * Wraps a std::string in an engine object and reads it back as numbers and booleans. The text can
 * come from a string, from raw bytes cut at their first zero, from a file read through
 * GxFileUtils, or from a printf-style format. The create functions return autoreleased strings,
 * while copyWithZone returns a new one that the caller owns.
 */
#include "engine/core/GxString.h"

#include "engine/core/GxDataVisitor.h"
#include "engine/core/GxFileUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace gx {

namespace {
constexpr size_t kFormatBufferSize = 100 * 1024;
}

GxString::GxString(const char* text) : text_(text != nullptr ? text : "") {}

GxString::GxString(const std::string& text) : text_(text) {}

GxString::~GxString() {
    text_.clear();
}

GxString* GxString::create(const std::string& text) {
    GxString* string = new GxString(text);
    string->autorelease();
    return string;
}

GxString* GxString::createWithData(const unsigned char* data, size_t length) {
    if (data == nullptr) {
        return nullptr;
    }
    // A zero length finds no zero byte and gives an empty string; bytes a, b, 0, c, d with length
    // 5 give "ab".
    const void* firstZero = std::memchr(data, 0, length);
    const size_t textLength = firstZero != nullptr ? static_cast<const unsigned char*>(firstZero) - data : length;
    return create(std::string(reinterpret_cast<const char*>(data), textLength));
}

GxString* GxString::createWithFormat(const char* format, ...) {
    // Starts empty, so when no format buffer can be had the result is an empty string rather than
    // null.
    GxString* string = create(std::string());
    va_list arguments;
    va_start(arguments, format);
    string->initWithFormatAndValist(format, arguments);
    va_end(arguments);
    return string;
}

GxString* GxString::createWithContentsOfFile(const char* fileName) {
    if (fileName == nullptr) {
        return nullptr;
    }
    unsigned long size = 0;
    // The unique_ptr frees the file's bytes with delete[] once they are copied into the string;
    // size receives their count.
    std::unique_ptr<unsigned char[]> bytes(GxFileUtils::sharedFileUtils()->getFileData(fileName, "rb", &size));
    if (!bytes) {
        return nullptr;
    }
    return createWithData(bytes.get(), size);
}

bool GxString::initWithFormatAndValist(const char* format, va_list arguments) {
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kFormatBufferSize]);
    if (!buffer) {
        return false;
    }
    // vsnprintf always ends the buffer with a zero, so output longer than 102399 characters is cut
    // there.
    vsnprintf(buffer.get(), kFormatBufferSize, format, arguments);
    text_ = buffer.get();
    return true;
}

int GxString::intValue() const {
    // The standard partial result, held to int: a longer number has no int value, and atoi's is undefined.
    const long long parsed = std::strtoll(text_.c_str(), nullptr, 10);
    // strtoll skips leading white space and stops at the first non-digit: "42px" gives 42, "px"
    // gives 0, and "9999999999" gives 2147483647.
    return static_cast<int>(std::clamp<long long>(parsed, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

float GxString::floatValue() const {
    return text_.empty() ? 0.0f : static_cast<float>(std::atof(text_.c_str()));
}

double GxString::doubleValue() const {
    return text_.empty() ? 0.0 : std::atof(text_.c_str());
}

bool GxString::boolValue() const {
    const char* text = text_.c_str();
    // Only these exact texts are false: "FALSE", " 0" and "0.0" are all true.
    return !(text[0] == '\0' || std::strcmp(text, "0") == 0 || std::strcmp(text, "false") == 0);
}

int GxString::compare(const char* text) const {
    return std::strcmp(text_.c_str(), text);
}

GxObject* GxString::copyWithZone(GxZone*) {
    return new GxString(text_.c_str());
}

bool GxString::isEqual(const GxObject* other) {
    const GxString* otherString = dynamic_cast<const GxString*>(other);
    return otherString != nullptr && otherString->text_ == text_;
}

void GxString::acceptVisitor(GxDataVisitor& visitor) {
    visitor.visit(this);
}

}  // namespace gx
