/*
 * Describes each texture pixel format for GL uploads and converts decoded 8-bit pixels into it.
 * The size, GL-format and alignment helpers drive the raw-data upload. The upload-format choice
 * and the repacker decide which bytes get uploaded. Conversion reads each source pixel as RGBA,
 * treating pixels without alpha as opaque, then narrows it one pixel at a time into a new buffer.
 */
#include "engine/content/GxTexture2DPixelFormat.h"

#include <array>
#include <cstring>

namespace gx {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// One source pixel; pixels without alpha count as opaque.
Rgba readPixel(const std::uint8_t* pixels, std::size_t index, bool hasAlpha)
{
    if (hasAlpha) {
        // The source stride is 4 bytes with alpha and 3 without; the caller's count must match the
        // buffer.
        const std::uint8_t* pixel = pixels + index * 4;
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
    const std::uint8_t* pixel = pixels + index * 3;
    return {pixel[0], pixel[1], pixel[2], 255};
}

std::uint16_t packRGB565(const Rgba& pixel)
{
    // Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives (31 << 11) | (32 << 5) | 0 = 0xFC00.
    return static_cast<std::uint16_t>(((pixel[0] >> 3) << 11) | ((pixel[1] >> 2) << 5) | (pixel[2] >> 3));
}

std::uint16_t packRGBA4444(const Rgba& pixel)
{
    return static_cast<std::uint16_t>(((pixel[0] >> 4) << 12) | ((pixel[1] >> 4) << 8) | ((pixel[2] >> 4) << 4) |
                                      (pixel[3] >> 4));
}

std::uint16_t packRGB5A1(const Rgba& pixel)
{
    // Alpha becomes a single bit, set only for source alpha of 128 or more.
    return static_cast<std::uint16_t>(((pixel[0] >> 3) << 11) | ((pixel[1] >> 3) << 6) | ((pixel[2] >> 3) << 1) |
                                      (pixel[3] >> 7));
}

template <typename Pack>
std::vector<std::uint8_t> packSixteenBits(const std::uint8_t* pixels, std::size_t pixelCount, bool hasAlpha, Pack pack)
{
    std::vector<std::uint8_t> packed(pixelCount * sizeof(std::uint16_t));
    for (std::size_t index = 0; index < pixelCount; ++index) {
        const std::uint16_t value = pack(readPixel(pixels, index, hasAlpha));
        // memcpy writes each value in native byte order and avoids unaligned 16-bit stores into
        // the byte vector.
        std::memcpy(packed.data() + index * sizeof(value), &value, sizeof(value));
    }
    return packed;
}

}  // namespace

unsigned int gxBitsPerPixel(GxTexture2DPixelFormat format)
{
    switch (format) {
    case GxTexture2DPixelFormat::RGBA8888:
        return 32;
    case GxTexture2DPixelFormat::RGB888:
        return 24;
    case GxTexture2DPixelFormat::RGB565:
    case GxTexture2DPixelFormat::AI88:
    case GxTexture2DPixelFormat::RGBA4444:
    case GxTexture2DPixelFormat::RGB5A1:
        return 16;
    case GxTexture2DPixelFormat::A8:
    case GxTexture2DPixelFormat::I8:
        return 8;
    case GxTexture2DPixelFormat::PVRTC4:
        return 4;
    case GxTexture2DPixelFormat::PVRTC2:
        return 2;
    }
    // Reached only for a value outside the listed formats, which then counts as zero bits.
    return 0;
}

bool gxGLFormatAndType(GxTexture2DPixelFormat format, GLenum* glFormat, GLenum* glType)
{
    switch (format) {
    case GxTexture2DPixelFormat::RGBA8888:
        *glFormat = GL_RGBA;
        *glType = GL_UNSIGNED_BYTE;
        return true;
    case GxTexture2DPixelFormat::RGB888:
        *glFormat = GL_RGB;
        *glType = GL_UNSIGNED_BYTE;
        return true;
    case GxTexture2DPixelFormat::RGB565:
        *glFormat = GL_RGB;
        *glType = GL_UNSIGNED_SHORT_5_6_5;
        return true;
    case GxTexture2DPixelFormat::A8:
        *glFormat = GL_ALPHA;
        *glType = GL_UNSIGNED_BYTE;
        return true;
    case GxTexture2DPixelFormat::I8:
        *glFormat = GL_LUMINANCE;
        *glType = GL_UNSIGNED_BYTE;
        return true;
    case GxTexture2DPixelFormat::AI88:
        *glFormat = GL_LUMINANCE_ALPHA;
        *glType = GL_UNSIGNED_BYTE;
        return true;
    case GxTexture2DPixelFormat::RGBA4444:
        *glFormat = GL_RGBA;
        *glType = GL_UNSIGNED_SHORT_4_4_4_4;
        return true;
    case GxTexture2DPixelFormat::RGB5A1:
        *glFormat = GL_RGBA;
        *glType = GL_UNSIGNED_SHORT_5_5_5_1;
        return true;
    case GxTexture2DPixelFormat::PVRTC4:
    case GxTexture2DPixelFormat::PVRTC2:
        return false;
    }
    return false;
}

GLint gxUnpackAlignmentForRow(std::size_t bytesPerRow)
{
    // Tried from the largest down, so a 12-byte row gets 4 rather than 2, and a 9-byte row falls
    // through to 1.
    for (GLint alignment : {8, 4, 2}) {
        if (bytesPerRow % static_cast<std::size_t>(alignment) == 0) {
            return alignment;
        }
    }
    return 1;
}

GxTexture2DPixelFormat gxUploadFormatForImage(bool hasAlpha, int bitsPerComponent,
                                              GxTexture2DPixelFormat defaultAlphaFormat)
{
    if (!hasAlpha) {
        // For example, an image without alpha at 5 bits per component is uploaded as RGB565.
        return bitsPerComponent >= 8 ? GxTexture2DPixelFormat::RGB888 : GxTexture2DPixelFormat::RGB565;
    }
    switch (defaultAlphaFormat) {
    case GxTexture2DPixelFormat::I8:
    case GxTexture2DPixelFormat::AI88:
    case GxTexture2DPixelFormat::PVRTC4:
    case GxTexture2DPixelFormat::PVRTC2:
        // No conversion into these exists (and the configuration never names them): the picture is
        // uploaded as decoded rather than as bytes of the wrong shape.
        return GxTexture2DPixelFormat::RGBA8888;
    default:
        return defaultAlphaFormat;
    }
}

std::vector<std::uint8_t> gxRepackPixels(const std::uint8_t* pixels, std::size_t pixelCount, bool hasAlpha,
                                         GxTexture2DPixelFormat target)
{
    switch (target) {
    case GxTexture2DPixelFormat::RGB565:
        return packSixteenBits(pixels, pixelCount, hasAlpha, packRGB565);
    case GxTexture2DPixelFormat::RGBA4444:
        return packSixteenBits(pixels, pixelCount, hasAlpha, packRGBA4444);
    case GxTexture2DPixelFormat::RGB5A1:
        return packSixteenBits(pixels, pixelCount, hasAlpha, packRGB5A1);
    case GxTexture2DPixelFormat::A8: {
        std::vector<std::uint8_t> alpha(pixelCount);
        for (std::size_t index = 0; index < pixelCount; ++index) {
            // A source without alpha yields 255 for every pixel.
            alpha[index] = readPixel(pixels, index, hasAlpha)[3];
        }
        return alpha;
    }
    case GxTexture2DPixelFormat::RGB888: {
        if (!hasAlpha) {
            return {};
        }
        std::vector<std::uint8_t> rgb(pixelCount * 3);
        for (std::size_t index = 0; index < pixelCount; ++index) {
            // Drops the fourth byte of each source pixel and keeps R, G, B.
            std::memcpy(rgb.data() + index * 3, pixels + index * 4, 3);
        }
        return rgb;
    }
    default:
        // Covers RGBA8888 and every format with no conversion: the caller uploads the source bytes
        // as they are.
        return {};
    }
}

}  // namespace gx
