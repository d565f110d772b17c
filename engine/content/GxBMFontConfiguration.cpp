/*
 * Reads bitmap-font description text into glyph definitions, kerning amounts, line height, padding
 * and the page-image path, and caches configurations by file name. parseConfigText splits the text
 * into lines and dispatches on each line's leading words. The per-line parsers read "key=value"
 * fields through valueText and the numeric helpers built on it. FNTConfigLoadFile keeps one
 * configuration per file name in a lazily created dictionary, which FNTConfigRemoveCache empties
 * and frees.
 */
#include "engine/content/GxBMFontConfiguration.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxString.h"

#include <cstdlib>

namespace gx {

namespace {

// Created by the first FNTConfigLoadFile call; null again after FNTConfigRemoveCache.
GxDictionary* configurations = nullptr;

bool startsWith(const std::string& line, const char* prefix)
{
    // compare clamps to the line's length, so a line shorter than the prefix does not match.
    return line.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The text of a key's value: from the key's first occurrence up to the next space (or the line's
// end), without the key itself. False when the line lacks the key.
bool valueText(const std::string& line, const std::string& key, std::string& value)
{
    // E.g. key "x=" in "char id=65 x=10 y=2" gives "10".
    const std::size_t start = line.find(key);
    if (start == std::string::npos) {
        return false;
    }
    const std::size_t valueStart = start + key.size();
    const std::size_t end = line.find(' ', valueStart);
    value = line.substr(valueStart, end == std::string::npos ? std::string::npos : end - valueStart);
    return true;
}

// A key's decimal value; 0 when the key is missing or its value does not scan, so a damaged line
// never leaves a field unset.
long integerValue(const std::string& line, const char* key)
{
    std::string value;
    if (!valueText(line, key, value)) {
        return 0;
    }
    // Parsing stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0.
    return std::strtol(value.c_str(), nullptr, 10);
}

float floatValue(const std::string& line, const char* key)
{
    std::string value;
    if (!valueText(line, key, value)) {
        return 0.0f;
    }
    return std::strtof(value.c_str(), nullptr);
}

std::int16_t shortValue(const std::string& line, const char* key)
{
    // The value is narrowed to 16 bits, the width gxBMFontDef uses for offsets and advance.
    return static_cast<std::int16_t>(integerValue(line, key));
}

std::int32_t intValue(const std::string& line, const char* key)
{
    return static_cast<std::int32_t>(integerValue(line, key));
}

}  // namespace

std::uint32_t gxBMFontKerningKey(std::int32_t first, std::int32_t second)
{
    // E.g. first 65 and second 86 give (65 << 16) | 86 = 4259926; values above 0xFFFF keep only
    // their low 16 bits.
    return ((static_cast<std::uint32_t>(first) & 0xFFFF) << 16) | (static_cast<std::uint32_t>(second) & 0xFFFF);
}

GxBMFontConfiguration* GxBMFontConfiguration::create(const char* fntFile)
{
    auto* configuration = new GxBMFontConfiguration();
    return gxAutoreleaseIfInitialized(configuration, configuration->initWithFNTfile(fntFile));
}

bool GxBMFontConfiguration::initWithFNTfile(const char* fntFile)
{
    // Cleared so a second init does not mix in glyphs or kerning from an earlier description.
    definitions_.clear();
    kerning_.clear();
    return parseConfigFile(fntFile) != nullptr;
}

const std::set<std::uint32_t>* GxBMFontConfiguration::parseConfigFile(const char* fntFile)
{
    if (fntFile == nullptr) {
        return nullptr;
    }
    const std::string fullPath = GxFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    GxString* contents = GxString::createWithContentsOfFile(fullPath.c_str());
    if (contents == nullptr) {
        return nullptr;
    }
    parseConfigText(std::string(contents->getCString(), contents->length()), fntFile);
    // The set lives in characterSet_, so the pointer stays valid until the next parse replaces it.
    return characterSet_.get();
}

void GxBMFontConfiguration::parseConfigText(const std::string& text, const char* fntFile)
{
    // Each parse starts a fresh set, dropping any set returned earlier.
    characterSet_ = std::make_unique<std::set<std::uint32_t>>();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        // Moves past the newline; after the last line, start passes the end and the loop stops.
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        // Order matters: "chars c" is tested before "char" so the glyph-count line is not read as
        // a glyph.
        if (startsWith(line, "info face")) {
            parseInfoArguments(line);
        } else if (startsWith(line, "common lineHeight")) {
            parseCommonArguments(line);
        } else if (startsWith(line, "page id")) {
            parseImageFileName(line, fntFile);
        } else if (startsWith(line, "chars c")) {
            // The glyph count: the glyphs themselves are counted as they come.
        } else if (startsWith(line, "char")) {
            // A later line with the same id replaces the earlier definition, and the set holds
            // each id once.
            const gxBMFontDef definition = parseCharacterDefinition(line);
            definitions_[definition.charID] = definition;
            characterSet_->insert(definition.charID);
        } else if (startsWith(line, "kerning first")) {
            parseKerningEntry(line);
        }
    }
}

void GxBMFontConfiguration::parseInfoArguments(const std::string& line)
{
    // Written top, right, bottom, left; components that are missing or do not scan stay 0.
    padding_ = gxBMFontPadding();
    std::string value;
    if (!valueText(line, "padding=", value)) {
        return;
    }
    // E.g. "padding=1,2,3,4" sets top 1, right 2, bottom 3 and left 4, while "padding=1,2" sets
    // only top and right.
    std::int32_t* const order[] = {&padding_.top, &padding_.right, &padding_.bottom, &padding_.left};
    const char* cursor = value.c_str();
    for (std::int32_t* component : order) {
        char* end = nullptr;
        const long number = std::strtol(cursor, &end, 10);
        // A component without digits stops the scan, leaving it and the remaining components at 0.
        if (end == cursor) {
            return;
        }
        *component = static_cast<std::int32_t>(number);
        if (*end != ',') {
            return;
        }
        cursor = end + 1;
    }
}

void GxBMFontConfiguration::parseCommonArguments(const std::string& line)
{
    // The page size and count are not needed: one page of any size is supported.
    commonHeight_ = intValue(line, "lineHeight=");
}

void GxBMFontConfiguration::parseImageFileName(const std::string& line, const char* fntFile)
{
    // The image name is the text between the first two double quotes, placed relative to the
    // description file; a line without a closing quote clears the name.
    const std::size_t open = line.find('"');
    const std::size_t close = open == std::string::npos ? std::string::npos : line.find('"', open + 1);
    if (close == std::string::npos) {
        atlasName_.clear();
        return;
    }
    const std::string imageName = line.substr(open + 1, close - open - 1);
    atlasName_ = GxFileUtils::sharedFileUtils()->fullPathFromRelativeFile(imageName.c_str(), fntFile);
}

gxBMFontDef GxBMFontConfiguration::parseCharacterDefinition(const std::string& line)
{
    gxBMFontDef definition;
    // Missing fields read as 0, so a glyph line without id= is stored under character 0.
    definition.charID = static_cast<std::uint32_t>(integerValue(line, "id="));
    definition.rect.origin.x = floatValue(line, "x=");
    definition.rect.origin.y = floatValue(line, "y=");
    definition.rect.size.width = floatValue(line, "width=");
    definition.rect.size.height = floatValue(line, "height=");
    definition.xOffset = shortValue(line, "xoffset=");
    definition.yOffset = shortValue(line, "yoffset=");
    definition.xAdvance = shortValue(line, "xadvance=");
    return definition;
}

void GxBMFontConfiguration::parseKerningEntry(const std::string& line)
{
    const std::int32_t first = intValue(line, "first=");
    const std::int32_t second = intValue(line, "second=");
    // A repeated pair keeps the last amount read.
    kerning_[gxBMFontKerningKey(first, second)] = intValue(line, "amount=");
}

const gxBMFontDef* GxBMFontConfiguration::definitionFor(std::uint32_t character) const
{
    const auto found = definitions_.find(character);
    return found != definitions_.end() ? &found->second : nullptr;
}

std::int32_t GxBMFontConfiguration::kerningAmountFor(std::uint32_t key) const
{
    const auto found = kerning_.find(key);
    return found != kerning_.end() ? found->second : 0;
}

GxBMFontConfiguration* FNTConfigLoadFile(const char* fntFile)
{
    if (fntFile == nullptr) {
        return nullptr;
    }
    if (configurations == nullptr) {
        configurations = new GxDictionary();
    }
    // Keyed by the name as given, so two spellings of one path are loaded separately.
    if (auto* cached = static_cast<GxBMFontConfiguration*>(configurations->objectForKey(std::string(fntFile)))) {
        return cached;
    }
    GxBMFontConfiguration* configuration = GxBMFontConfiguration::create(fntFile);
    // A failed load is not cached, so each later call tries the file again.
    if (configuration != nullptr) {
        configurations->setObject(configuration, fntFile);
    }
    return configuration;
}

void FNTConfigRemoveCache()
{
    if (configurations != nullptr) {
        // Emptying first drops the dictionary's hold on each configuration before the dictionary
        // itself is released.
        configurations->removeAllObjects();
        configurations->release();
        configurations = nullptr;
    }
}

}  // namespace gx
