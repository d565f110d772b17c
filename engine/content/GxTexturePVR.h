#pragma once

#include "engine/content/GxTexture2DPixelFormat.h"
#include "engine/core/GxObject.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace gx {

// One mipmap level inside the reader's copy of the file.
struct GxPVRMipmap {
    const unsigned char* address = nullptr;
    std::uint32_t length = 0;
};

// How the pixels of one container pixel format reach the GL.
struct GxPVRTexturePixelFormatInfo {
    GLenum internalFormat;
    // 0 for the compressed rows, which are uploaded whole.
    GLenum format;
    GLenum type;
    std::uint32_t bitsPerPixel;
    bool compressed;
    bool alpha;
    GxTexture2DPixelFormat pixelFormat;
};

// Reads a texture in the PowerVR containers (version 2, tagged "PVR!", and version 3), plain or inside
// a GXZ or gzip file, and uploads all its mipmap levels as one GL texture. A texture made from it takes
// over its GL name.
class GxTexturePVR : public GxObject {
public:
    // Entries of the level table: a file needing more levels is refused.
    static constexpr std::uint32_t kMaxMipmaps = 16;

    GxTexturePVR() = default;
    ~GxTexturePVR() override;

    // Loads the file and uploads every level. On failure the reader has released itself: the caller
    // must not release it again.
    bool initWithContentsOfFile(const char* path);
    // The reading half of the load, without GL: reads (and inflates) the file and cuts its levels,
    // which then point into the reader's copy of the file. False when the file cannot be read or is
    // not a container this reader accepts.
    bool loadFile(const char* path);

    std::uint32_t getName() const { return name_; }
    std::uint32_t getWidth() const { return width_; }
    std::uint32_t getHeight() const { return height_; }
    GxTexture2DPixelFormat getFormat() const { return pixelFormat_; }
    bool hasAlpha() const { return hasAlpha_; }
    std::uint32_t getNumberOfMipmaps() const { return numberOfMipmaps_; }
    // Valid for indices below the level count, until the GL texture is made.
    const GxPVRMipmap& getMipmap(std::uint32_t index) const { return mipmaps_[index]; }
    const GxPVRTexturePixelFormatInfo* getFormatInfo() const { return formatInfo_; }
    // When set, releasing the reader leaves its GL texture alone.
    void setRetainName(bool retainName) { retainName_ = retainName; }

private:
    bool unpackPVRv2Data(const unsigned char* data, std::size_t length);
    bool unpackPVRv3Data(const unsigned char* data, std::size_t length);
    bool createGLTexture();
    void reset();

    std::array<GxPVRMipmap, kMaxMipmaps> mipmaps_{};
    std::uint32_t numberOfMipmaps_ = 0;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t name_ = 0;
    bool hasAlpha_ = false;
    bool retainName_ = false;
    GxTexture2DPixelFormat pixelFormat_ = GxTexture2DPixelFormat::RGBA8888;
    const GxPVRTexturePixelFormatInfo* formatInfo_ = nullptr;
    std::unique_ptr<unsigned char[]> fileData_;
};

}  // namespace gx
