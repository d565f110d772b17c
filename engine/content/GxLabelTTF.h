#pragma once

#include "engine/content/GxFontDefinition.h"
#include "engine/content/GxLabelProtocol.h"
#include "engine/content/GxSprite.h"
#include "engine/content/GxTextAlignment.h"

#include <string>

namespace gx {

// A sprite whose texture is its text, rendered by the platform's text rendering. The text is rendered
// again only when the text, font, size, box or an alignment really changes, and only while the text
// is not empty.
class GxLabelTTF : public GxSprite, public GxLabelProtocol {
public:
    GxLabelTTF() = default;
    ~GxLabelTTF() override = default;

    static GxLabelTTF* create();
    static GxLabelTTF* create(const char* text, const char* fontName, float fontSize);
    static GxLabelTTF* create(const char* text, const char* fontName, float fontSize, const GxSize& dimensions,
                              GxTextAlignment alignment, GxVerticalTextAlignment verticalAlignment);

    bool init() override;
    // False when the sprite cannot be made; a text that cannot be rendered leaves the label blank.
    bool initWithString(const char* text, const char* fontName, float fontSize, const GxSize& dimensions,
                        GxTextAlignment alignment, GxVerticalTextAlignment verticalAlignment);

    void setString(const char* text) override;
    const char* getString() override;

    void setHorizontalAlignment(GxTextAlignment alignment);
    GxTextAlignment getHorizontalAlignment() const { return alignment_; }
    void setVerticalAlignment(GxVerticalTextAlignment verticalAlignment);
    GxVerticalTextAlignment getVerticalAlignment() const { return verticalAlignment_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const GxSize& dimensions);
    const GxSize& getDimensions() const { return dimensions_; }
    void setFontName(const char* fontName);
    const char* getFontName() const { return fontName_.c_str(); }

    // Renders the text into a new texture. When the rendering fails the label shows nothing (zero
    // texture rectangle and content size) and the result is false.
    bool updateTexture();
    // The rendering request; with adjustForResolution the sizes are in pixels of the content scale.
    gxFontDefinition prepareTextDefinition(bool adjustForResolution);

private:
    GxSize dimensions_;
    GxTextAlignment alignment_ = kGxTextAlignmentCenter;
    GxVerticalTextAlignment verticalAlignment_ = kGxVerticalTextAlignmentTop;
    std::string fontName_;
    float fontSize_ = 0.0f;
    std::string string_;
    gxFontShadow shadow_;
    gxFontStroke stroke_;
    gxColor3B textFillColor_ = {255, 255, 255};
};

}  // namespace gx
