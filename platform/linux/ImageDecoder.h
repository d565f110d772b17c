#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace gx::platform {

// Largest side a decoded picture may have: the engine keeps sizes in 16 bits.
constexpr std::uint32_t kMaxImageSide = 65535;
// Largest picture decoded, in pixels (256 MiB of RGBA).
constexpr std::uint64_t kMaxImagePixels = 8192ull * 8192;
// The densest pictures the encoders write (one colour, lossless) hold about 25,000 pixels per byte of file;
// a header that claims far more than its file can hold is lying.
constexpr std::uint64_t kMaxPixelsPerInputByte = 65536;

// True when a picture of this size may be decoded from `inputLength` bytes: sides in 1..kMaxImageSide,
// at most kMaxImagePixels pixels, and no more than the input can plausibly hold. Checked on the header
// before any pixel memory is taken, for every kind of picture.
bool isPlausibleImageSize(std::uint64_t width, std::uint64_t height, std::size_t inputLength);

struct DecodedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // True when the picture carries alpha; its colours are then premultiplied by it.
    bool hasAlpha = false;
    // width × height RGBA pixels, rows from the top; opaque pictures have alpha 255 everywhere.
    std::vector<std::uint8_t> pixels;
};

// Decodes a PNG, JPEG or TIFF picture, recognised from its first bytes. Nothing when the bytes are
// not one of these, are damaged, or describe a picture isPlausibleImageSize refuses.
std::optional<DecodedImage> decodeImage(const std::uint8_t* bytes, std::size_t length);

}  // namespace gx::platform
