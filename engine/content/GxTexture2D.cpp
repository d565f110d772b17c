/*
 * Wraps one GL texture and fills it from raw pixels, a decoded image, rendered text or a PVR file.
 * Text goes through a temporary image, image data goes through the repacking helpers and then the
 * raw-data upload, and PVR files go through their reader. All four routes record the texture's
 * size, format and coverage. The default alpha format and the PVR premultiplied flag are
 * process-wide settings read at each upload. A live count follows construction and destruction.
 */
#include "engine/content/GxTexture2D.h"

#include "engine/content/GxContentDirectorHooks.h"
#include "engine/content/GxTextureETC.h"
#include "engine/content/GxTexturePVR.h"
#include "engine/core/GxConfiguration.h"
#include "engine/core/GxImage.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxGLStateCache.h"
#include "engine/gl/GxShaderCache.h"
#include "engine/scene/GxDirector.h"

#include <atomic>
#include <cstring>

namespace gx {

namespace {

// Shared by every texture: it is read each time a picture with alpha is uploaded, so a change
// affects only later uploads.
GxTexture2DPixelFormat defaultAlphaFormat = GxTexture2DPixelFormat::RGBA8888;
bool pvrHavePremultipliedAlpha = false;
// Image loads may make textures off the main thread.
std::atomic<uint32_t> liveTextures{0};

// The director reads the texture defaults from the configuration through hooks this library
// installs as soon as the program contains textures at all.
[[maybe_unused]] const bool directorHooksInstalled = installContentDirectorHooks();

constexpr int kHorizontalLeft = 0;
constexpr int kHorizontalCentre = 1;
constexpr int kVerticalTop = 0;
constexpr int kVerticalCentre = 1;
constexpr int kVerticalBottom = 2;

// The image's alignment code for a definition's alignments; false for an unknown vertical one.
bool imageAlignment(int horizontal, int vertical, std::uint8_t* code)
{
    const std::uint8_t horizontalBits = horizontal == kHorizontalLeft     ? 0x1
                                        : horizontal == kHorizontalCentre ? 0x3
                                                                          : 0x2;
    switch (vertical) {
    case kVerticalTop:
        *code = 0x10 | horizontalBits;
        return true;
    case kVerticalCentre:
        *code = 0x30 | horizontalBits;
        return true;
    case kVerticalBottom:
        *code = 0x20 | horizontalBits;
        return true;
    default:
        return false;
    }
}

float unitColour(std::uint8_t channel)
{
    // 255 maps to 1.0, and 128 maps to about 0.502.
    return static_cast<float>(channel) / 255.0f;
}

}  // namespace

GxTexture2D::GxTexture2D()
{
    ++liveTextures;
}

// A name of 0 means no GL texture was ever made or taken over, so there is nothing to delete.
GxTexture2D::~GxTexture2D()
{
    --liveTextures;
    gxReleaseIfHeld(shaderProgram_);
    if (name_ != 0) {
        gxGLDeleteTexture(name_);
    }
}

uint32_t GxTexture2D::liveTextureCount()
{
    return liveTextures;
}

GxTexture2DPixelFormat GxTexture2D::getPixelFormat()
{
    return pixelFormat_;
}

std::uint32_t GxTexture2D::getPixelsWide()
{
    return pixelsWide_;
}

std::uint32_t GxTexture2D::getPixelsHigh()
{
    return pixelsHigh_;
}

std::uint32_t GxTexture2D::getName()
{
    return name_;
}

float GxTexture2D::getMaxS()
{
    return maxS_;
}

void GxTexture2D::setMaxS(float maxS)
{
    maxS_ = maxS;
}

float GxTexture2D::getMaxT()
{
    return maxT_;
}

void GxTexture2D::setMaxT(float maxT)
{
    maxT_ = maxT;
}

GxSize GxTexture2D::getContentSize()
{
    const float scale = GxDirector::sharedDirector()->getContentScaleFactor();
    // For example, 200 × 100 pixels at a scale factor of 2 is 100 × 50 points.
    return GxSize(contentSize_.width / scale, contentSize_.height / scale);
}

GxGLProgram* GxTexture2D::getShaderProgram()
{
    return shaderProgram_;
}

void GxTexture2D::setShaderProgram(GxGLProgram* program)
{
    gxReplaceRetained(shaderProgram_, program);
}

bool GxTexture2D::initWithData(const void* data, GxTexture2DPixelFormat pixelFormat, std::uint32_t pixelsWide,
                               std::uint32_t pixelsHigh, const GxSize& contentSize)
{
    GLenum glFormat = 0;
    GLenum glType = 0;
    // Compressed formats have no GL format or type here and are refused, as is an empty size,
    // before any GL object is made.
    if (!gxGLFormatAndType(pixelFormat, &glFormat, &glType) || pixelsWide == 0 || pixelsHigh == 0) {
        return false;
    }
    const std::size_t bytesPerRow = static_cast<std::size_t>(pixelsWide) * gxBitsPerPixel(pixelFormat) / 8;
    // Row byte count example: 5 pixels of a 16-bit format are 10 bytes, so the alignment is 2. 3
    // pixels of RGB888 are 9 bytes, so it is 1. Without this, GL would skip padding bytes that the
    // data does not contain.
    gxGL().PixelStorei(GL_UNPACK_ALIGNMENT, gxUnpackAlignmentForRow(bytesPerRow));

    GLuint name = 0;
    gxGL().GenTextures(1, &name);
    gxGLBindTexture2D(name);
    gxGL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gxGL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gxGL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gxGL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The internal format equals the format in every upload of this kind.
    gxGL().TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), static_cast<GLsizei>(pixelsWide),
                      static_cast<GLsizei>(pixelsHigh), 0, glFormat, glType, data);
    name_ = name;

    contentSize_ = contentSize;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    pixelFormat_ = pixelFormat;
    // The part of the texture the picture fills: content 100 wide in a 128-pixel texture gives
    // 0.78125.
    maxS_ = contentSize.width / static_cast<float>(pixelsWide);
    maxT_ = contentSize.height / static_cast<float>(pixelsHigh);
    // These are reset on every upload; callers that know better, such as the image path, set
    // premultiplied alpha afterwards.
    hasPremultipliedAlpha_ = false;
    hasMipmaps_ = false;
    setShaderProgram(GxShaderCache::sharedShaderCache()->programForKey(kGxShaderPositionTexture));
    return true;
}

