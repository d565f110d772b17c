#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gx {

// Pixel formats of textures, with the values the configuration and stored files use.
enum class GxTexture2DPixelFormat : int {
    RGBA8888 = 0,
    RGB888 = 1,
    RGB565 = 2,
    A8 = 3,
    I8 = 4,
    AI88 = 5,
    RGBA4444 = 6,
    RGB5A1 = 7,
    PVRTC4 = 8,
    PVRTC2 = 9,
};

// Bits per pixel, used for the upload's row alignment.
unsigned int gxBitsPerPixel(GxTexture2DPixelFormat format);
// The GL format and type of an upload; false for the compressed formats, which only the PVR reader
// uploads.
bool gxGLFormatAndType(GxTexture2DPixelFormat format, GLenum* glFormat, GLenum* glType);
// The strictest unpack alignment (8, 4, 2 or 1) that divides the bytes of one row.
GLint gxUnpackAlignmentForRow(std::size_t bytesPerRow);

// The format a decoded image is uploaded in: with alpha, the default alpha format (RGBA8888 when it
// names a format no conversion exists for); without, RGB888 at 8 or more bits per component, else
// RGB565.
GxTexture2DPixelFormat gxUploadFormatForImage(bool hasAlpha, int bitsPerComponent,
                                              GxTexture2DPixelFormat defaultAlphaFormat);

// Repacks pixels (R, G, B, A bytes with alpha, R, G, B without) into the target format: one native
// 16-bit value per pixel for the 16-bit formats, A for A8, R, G, B for RGB888. Empty when the source
// can be uploaded as it stands (RGBA8888, and RGB888 from pixels without alpha).
std::vector<std::uint8_t> gxRepackPixels(const std::uint8_t* pixels, std::size_t pixelCount, bool hasAlpha,
                                         GxTexture2DPixelFormat target);

}  // namespace gx
