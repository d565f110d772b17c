// Image loading through the engine's image class: the first byte picks the format code the caller
// would pass (and, for raw data, two more bytes the width and height); the rest is the file.

#include "engine/core/GxImage.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kFormatCount = 6;
constexpr std::size_t kRawHeaderSize = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kRawHeaderSize) {
        return 0;
    }
    const auto format = static_cast<gx::GxImageFormat>(data[0] % kFormatCount);
    const int width = data[1];
    const int height = data[2];
    const std::uint8_t* payload = data + kRawHeaderSize;
    const auto length = static_cast<long>(size - kRawHeaderSize);

    auto* image = new gx::GxImage();
    if (image->initWithImageData(payload, length, format, width, height, 8)) {
        // Touch every byte the image claims to own.
        const std::size_t bytes = static_cast<std::size_t>(image->getWidth()) * image->getHeight() * 4;
        volatile std::uint8_t sum = 0;
        for (std::size_t index = 0; index < bytes; ++index) {
            sum = static_cast<std::uint8_t>(sum + image->getData()[index]);
        }
    }
    image->release();
    return 0;
}
