/*
 * Shows a text as a sprite whose texture is rendered from the string and the label's font
 * settings. Each setter stores a changed value and re-renders through updateTexture, and all but
 * setString skip the render while the text is empty. updateTexture builds a fresh texture from
 * prepareTextDefinition and sets the sprite's texture rect to cover it; prepareTextDefinition
 * turns point sizes into pixels with the content scale factor.
 */
#include "engine/content/GxLabelTTF.h"

#include "engine/content/GxTexture2D.h"
#include "engine/gl/GxShaderCache.h"
#include "engine/scene/GxDirector.h"

namespace gx {

namespace {

constexpr const char* kDefaultFontName = "Helvetica";
constexpr float kDefaultFontSize = 12.0f;

}  // namespace

GxLabelTTF* GxLabelTTF::create()
{
    auto* label = new GxLabelTTF();
    return gxAutoreleaseIfInitialized(label, label->init());
}

GxLabelTTF* GxLabelTTF::create(const char* text, const char* fontName, float fontSize)
{
    return create(text, fontName, fontSize, GxSize(), kGxTextAlignmentCenter, kGxVerticalTextAlignmentTop);
}

GxLabelTTF* GxLabelTTF::create(const char* text, const char* fontName, float fontSize, const GxSize& dimensions,
                               GxTextAlignment alignment, GxVerticalTextAlignment verticalAlignment)
{
    auto* label = new GxLabelTTF();
    return gxAutoreleaseIfInitialized(
        label, label->initWithString(text, fontName, fontSize, dimensions, alignment, verticalAlignment));
}

bool GxLabelTTF::init()
{
    // The empty text equals the initial empty string, so init renders no texture at all.
    return initWithString("", kDefaultFontName, kDefaultFontSize, GxSize(), kGxTextAlignmentLeft,
                          kGxVerticalTextAlignmentTop);
}

bool GxLabelTTF::initWithString(const char* text, const char* fontName, float fontSize, const GxSize& dimensions,
                                GxTextAlignment alignment, GxVerticalTextAlignment verticalAlignment)
{
    if (!GxSprite::init()) {
        return false;
    }
    setShaderProgram(GxShaderCache::sharedShaderCache()->programForKey(kGxShaderPositionTextureColor));
    dimensions_ = dimensions;
    alignment_ = alignment;
    verticalAlignment_ = verticalAlignment;
    fontName_ = fontName != nullptr ? fontName : "";
    fontSize_ = fontSize;
    // Last, so the first render sees the font, size, dimensions and alignments set above.
    setString(text);
    return true;
}

void GxLabelTTF::setString(const char* text)
{
    const char* string = text != nullptr ? text : "";
    // The same text never re-renders. A change to empty still renders, unlike in the other
    // setters.
    if (string_ == string) {
        return;
    }
    string_ = string;
    updateTexture();
}

const char* GxLabelTTF::getString()
{
    return string_.c_str();
}

void GxLabelTTF::setHorizontalAlignment(GxTextAlignment alignment)
{
    if (alignment == alignment_) {
        return;
    }
    alignment_ = alignment;
    if (!string_.empty()) {
        updateTexture();
    }
}

void GxLabelTTF::setVerticalAlignment(GxVerticalTextAlignment verticalAlignment)
{
    if (verticalAlignment == verticalAlignment_) {
        return;
    }
    verticalAlignment_ = verticalAlignment;
    if (!string_.empty()) {
        updateTexture();
    }
}

void GxLabelTTF::setFontSize(float fontSize)
{
    if (fontSize == fontSize_) {
        return;
    }
    fontSize_ = fontSize;
    if (!string_.empty()) {
        updateTexture();
    }
}

void GxLabelTTF::setDimensions(const GxSize& dimensions)
{
    // Width and height are compared separately; either one changing re-renders.
    if (dimensions.width == dimensions_.width && dimensions.height == dimensions_.height) {
        return;
    }
    dimensions_ = dimensions;
    if (!string_.empty()) {
        updateTexture();
    }
}

void GxLabelTTF::setFontName(const char* fontName)
{
    const char* name = fontName != nullptr ? fontName : "";
    if (fontName_ == name) {
        return;
    }
    fontName_ = name;
    if (!string_.empty()) {
        updateTexture();
    }
}

bool GxLabelTTF::updateTexture()
{
    // A new texture is made for every render rather than drawing into the old one.
    auto* texture = new GxTexture2D();
    if (!texture->initWithString(string_.c_str(), prepareTextDefinition(true))) {
        // An old text must not stay on show: the label goes blank.
        texture->release();
        // An empty texture rect hides the label instead of leaving the previous text on show.
        setTextureRect(GxRect());
        return false;
    }
    setTexture(texture);
    texture->release();
    const GxSize size = texture->getContentSize();
    // The rect spans the texture's whole content size, so the sprite's size follows the rendered
    // text.
    setTextureRect(GxRect(0.0f, 0.0f, size.width, size.height));
    return true;
}

gxFontDefinition GxLabelTTF::prepareTextDefinition(bool adjustForResolution)
{
    // With adjustment, point values become pixels: size 12 at scale 2 renders at 24.
    const float scale = adjustForResolution ? GxDirector::sharedDirector()->getContentScaleFactor() : 1.0f;
    gxFontDefinition definition;
    // A negative size or NaN fails the range test below and becomes 0.
    const float pixelSize = fontSize_ * scale;
    // A size no int holds comes only from bad data; it renders nothing rather than overflow.
    definition.fontSize = pixelSize >= 0.0f && pixelSize < 2147483648.0f ? static_cast<int>(pixelSize) : 0;
    definition.fontName = fontName_;
    definition.alignment = alignment_;
    definition.vertAlignment = verticalAlignment_;
    // Zero dimensions stay zero after scaling, so an unconstrained side stays unconstrained.
    definition.dimensions = GxSize(dimensions_.width * scale, dimensions_.height * scale);
    if (stroke_.strokeEnabled) {
        definition.stroke.strokeEnabled = true;
        definition.stroke.strokeColor = stroke_.strokeColor;
        // Stroke size and shadow offset are lengths and scale with the resolution; shadow blur and
        // opacity are passed on unscaled.
        definition.stroke.strokeSize = stroke_.strokeSize * scale;
    }
    if (shadow_.shadowEnabled) {
        definition.shadow.shadowEnabled = true;
        definition.shadow.shadowBlur = shadow_.shadowBlur;
        definition.shadow.shadowOpacity = shadow_.shadowOpacity;
        definition.shadow.shadowOffset =
            GxSize(shadow_.shadowOffset.width * scale, shadow_.shadowOffset.height * scale);
    }
    // The fill colour is always passed, whether or not stroke or shadow is enabled.
    definition.fontFillColor = textFillColor_;
    return definition;
}

}  // namespace gx
