#pragma once

#include "engine/content/GxFontDefinition.h"
#include "engine/content/GxTexture2DPixelFormat.h"
#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"

#include <cstdint>

namespace gx {

class GxGLProgram;
class GxImage;

// One GL texture with what drawing code needs to know about it: pixel format, size in pixels, the
// part the picture covers, premultiplied alpha and a default program. Made with the constructor and
// exactly one init operation (normally by the texture cache); the GL texture goes with the object.
// Main thread only, with the GL context current.
class GxTexture2D : public GxObject {
public:
    GxTexture2D();
    ~GxTexture2D() override;

    virtual GxTexture2DPixelFormat getPixelFormat();
    virtual std::uint32_t getPixelsWide();
    virtual std::uint32_t getPixelsHigh();
    virtual std::uint32_t getName();
    virtual float getMaxS();
    virtual void setMaxS(float maxS);
    virtual float getMaxT();
    virtual void setMaxT(float maxT);
    // In points: the content size in pixels divided by the director's content scale factor.
    virtual GxSize getContentSize();
    virtual GxGLProgram* getShaderProgram();
    virtual void setShaderProgram(GxGLProgram* program);

    const GxSize& getContentSizeInPixels() const { return contentSize_; }
    bool hasPremultipliedAlpha() const { return hasPremultipliedAlpha_; }
    bool hasMipmaps() const { return hasMipmaps_; }

    // Uploads raw pixels of one of the uncompressed formats; the data must hold pixelsHigh rows of
    // pixelsWide × bits per pixel / 8 bytes.
    bool initWithData(const void* data, GxTexture2DPixelFormat pixelFormat, std::uint32_t pixelsWide,
                      std::uint32_t pixelsHigh, const GxSize& contentSize);
    // False for a null image or one larger than the GL's maximum texture size.
    bool initWithImage(GxImage* image);
    // Repacks the image's pixels into the upload format and uploads them.
    bool initPremultipliedATextureWithImage(GxImage* image, std::uint32_t width, std::uint32_t height);
    bool initWithString(const char* text, const gxFontDefinition& definition);
    bool initWithPVRFile(const char* path);
    // ETC textures cannot be decoded here: always false.
    bool initWithETCFile(const char* path);

    // The format images with alpha are uploaded in.
    // How many textures exist now, cached or not.
    static uint32_t liveTextureCount();

    static void setDefaultAlphaPixelFormat(GxTexture2DPixelFormat format);
    static GxTexture2DPixelFormat defaultAlphaPixelFormat();
    // Whether PVR textures are drawn as premultiplied (their files do not say).
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);
    static bool PVRImagesHavePremultipliedAlphaValue();
    // Applies a configuration name ("rgba8888", "rgba4444" or "rgba5551") to the default alpha pixel
    // format; any other name leaves it unchanged.
    static void setDefaultAlphaPixelFormatByName(const char* name);

private:
    GxTexture2DPixelFormat pixelFormat_ = GxTexture2DPixelFormat::RGBA8888;
    std::uint32_t pixelsWide_ = 0;
    std::uint32_t pixelsHigh_ = 0;
    std::uint32_t name_ = 0;
    float maxS_ = 0.0f;
    float maxT_ = 0.0f;
    GxSize contentSize_;
    bool hasPremultipliedAlpha_ = false;
    bool hasMipmaps_ = false;
    GxGLProgram* shaderProgram_ = nullptr;  // retained
};

}  // namespace gx
