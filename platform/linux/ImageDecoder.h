#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace gx::platform {

// Largest side a decoded picture may have: the engine keeps sizes in 16 bits.
constexpr std::uint32_t kMaxImageSide = 65535;

struct DecodedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // True when the picture carries alpha; its colours are then premultiplied by it.
    bool hasAlpha = false;
    // width × height RGBA pixels, rows from the top; opaque pictures have alpha 255 everywhere.
    std::vector<std::uint8_t> pixels;
};

// Decodes a PNG, JPEG or TIFF picture, recognised from its first bytes. Nothing when the bytes are
// not one of these, are damaged, or describe a picture with a side of 0 or above kMaxImageSide.
std::optional<DecodedImage> decodeImage(const std::uint8_t* bytes, std::size_t length);

}  // namespace gx::platform
