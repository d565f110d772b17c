/*
 * Picks a reader by the first bytes, trying PNG, then JPEG, then TIFF. It premultiplies the
 * colours of pictures with alpha, except TIFF ones, whose reader already does it.
 */
#include "platform/linux/ImageDecoder.h"

#include "platform/linux/ImageReaders.h"

namespace gx::platform {

namespace {

void premultiply(DecodedImage& image)
{
    std::uint8_t* pixel = image.pixels.data();
    const std::uint8_t* end = pixel + image.pixels.size();
    for (; pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        for (int channel = 0; channel < 3; ++channel) {
            // Rounds to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
        }
    }
}

}  // namespace

bool isPlausibleImageSize(std::uint64_t width, std::uint64_t height, std::size_t inputLength)
{
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) {
        return false;
    }
    // Both sides are at most kMaxImageSide, so the product cannot overflow 64 bits.
    const std::uint64_t pixels = width * height;
    // A 100×100 picture gives 10000 / 65536 = 0, so any non-empty input passes. 8192×8192 gives
    // 1024, so it needs at least 1025 bytes.
    return pixels <= kMaxImagePixels && pixels / kMaxPixelsPerInputByte < inputLength;
}

std::optional<DecodedImage> decodeImage(const std::uint8_t* bytes, std::size_t length)
{
    if (bytes == nullptr || length == 0) {
        return std::nullopt;
    }
    DecodedImage image;
    bool decoded = false;
    bool needsPremultiplying = true;
    if (detail::isPng(bytes, length)) {
        decoded = detail::readPng(bytes, length, image);
    } else if (detail::isJpeg(bytes, length)) {
        decoded = detail::readJpeg(bytes, length, image);
    } else if (detail::isTiff(bytes, length)) {
        decoded = detail::readTiff(bytes, length, image);
        needsPremultiplying = false;
    }
    if (!decoded) {
        return std::nullopt;
    }
    if (image.hasAlpha && needsPremultiplying) {
        premultiply(image);
    }
    return image;
}

}  // namespace gx::platform
