/*
 * Encodes RGBA pixels to PNG bytes in memory with libpng's simplified API and hands them to
 * writeOutputFile. The result is either a whole new file or an error message.
 */
#include "tools/common/PngFile.h"

#include "tools/common/Excerpt.h"
#include "tools/common/OutputFile.h"

#include <png.h>

namespace tools {

bool writePngFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                  RowOrder order, std::string* error) {
    // Each pixel is four one-byte channels, so a 3 x 2 picture needs rowBytes 12 and exactly 24
    // bytes in rgba.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != rowBytes * static_cast<std::size_t>(height)) {
        *error = pathExcerpt(path) + ": no picture of " + std::to_string(width) + " x " + std::to_string(height) +
                 " to write";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A negative stride starts at the last row in memory, so bottom-up rows come out top first.
    const auto stride = static_cast<png_int_32>(order == RowOrder::BottomFirst ? -static_cast<std::ptrdiff_t>(rowBytes)
                                                                               : static_cast<std::ptrdiff_t>(rowBytes));
    png_alloc_size_t size = 0;
    // With a null buffer, this first call only measures the encoded size into `size`.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), stride, nullptr) == 0) {
        *error = pathExcerpt(path) + ": " + image.message;
        return false;
    }
    std::vector<std::uint8_t> encoded(size);
    // The second call encodes into a buffer of the measured size and sets `size` to the bytes
    // actually written. The resize trims any surplus.
    if (png_image_write_to_memory(&image, encoded.data(), &size, 0, rgba.data(), stride, nullptr) == 0) {
        *error = pathExcerpt(path) + ": " + image.message;
        return false;
    }
    encoded.resize(size);
    return writeOutputFile(path, encoded, error);
}

}  // namespace tools
