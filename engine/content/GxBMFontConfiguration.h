#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace gx {

// One glyph of a bitmap font: where it lies in the page image and how it is placed, in pixels.
struct gxBMFontDef {
    std::uint32_t charID = 0;
    GxRect rect;
    std::int16_t xOffset = 0;
    std::int16_t yOffset = 0;
    std::int16_t xAdvance = 0;
};

struct gxBMFontPadding {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Key of a kerning pair: the low 16 bits of each character, first in the high half.
std::uint32_t gxBMFontKerningKey(std::int32_t first, std::int32_t second);

// A parsed bitmap-font description: glyph definitions by character, line height, kerning pairs and
// the page image's name. Shared between labels through the process-wide cache below.
class GxBMFontConfiguration : public GxObject {
public:
    GxBMFontConfiguration() = default;
    ~GxBMFontConfiguration() override = default;

    // Autoreleased; null when the description cannot be read.
    static GxBMFontConfiguration* create(const char* fntFile);
    bool initWithFNTfile(const char* fntFile);

    // The character set of the description, or null when it cannot be read. The configuration owns
    // the set it keeps; this returns it for the caller to inspect.
    const std::set<std::uint32_t>* parseConfigFile(const char* fntFile);
    // Parses a description already in memory; the page image is placed beside fntFile.
    void parseConfigText(const std::string& text, const char* fntFile);

    void parseInfoArguments(const std::string& line);
    void parseCommonArguments(const std::string& line);
    void parseImageFileName(const std::string& line, const char* fntFile);
    gxBMFontDef parseCharacterDefinition(const std::string& line);
    void parseKerningEntry(const std::string& line);

    // Null when the font has no glyph for the character.
    const gxBMFontDef* definitionFor(std::uint32_t character) const;
    // 0 for a pair without kerning.
    std::int32_t kerningAmountFor(std::uint32_t key) const;
    bool hasKerning() const { return !kerning_.empty(); }

    std::int32_t commonHeight() const { return commonHeight_; }
    const gxBMFontPadding& padding() const { return padding_; }
    const std::string& atlasName() const { return atlasName_; }
    // Null until a description has been parsed.
    const std::set<std::uint32_t>* characterSet() const { return characterSet_.get(); }

private:
    std::unordered_map<std::uint32_t, gxBMFontDef> definitions_;
    std::int32_t commonHeight_ = 0;
    gxBMFontPadding padding_;
    std::string atlasName_;
    std::unordered_map<std::uint32_t, std::int32_t> kerning_;
    std::unique_ptr<std::set<std::uint32_t>> characterSet_;
};

// The shared configuration of a description file name (as given, not its full path); loaded and
// cached on first use. Null, and nothing cached, when the description cannot be read.
GxBMFontConfiguration* FNTConfigLoadFile(const char* fntFile);
// Forgets every cached configuration; labels keep the ones they hold.
void FNTConfigRemoveCache();

}  // namespace gx
