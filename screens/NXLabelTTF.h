#pragma once

#include "engine/content/GxLabelTTF.h"
#include "screens/NXMessageFormat.h"

#include <string>
#include <vector>

namespace gx {
class GxDictionary;
}

namespace noxvale {

// A document label whose text comes from its scene's messages under the member name it is bound
// to, drawn in the game's one font. A text may hold printf fields that the screen fills in.
class NXLabelTTF : public gx::GxLabelTTF {
public:
    // Every label of the game is drawn in this font, whatever its document names.
    static constexpr const char* kFontName = "Orbitron";
    // The bundle's file of that font, which the program supplies it from.
    static constexpr const char* kFontFile = "fonts/Orbitron-Regular.ttf";

    static NXLabelTTF* create();
    ~NXLabelTTF() override;

    virtual gx::GxDictionary* getMessages() { return messages_; }
    virtual void setMessages(gx::GxDictionary* messages) { messages_ = messages; }
    virtual std::string getFormat() { return format_; }
    // Stores only: the shown text changes at the next setStringWithFormat.
    virtual void setFormat(const std::string& format);
    virtual std::string getKey() { return key_; }

    // Takes the message under `key` as the format (empty when there is none) and shows it.
    void setKey(const std::string& key);

    // Shows the format filled with the values, cut to 1023 characters. A format whose fields are
    // not exactly those of the values shows as it stands and is logged once.
    template <typename... Values>
    void setStringWithFormat(Values... values) {
        const std::vector<NXMessageFormat::Argument> kinds{NXMessageFormat::argumentOf<Values>()...};
        if (!conversions_.accepts(kinds)) {
            showUnfilled();
            return;
        }
        showFormatted(0, values...);
    }

private:
    void showUnfilled();
    // C variable arguments after a leading placeholder, so that no values is also a call.
    void showFormatted(int placeholder, ...);

    gx::GxDictionary* messages_ = nullptr;  // not retained: owned by the cached scenes dictionary
    std::string format_;
    std::string key_;
    NXMessageFormat conversions_;
    bool mismatchLogged_ = false;
};

}  // namespace noxvale
