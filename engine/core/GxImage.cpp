/*
 * Fills a GxImage with RGBA8888 pixels from a file, from WebP bytes, from raw pixels, or from any
 * format the platform decoder recognises. initWithImageFile reads the bytes through the shared
 * file utilities and passes them to initWithImageData, which routes them by the caller's format.
 * Each path checks both sides against kMaxSide, allocates without throwing, and ends in adopt,
 * which replaces any earlier buffer and stores the sides in 16 bits. Every failure returns before
 * any member is written, so a failed call leaves the image as it was.
 */
#include "engine/core/GxImage.h"

#include "engine/core/GxFileUtils.h"
#include "platform/linux/ImageDecoder.h"

#include <webp/decode.h>

#include <cstring>
#include <new>

namespace gx {

namespace {

constexpr int kBitsPerComponent = 8;
constexpr int kBytesPerPixel = 4;

// Allowing only 1 to kMaxSide means the 16-bit store in adopt never truncates a side.
bool isAcceptableSide(long side)
{
    return side > 0 && side <= GxImage::kMaxSide;
}

}  // namespace

GxImage::GxImage() = default;

GxImage::~GxImage() = default;

int GxImage::getWidth()
{
    return width_;
}

int GxImage::getHeight()
{
    return height_;
}

int GxImage::getBitsPerComponent()
{
    return bitsPerComponent_;
}

void GxImage::adopt(std::unique_ptr<unsigned char[]> data, int width, int height)
{
    data_ = std::move(data);
    width_ = static_cast<std::uint16_t>(width);
    height_ = static_cast<std::uint16_t>(height);
}

bool GxImage::initWithImageFile(const char* path, GxImageFormat format)
{
    if (path == nullptr) {
        return false;
    }
    GxFileUtils* files = GxFileUtils::sharedFileUtils();
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> buffer(files->getFileData(path, "rb", &size));
    if (buffer == nullptr || size == 0) {
        return false;
    }
    // Width and height are passed as 0 because only raw data uses them.
    return initWithImageData(buffer.get(), static_cast<long>(size), format, 0, 0, kBitsPerComponent);
}

bool GxImage::initWithImageData(const void* data, long length, GxImageFormat format, int width, int height,
                                int bitsPerComponent)
{
    if (data == nullptr || length <= 0) {
        return false;
    }
    switch (format) {
    case GxImageFormat::Webp:
        return initWithWebpData(data, length);
    case GxImageFormat::RawData:
        // The bytes given must cover the picture they claim to be.
        if (!isAcceptableSide(width) || !isAcceptableSide(height) ||
            length / kBytesPerPixel / width < height) {
            return false;
        }
        return initWithRawData(data, width, height, bitsPerComponent);
    default:
        return initWithPlatformDecoder(static_cast<const unsigned char*>(data), length);
    }
}

bool GxImage::initWithRawData(const void* data, int width, int height, int bitsPerComponent)
{
    if (data == nullptr || !isAcceptableSide(width) || !isAcceptableSide(height)) {
        return false;
    }
    // The product is computed in size_t because 65535 × 65535 × 4 exceeds the range of int.
    const std::size_t size = static_cast<std::size_t>(width) * height * kBytesPerPixel;
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[size]);
    if (pixels == nullptr) {
        return false;
    }
    // This reads exactly width × height × 4 bytes from data; only the initWithImageData path has
    // checked that length covers this.
    std::memcpy(pixels.get(), data, size);
    bitsPerComponent_ = bitsPerComponent;
    hasAlpha_ = true;
    adopt(std::move(pixels), width, height);
    return true;
}

bool GxImage::initWithWebpData(const void* data, long length)
{
    if (data == nullptr || length <= 0) {
        return false;
    }
    WebPDecoderConfig config;
    // If the library cannot set up the config, nothing is decoded.
    if (!WebPInitDecoderConfig(&config)) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const auto size = static_cast<std::size_t>(length);
    if (WebPGetFeatures(bytes, size, &config.input) != VP8_STATUS_OK) {
        return false;
    }
    const int width = config.input.width;
    const int height = config.input.height;
    // The size comes from the header alone: bound it before taking the pixel memory.
    if (!isAcceptableSide(width) || !isAcceptableSide(height) ||
        !platform::isPlausibleImageSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), size)) {
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * kBytesPerPixel;
    const std::size_t bufferSize = stride * height;
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[bufferSize]);
    if (pixels == nullptr) {
        return false;
    }
    config.output.colorspace = MODE_RGBA;
    // With external memory the decoder writes straight into pixels. WebPFreeDecBuffer must still
    // be called afterwards, and it leaves these pixels to the unique_ptr.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels.get();
    // Rows are packed tightly at width × 4 bytes. The stated size keeps the decoder within the
    // buffer.
    config.output.u.RGBA.stride = static_cast<int>(stride);
    config.output.u.RGBA.size = bufferSize;
    const bool decoded = WebPDecode(bytes, size, &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    if (!decoded) {
        return false;
    }
    bitsPerComponent_ = kBitsPerComponent;
    hasAlpha_ = true;
    adopt(std::move(pixels), width, height);
    return true;
}

bool GxImage::initWithPlatformDecoder(const unsigned char* data, long length)
{
    std::optional<platform::DecodedImage> decoded;
    // Only allocation failure is turned into false; any other exception from the decoder
    // propagates to the caller.
    try {
        decoded = platform::decodeImage(data, static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!decoded || !isAcceptableSide(decoded->width) || !isAcceptableSide(decoded->height)) {
        return false;
    }
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[decoded->pixels.size()]);
    if (pixels == nullptr) {
        return false;
    }
    std::memcpy(pixels.get(), decoded->pixels.data(), decoded->pixels.size());
    bitsPerComponent_ = kBitsPerComponent;
    // The buffer always carries four channels; only pictures with alpha are premultiplied.
    hasAlpha_ = true;
    premultipliedAlpha_ = decoded->hasAlpha;
    // The casts back to int are safe because both sides have just been checked against kMaxSide.
    adopt(std::move(pixels), static_cast<int>(decoded->width), static_cast<int>(decoded->height));
    return true;
}

}  // namespace gx
