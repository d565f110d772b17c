/*
 * Builds bitmap-font text from one sprite per character, all batched on the font's page texture.
 * Layout always runs through updateLabel. setLaidOutString hides every child, and createFontChars
 * places glyph sprites for the text as set. wrapToWidth then inserts line feeds based on those
 * sprite positions and lays the text out again, and alignLines shifts each line sideways.
 * initialString_ keeps the text as set and currentString_ the text as laid out; glyph sprites are
 * found by tag, which equals their index in currentString_.
 */
#include "engine/content/GxLabelBMFont.h"

#include "engine/content/GxBMFontConfiguration.h"
#include "engine/content/GxSprite.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxTextUtils.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxRGBACascade.h"

#include <algorithm>
#include <cstring>

namespace gx {

namespace {

constexpr std::uint16_t kLineFeed = 10;
constexpr std::uint16_t kSpace = 0x20;
// The kerning partner before the first glyph: no pair has it.
constexpr std::uint16_t kNoPreviousCharacter = 0xFFFF;

// The converted buffer is copied into the vector and freed here; a null text or a failed
// conversion yields an empty vector.
std::vector<std::uint16_t> utf16FromUTF8(const char* text)
{
    int units = 0;
    std::uint16_t* converted = gx_utf8_to_utf16(text != nullptr ? text : "", -1, &units);
    std::vector<std::uint16_t> result;
    if (converted != nullptr) {
        result.assign(converted, converted + units);
        delete[] converted;
    }
    return result;
}

void append(std::vector<std::uint16_t>& to, const std::vector<std::uint16_t>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

GxLabelBMFont::~GxLabelBMFont()
{
    gxReleaseIfHeld(configuration_);
}

GxLabelBMFont* GxLabelBMFont::create()
{
    auto* label = new GxLabelBMFont();
    return gxAutoreleaseIfInitialized(label, label->init());
}

GxLabelBMFont* GxLabelBMFont::create(const char* text, const char* fntFile)
{
    return create(text, fntFile, -1.0f, kGxTextAlignmentLeft, GxPoint());
}

GxLabelBMFont* GxLabelBMFont::create(const char* text, const char* fntFile, float width, GxTextAlignment alignment,
                                     GxPoint imageOffset)
{
    auto* label = new GxLabelBMFont();
    return gxAutoreleaseIfInitialized(label, label->initWithString(text, fntFile, width, alignment, imageOffset));
}

bool GxLabelBMFont::init()
{
    return initWithString(nullptr, nullptr, -1.0f, kGxTextAlignmentLeft, GxPoint());
}

bool GxLabelBMFont::initWithString(const char* text, const char* fntFile, float width, GxTextAlignment alignment,
                                   GxPoint imageOffset)
{
    GxTexture2D* texture = nullptr;
    if (fntFile != nullptr) {
        // The configuration and its page texture are loaded before anything else is set up, so a
        // font that fails to load fails the whole init.
        GxBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
        if (configuration == nullptr) {
            return false;
        }
        gxReplaceRetained(configuration_, configuration);
        fntFile_ = fntFile;
        texture = GxTextureCache::sharedTextureCache()->addImage(configuration->atlasName().c_str());
    } else {
        // With no font file, the label gets an empty texture and no configuration, so
        // createFontChars lays out nothing and the size stays zero.
        texture = new GxTexture2D();
        texture->autorelease();
    }
    const char* string = text != nullptr ? text : "";
    // The batch starts with room for one glyph per byte of the first text.
    if (!initWithTexture(texture, static_cast<std::uint32_t>(std::strlen(string)))) {
        return false;
    }
    width_ = width;
    alignment_ = alignment;
    displayedOpacity_ = realOpacity_ = 255;
    displayedColor_ = realColor_ = {255, 255, 255};
    cascadeColorEnabled_ = cascadeOpacityEnabled_ = true;
    contentSize_ = GxSize();
    // Glyphs are created with this flag, so it must follow the texture.
    opacityModifyRGB_ = getTexture()->hasPremultipliedAlpha();
    anchorPoint_ = GxPoint(0.5f, 0.5f);
    imageOffset_ = imageOffset;
    // Laid out last, because layout reads the configuration, width, alignment and image offset set
    // above.
    setString(string, true);
    return true;
}

// Wrapping measures glyph edges times scaleX, so any scale change lays the text out again.
void GxLabelBMFont::setScaleX(float scaleX)
{
    GxSpriteBatchNode::setScaleX(scaleX);
    updateLabel();
}

void GxLabelBMFont::setScaleY(float scaleY)
{
    GxSpriteBatchNode::setScaleY(scaleY);
    updateLabel();
}

void GxLabelBMFont::setScale(float scale)
{
    GxSpriteBatchNode::setScale(scale);
    updateLabel();
}

void GxLabelBMFont::setAnchorPoint(const GxPoint& anchorPoint)
{
    // An unchanged anchor skips the full re-layout.
    if (anchorPoint.equals(getAnchorPoint())) {
        return;
    }
    GxSpriteBatchNode::setAnchorPoint(anchorPoint);
    updateLabel();
}

void GxLabelBMFont::setString(const char* text)
{
    setString(text, true);
}

void GxLabelBMFont::setString(const char* text, bool update)
{
    const char* string = text != nullptr ? text : "";
    if (update) {
        initialStringUTF8_ = string;
    }
    // With update false, only currentString_ changes and no wrapping or alignment runs; with
    // update true, updateLabel lays the new text out afterwards.
    setLaidOutString(utf16FromUTF8(string), update);
}

void GxLabelBMFont::setString(const std::uint16_t* text, bool update)
{
    setLaidOutString(text != nullptr ? gx_utf16_vec_from_utf16_str(text) : std::vector<std::uint16_t>(), update);
}

void GxLabelBMFont::setLaidOutString(const std::vector<std::uint16_t>& text, bool update)
{
    (update ? initialString_ : currentString_) = text;
    // Glyphs are hidden, not removed, so createFontChars can show them again by tag.
    if (children_ != nullptr) {
        for (std::uint32_t index = 0; index < children_->count(); ++index) {
            GxNode* child = static_cast<GxNode*>(children_->objectAtIndex(index));
            if (child == nullptr) {
                break;
            }
            child->setVisible(false);
        }
    }
    createFontChars();
    if (update) {
        updateLabel();
    }
}

const char* GxLabelBMFont::getString()
{
    return initialStringUTF8_.c_str();
}

void GxLabelBMFont::setCString(const char* text)
{
    setString(text);
}

std::vector<GxSprite*> GxLabelBMFont::glyphSpritesByTag()
{
    // Only tags of the current string's indices are looked up: any other child's tag, however
    // large, costs nothing.
    std::vector<GxSprite*> sprites(currentString_.size(), nullptr);
    if (children_ == nullptr) {
        return sprites;
    }
    for (std::uint32_t index = 0; index < children_->count(); ++index) {
        auto* sprite = dynamic_cast<GxSprite*>(static_cast<GxObject*>(children_->objectAtIndex(index)));
        // Only non-negative tags can be indices. When two sprites share a tag, the first in child
        // order is kept.
        if (sprite == nullptr || sprite->getTag() < 0) {
            continue;
        }
        const auto tag = static_cast<std::size_t>(sprite->getTag());
        if (tag < sprites.size() && sprites[tag] == nullptr) {
            sprites[tag] = sprite;
        }
    }
    return sprites;
}

int GxLabelBMFont::kerningAmountForFirst(std::uint16_t first, std::uint16_t second)
{
    if (configuration_ == nullptr || !configuration_->hasKerning()) {
        return 0;
    }
    // The pair key is the first unit in the high 16 bits and the second in the low 16 bits: 0x41
    // then 0x56 gives 0x00410056.
    return configuration_->kerningAmountFor((static_cast<std::uint32_t>(first) << 16) | second);
}

void GxLabelBMFont::createFontChars()
{
    const std::size_t length = currentString_.size();
    // An empty text or a missing font gives zero size; earlier glyphs stay hidden by the caller.
    if (length == 0 || configuration_ == nullptr) {
        setContentSize(GxSize());
        return;
    }
    const float scale = GxDirector::sharedDirector()->getContentScaleFactor();
    const int lineHeight = configuration_->commonHeight();
    const std::set<std::uint32_t>& characters = *configuration_->characterSet();

    // A line feed that ends the text starts no further line.
    const auto lines = 1 + std::count(currentString_.begin(), currentString_.end() - 1, kLineFeed);
    // With line height 20 and two lines, the text is 40 high and the first line's pen starts at y
    // 20, the second at 0.
    const int totalHeight = lineHeight * static_cast<int>(lines);
    int penY = lineHeight * static_cast<int>(lines) - lineHeight;
    int penX = 0;
    int longestLine = 0;
    std::uint16_t previous = kNoPreviousCharacter;
    const gxBMFontDef* lastDefinition = nullptr;
    std::vector<GxSprite*> sprites = glyphSpritesByTag();

    for (std::size_t index = 0; index < length; ++index) {
        const std::uint16_t unit = currentString_[index];
        if (unit == kLineFeed) {
            penX = 0;
            penY -= lineHeight;
            continue;
        }
        // Units the font lacks get no sprite, but they keep their index, so tags skip them.
        if (characters.count(unit) == 0) {
            continue;
        }
        const int kerning = kerningAmountForFirst(previous, unit);
        const gxBMFontDef* definition = configuration_->definitionFor(unit);
        if (definition == nullptr) {
            continue;
        }
        // The font's rect is in pixels; dividing by the scale factor gives points for the sprite's
        // texture rect.
        GxRect rect(definition->rect.origin.x / scale, definition->rect.origin.y / scale,
                    definition->rect.size.width / scale, definition->rect.size.height / scale);
        rect.origin.x += imageOffset_.x;
        rect.origin.y += imageOffset_.y;

        const auto tag = static_cast<std::int32_t>(index);
        // A sprite already tagged with this index is reused and shown again; otherwise a new one
        // is added with the index as both z-order and tag, and given the label's colour and
        // opacity.
        GxSprite* sprite = sprites[index];
        if (sprite != nullptr) {
            sprite->setVisible(true);
        } else {
            sprite = new GxSprite();
            sprite->initWithTexture(getTexture(), rect);
            addChild(sprite, tag, tag);
            sprite->release();
            sprites[index] = sprite;
            sprite->setOpacityModifyRGB(opacityModifyRGB_);
            sprite->updateDisplayedColor(displayedColor_);
            sprite->updateDisplayedOpacity(displayedOpacity_);
        }
        sprite->setTextureRect(rect, false, rect.size);

        // The sprite is placed by its centre: pen plus the glyph's x offset, half its width and
        // the kerning with the previous glyph.
        const float x = static_cast<float>(penX + definition->xOffset) + definition->rect.size.width * 0.5f +
                        static_cast<float>(kerning);
        // y runs from the line's top (pen plus line height) down by the glyph's y offset, then
        // half its pixel height down to the centre.
        const float y = static_cast<float>(penY + (lineHeight - definition->yOffset)) -
                        rect.size.height * 0.5f * scale;
        sprite->setPosition(GxPoint(x / scale, y / scale));

        // longestLine is the furthest pen position over all lines.
        penX += definition->xAdvance + kerning;
        previous = unit;
        longestLine = std::max(longestLine, penX);
        lastDefinition = definition;
    }

    // A last glyph wider than its advance sticks out past the pen.
    float width = static_cast<float>(longestLine);
    if (lastDefinition != nullptr && lastDefinition->rect.size.width > lastDefinition->xAdvance) {
        width = width + lastDefinition->rect.size.width - lastDefinition->xAdvance;
    }
    // Width and height are turned from pixels into points, e.g. a width of 102 pixels at scale 2
    // gives 51.
    setContentSize(GxSize(width / scale, static_cast<float>(totalHeight) / scale));
}

void GxLabelBMFont::updateLabel()
{
    // Each layout starts from the unwrapped text, so wrapping measures the original positions
    // rather than a previous wrap's.
    setLaidOutString(initialString_, false);
    // A width of zero or less means no wrapping.
    if (width_ > 0.0f) {
        wrapToWidth();
    }
    if (alignment_ != kGxTextAlignmentLeft) {
        alignLines();
    }
}

void GxLabelBMFont::wrapToWidth()
{
    // A copy, because setLaidOutString at the end replaces currentString_.
    const std::vector<std::uint16_t> text = currentString_;
    const std::size_t length = text.size();
    const std::vector<GxSprite*> sprites = glyphSpritesByTag();
    const float scaleX = getScaleX();
    // Glyph edges are measured as centre plus or minus width times anchor, times scaleX, so width_
    // is compared against the scaled label.
    auto left = [scaleX](GxSprite* sprite) {
        return sprite->getPosition().x * scaleX -
               sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
    };
    auto right = [scaleX](GxSprite* sprite) {
        return sprite->getPosition().x * scaleX +
               sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
    };

    std::vector<std::uint16_t> wrapped;
    std::vector<std::uint16_t> word;
    wrapped.reserve(length);
    word.reserve(length);
    std::size_t index = 0;
    // skip counts the tags passed over so far that have no sprite (line feeds and missing glyphs),
    // keeping the sprite walk in step with index in the text.
    std::size_t skip = 0;
    bool lineStarted = false;
    bool wordStarted = false;
    float lineStart = -1.0f;
    float wordStart = -1.0f;
    // Glyphs placed on the current line: a glyph wider than the width still takes a line of its own.
    std::size_t glyphsOnLine = 0;
    const std::size_t childCount = getChildrenCount();

    for (std::size_t step = 0; step < childCount; ++step) {
        std::size_t justSkipped = 0;
        while (step + skip + justSkipped < sprites.size() && sprites[step + skip + justSkipped] == nullptr) {
            ++justSkipped;
        }
        if (step + skip + justSkipped >= sprites.size()) {
            break;
        }
        GxSprite* sprite = sprites[step + skip + justSkipped];
        skip += justSkipped;
        // Hidden sprites belong to no character of the current text.
        if (!sprite->isVisible()) {
            continue;
        }
        if (index >= length) {
            break;
        }
        std::uint16_t unit = text[index];
        if (!wordStarted) {
            wordStart = left(sprite);
            wordStarted = true;
        }
        if (!lineStarted) {
            lineStart = wordStart;
            lineStarted = true;
        }
        // A line feed has no sprite, so the sprite found lies justSkipped places further on; the
        // word so far ends the line, and index moves on by the same gap to the character that
        // sprite shows.
        if (unit == kLineFeed) {
            gx_utf8_trim_ws(word);
            word.push_back(kLineFeed);
            append(wrapped, word);
            word.clear();
            wordStarted = lineStarted = false;
            wordStart = lineStart = -1.0f;
            glyphsOnLine = 0;
            index += justSkipped;
            if (index >= length) {
                break;
            }
            unit = text[index];
        }
        // A space ends the word: the word and the space go to the output, and the next glyph
        // starts a new word.
        if (isspace_unicode(unit)) {
            word.push_back(unit);
            append(wrapped, word);
            word.clear();
            wordStarted = false;
            wordStart = -1.0f;
            ++glyphsOnLine;
            ++index;
            continue;
        }
        // The glyph overflows when its right edge lies more than width_ past the line's start,
        // e.g. right edge 104 from start 0 with width 100.
        if (right(sprite) - lineStart > width_ && !(lineBreakWithoutSpaces_ && glyphsOnLine == 0)) {
            if (!lineBreakWithoutSpaces_) {
                // The word moves to the next line whole.
                word.push_back(unit);
                // The growing word stays out of the output. Trailing spaces are trimmed, or an
                // all-space line is dropped, and a line feed ends the line. Because lineStart is
                // reset, the next glyph measures the new line from the moved word's start.
                if (gx_utf8_find_last_not_char(wrapped, kSpace) != -1) {
                    gx_utf8_trim_ws(wrapped);
                } else {
                    wrapped.clear();
                }
                if (!wrapped.empty()) {
                    wrapped.push_back(kLineFeed);
                }
                lineStarted = false;
                lineStart = -1.0f;
                ++index;
                continue;
            }
            // Break-anywhere mode: the word so far ends the line and the overflowing glyph is not
            // yet counted.
            gx_utf8_trim_ws(word);
            word.push_back(kLineFeed);
            append(wrapped, word);
            word.clear();
            wordStarted = lineStarted = false;
            wordStart = lineStart = -1.0f;
            glyphsOnLine = 0;
            // The same glyph is examined again as the first of the new line.
            --step;
            continue;
        }
        word.push_back(unit);
        ++glyphsOnLine;
        ++index;
    }
    // Whatever word is still open ends the text; the result is laid out as the current string
    // without touching the text as set.
    append(wrapped, word);
    setLaidOutString(wrapped, false);
}

void GxLabelBMFont::alignLines()
{
    const std::vector<std::uint16_t> text = currentString_;
    const std::vector<GxSprite*> sprites = glyphSpritesByTag();
    auto spriteWithTag = [&sprites](std::size_t tag) { return tag < sprites.size() ? sprites[tag] : nullptr; };
    const float contentWidth = getContentSize().width;
    std::size_t glyphs = 0;
    std::size_t lineNumber = 0;
    std::size_t lineLength = 0;
    // The pass runs one place past the end so the last line is handled as if a line feed followed
    // it.
    for (std::size_t position = 0; position <= text.size(); ++position) {
        const std::uint16_t unit = position < text.size() ? text[position] : 0;
        if (unit != kLineFeed && unit != 0) {
            ++lineLength;
            continue;
        }
        // An empty line only uses up its line feed's index.
        if (lineLength == 0) {
            ++lineNumber;
            continue;
        }
        // Every earlier line feed takes an index, so a line's tags are offset by the line number:
        // in "ab" newline "cd", the second line's last glyph has tag 2 + 2 - 1 + 1 = 4.
        GxSprite* last = spriteWithTag(glyphs + lineLength - 1 + lineNumber);
        if (last == nullptr) {
            continue;
        }
        // Positions are glyph centres, so the line's right edge is the last glyph's x plus half
        // its width.
        const float lineWidth = last->getPosition().x + last->getContentSize().width / 2.0f;
        float shift = 0.0f;
        if (alignment_ == kGxTextAlignmentCenter) {
            shift = contentWidth / 2.0f - lineWidth / 2.0f;
        } else if (alignment_ == kGxTextAlignmentRight) {
            shift = contentWidth - lineWidth;
        }
        if (shift != 0.0f) {
            for (std::size_t character = 0; character < lineLength; ++character) {
                if (GxSprite* sprite = spriteWithTag(glyphs + character + lineNumber)) {
                    sprite->setPosition(GxPoint(sprite->getPosition().x + shift, sprite->getPosition().y));
                }
            }
        }
        glyphs += lineLength;
        ++lineNumber;
        lineLength = 0;
    }
}

void GxLabelBMFont::setAlignment(GxTextAlignment alignment)
{
    alignment_ = alignment;
    updateLabel();
}

void GxLabelBMFont::setWidth(float width)
{
    width_ = width;
    updateLabel();
}

void GxLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    lineBreakWithoutSpaces_ = breakWithoutSpace;
    updateLabel();
}

void GxLabelBMFont::setFntFile(const char* fntFile)
{
    // Setting the current font again does nothing.
    if (fntFile == nullptr || fntFile_ == fntFile) {
        return;
    }
    // Both the configuration and its texture must load before the label changes anything.
    GxBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
    GxTexture2D* texture = configuration != nullptr
                               ? GxTextureCache::sharedTextureCache()->addImage(configuration->atlasName().c_str())
                               : nullptr;
    if (texture == nullptr) {
        GxLog("GxLabelBMFont: cannot load the font %s; keeping %s", fntFile, fntFile_.c_str());
        return;
    }
    fntFile_ = fntFile;
    gxReplaceRetained(configuration_, configuration);
    setTexture(texture);
    // Re-places glyphs for the current laid-out text with the new font's metrics and texture.
    createFontChars();
}

bool GxLabelBMFont::isOpacityModifyRGB()
{
    return opacityModifyRGB_;
}

void GxLabelBMFont::setOpacityModifyRGB(bool value)
{
    opacityModifyRGB_ = value;
    // The flag is copied to every child that takes colour and opacity, as well as to new glyphs
    // made later.
    if (children_ == nullptr) {
        return;
    }
    for (std::uint32_t index = 0; index < children_->count(); ++index) {
        if (auto* child = dynamic_cast<GxRGBAProtocol*>(static_cast<GxObject*>(children_->objectAtIndex(index)))) {
            child->setOpacityModifyRGB(value);
        }
    }
}

std::uint8_t GxLabelBMFont::getOpacity()
{
    return realOpacity_;
}

std::uint8_t GxLabelBMFont::getDisplayedOpacity()
{
    return displayedOpacity_;
}

void GxLabelBMFont::setOpacity(std::uint8_t opacity)
{
    displayedOpacity_ = realOpacity_ = opacity;
    if (cascadeOpacityEnabled_) {
        // With cascading on, the displayed value is derived again from the parent and passed down
        // to the glyph sprites.
        updateDisplayedOpacity(gxOpacityFromParent(getParent()));
    }
}

void GxLabelBMFont::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    displayedOpacity_ = gxDisplayedChannel(realOpacity_, parentOpacity);
    // The glyph sprites receive the label's displayed opacity as their parent value.
    gxCascadeOpacityToChildren(children_, displayedOpacity_);
}

bool GxLabelBMFont::isCascadeOpacityEnabled()
{
    return false;
}

void GxLabelBMFont::setCascadeOpacityEnabled(bool enabled)
{
    cascadeOpacityEnabled_ = enabled;
}

const gxColor3B& GxLabelBMFont::getColor()
{
    return realColor_;
}

const gxColor3B& GxLabelBMFont::getDisplayedColor()
{
    return displayedColor_;
}

void GxLabelBMFont::setColor(const gxColor3B& color)
{
    displayedColor_ = realColor_ = color;
    if (cascadeColorEnabled_) {
        updateDisplayedColor(gxColorFromParent(getParent()));
    }
}

void GxLabelBMFont::updateDisplayedColor(const gxColor3B& parentColor)
{
    displayedColor_ = gxDisplayedColor(realColor_, parentColor);
    // Same as for opacity: glyph sprites receive the label's displayed colour.
    gxCascadeColorToChildren(children_, displayedColor_);
}

bool GxLabelBMFont::isCascadeColorEnabled()
{
    return false;
}

void GxLabelBMFont::setCascadeColorEnabled(bool enabled)
{
    cascadeColorEnabled_ = enabled;
}

void GxLabelBMFont::purgeCachedData()
{
    // Static, so it affects every label that loads a font afterwards.
    FNTConfigRemoveCache();
}

}  // namespace gx