bool GxTexture2D::initWithImage(GxImage* image)
{
    if (image == nullptr) {
        return false;
    }
    const long maxTextureSize = GxConfiguration::sharedConfiguration()->getMaxTextureSize();
    const int width = image->getWidth();
    const int height = image->getHeight();
    // Either side above the GL limit fails before any conversion or upload.
    if (width > maxTextureSize || height > maxTextureSize) {
        return false;
    }
    return initPremultipliedATextureWithImage(image, static_cast<std::uint32_t>(width),
                                              static_cast<std::uint32_t>(height));
}

bool GxTexture2D::initPremultipliedATextureWithImage(GxImage* image, std::uint32_t width, std::uint32_t height)
{
    if (image == nullptr || image->getData() == nullptr) {
        return false;
    }
    const GxTexture2DPixelFormat format =
        gxUploadFormatForImage(image->hasAlpha(), image->getBitsPerComponent(), defaultAlphaFormat);
    // An empty result means the decoded bytes already match the chosen format and are uploaded
    // unchanged. The pixel count is width × height, so the image data must hold that many 3- or
    // 4-byte pixels.
    const std::vector<std::uint8_t> repacked = gxRepackPixels(
        image->getData(), static_cast<std::size_t>(width) * height, image->hasAlpha(), format);
    const void* pixels = repacked.empty() ? static_cast<const void*>(image->getData()) : repacked.data();
    if (!initWithData(pixels, format, width, height,
                      GxSize(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight())))) {
        return false;
    }
    // Set after initWithData, because that call resets the flag to false.
    hasPremultipliedAlpha_ = image->isPremultipliedAlpha();
    return true;
}

