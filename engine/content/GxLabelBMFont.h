#pragma once

#include "engine/content/GxLabelProtocol.h"
#include "engine/content/GxSpriteBatchNode.h"
#include "engine/content/GxTextAlignment.h"
#include "engine/core/GxGeometry.h"
#include "engine/scene/GxRGBAProtocol.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gx {

class GxBMFontConfiguration;
class GxSprite;

// Text drawn with a bitmap font: one batched glyph sprite per shown character (tag and z-order = the
// character's index in the laid-out string), placed with the font's line height, offsets, advances
// and kerning, optionally wrapped to a width and aligned. Glyph sprites are hidden, never removed,
// when the text gets shorter, so a later text reuses them.
class GxLabelBMFont : public GxSpriteBatchNode, public GxLabelProtocol, public GxRGBAProtocol {
public:
    GxLabelBMFont() = default;
    ~GxLabelBMFont() override;

    static GxLabelBMFont* create();
    static GxLabelBMFont* create(const char* text, const char* fntFile);
    static GxLabelBMFont* create(const char* text, const char* fntFile, float width, GxTextAlignment alignment,
                                 GxPoint imageOffset);

    bool init() override;
    // False when the font file does not load or its page image gives no texture.
    bool initWithString(const char* text, const char* fntFile, float width, GxTextAlignment alignment,
                        GxPoint imageOffset);

    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    using GxNode::setScale;
    void setAnchorPoint(const GxPoint& anchorPoint) override;

    void setString(const char* text) override;
    virtual void setString(const char* text, bool update);
    const char* getString() override;
    virtual void setCString(const char* text);
    // Lays the text out again from the text as set: unwrapped, then wrapped to the width, then aligned.
    virtual void updateLabel();
    virtual void setAlignment(GxTextAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);

    bool isOpacityModifyRGB() override;
    void setOpacityModifyRGB(bool value) override;
    std::uint8_t getOpacity() override;
    std::uint8_t getDisplayedOpacity() override;
    void setOpacity(std::uint8_t opacity) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    // Always false: the label pushes its colour and opacity down itself.
    bool isCascadeOpacityEnabled() override;
    void setCascadeOpacityEnabled(bool enabled) override;
    const gxColor3B& getColor() override;
    const gxColor3B& getDisplayedColor() override;
    void setColor(const gxColor3B& color) override;
    void updateDisplayedColor(const gxColor3B& parentColor) override;
    bool isCascadeColorEnabled() override;
    void setCascadeColorEnabled(bool enabled) override;
    // A zero-terminated UTF-16 text (null counts as empty).
    virtual void setString(const std::uint16_t* text, bool update);

    // A font that does not load leaves the label's font, texture and glyphs as they were.
    void setFntFile(const char* fntFile);
    const char* getFntFile() const { return fntFile_.c_str(); }
    GxBMFontConfiguration* getConfiguration() const { return configuration_; }
    int kerningAmountForFirst(std::uint16_t first, std::uint16_t second);

    static void purgeCachedData();

private:
    void createFontChars();
    void wrapToWidth();
    void alignLines();
    // The glyph sprites of the current string's indices by tag (null where no sprite carries the tag),
    // from one walk over the children.
    std::vector<GxSprite*> glyphSpritesByTag();
    void setLaidOutString(const std::vector<std::uint16_t>& text, bool update);

    std::vector<std::uint16_t> currentString_;
    std::string fntFile_;
    std::vector<std::uint16_t> initialString_;
    std::string initialStringUTF8_;
    GxTextAlignment alignment_ = kGxTextAlignmentCenter;
    float width_ = -1.0f;
    GxBMFontConfiguration* configuration_ = nullptr;  // retained
    bool lineBreakWithoutSpaces_ = false;
    GxPoint imageOffset_;
    std::uint8_t displayedOpacity_ = 255;
    std::uint8_t realOpacity_ = 255;
    gxColor3B displayedColor_ = {255, 255, 255};
    gxColor3B realColor_ = {255, 255, 255};
    bool cascadeColorEnabled_ = true;
    bool cascadeOpacityEnabled_ = true;
    bool opacityModifyRGB_ = false;
};

}  // namespace gx