bool GxTexture2D::initWithString(const char* text, const gxFontDefinition& definition)
{
    // A text box no int can hold comes only from bad data (a document's label size, say).
    const auto fitsInt = [](float length) { return length >= -2147483648.0f && length < 2147483648.0f; };
    if (!fitsInt(definition.dimensions.width) || !fitsInt(definition.dimensions.height)) {
        return false;
    }
    std::uint8_t alignment = 0;
    // An unknown vertical alignment fails the whole call before any image is made.
    if (!imageAlignment(definition.alignment, definition.vertAlignment, &alignment)) {
        return false;
    }
    const gxFontShadow& shadow = definition.shadow;
    const gxFontStroke& stroke = definition.stroke;
    const bool shadowOn = shadow.shadowEnabled;
    const bool strokeOn = stroke.strokeEnabled;

    auto* image = new GxImage();
    // When shadow or stroke is off, its numeric arguments are passed as zero whatever the
    // definition holds.
    const bool rendered = image->initWithStringShadowStroke(
        text, static_cast<int>(definition.dimensions.width), static_cast<int>(definition.dimensions.height),
        alignment, definition.fontName.c_str(), definition.fontSize, unitColour(definition.fontFillColor.r),
        unitColour(definition.fontFillColor.g), unitColour(definition.fontFillColor.b), shadowOn,
        shadowOn ? shadow.shadowOffset.width : 0.0f, shadowOn ? shadow.shadowOffset.height : 0.0f,
        shadowOn ? shadow.shadowOpacity : 0.0f, shadowOn ? shadow.shadowBlur : 0.0f, strokeOn,
        strokeOn ? unitColour(stroke.strokeColor.r) : 0.0f, strokeOn ? unitColour(stroke.strokeColor.g) : 0.0f,
        strokeOn ? unitColour(stroke.strokeColor.b) : 0.0f, strokeOn ? stroke.strokeSize : 0.0f);
    // The temporary image is released on both success and failure; the upload happens before this
    // point.
    const bool initialised = rendered && initWithImage(image);
    image->release();
    return initialised;
}

bool GxTexture2D::initWithPVRFile(const char* path)
{
    auto* reader = new GxTexturePVR();
    // A reader whose load failed has released itself.
    if (!reader->initWithContentsOfFile(path)) {
        return false;
    }
    // Done before the reader is released, because this object takes over its GL texture name and
    // deletes it in the destructor.
    reader->setRetainName(true);
    name_ = reader->getName();
    // A PVR file's texture is wholly picture, so the content size equals the pixel size.
    maxS_ = 1.0f;
    maxT_ = 1.0f;
    pixelsWide_ = reader->getWidth();
    pixelsHigh_ = reader->getHeight();
    contentSize_ = GxSize(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
    // The file carries no premultiplied flag, so the process-wide setting decides.
    hasPremultipliedAlpha_ = pvrHavePremultipliedAlpha;
    pixelFormat_ = reader->getFormat();
    hasMipmaps_ = reader->getNumberOfMipmaps() > 1;
    reader->release();
    return true;
}

bool GxTexture2D::initWithETCFile(const char* path)
{
    auto* reader = new GxTextureETC();
    // The reader is released whatever the outcome, and its result is returned as it stands.
    const bool loaded = reader->initWithFile(path);
    reader->release();
    return loaded;
}

void GxTexture2D::setDefaultAlphaPixelFormat(GxTexture2DPixelFormat format)
{
    defaultAlphaFormat = format;
}

GxTexture2DPixelFormat GxTexture2D::defaultAlphaPixelFormat()
{
    return defaultAlphaFormat;
}

void GxTexture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    pvrHavePremultipliedAlpha = haveAlphaPremultiplied;
}

bool GxTexture2D::PVRImagesHavePremultipliedAlphaValue()
{
    return pvrHavePremultipliedAlpha;
}

void GxTexture2D::setDefaultAlphaPixelFormatByName(const char* name)
{
    // A null name, like any unknown name, leaves the default untouched. Note that "rgba5551"
    // selects RGB5A1.
    if (name == nullptr) {
        return;
    }
    if (std::strcmp(name, "rgba8888") == 0) {
        defaultAlphaFormat = GxTexture2DPixelFormat::RGBA8888;
    } else if (std::strcmp(name, "rgba4444") == 0) {
        defaultAlphaFormat = GxTexture2DPixelFormat::RGBA4444;
    } else if (std::strcmp(name, "rgba5551") == 0) {
        defaultAlphaFormat = GxTexture2DPixelFormat::RGB5A1;
    }
}

}  // namespace gx
