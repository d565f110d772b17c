/*
 * Writes a screenshot that GL read back bottom-up as a top-down 8-bit RGBA PNG, using libpng's
 * simplified write API with a negative row stride. A size check comes before the write, and each
 * failure logs one line and returns false.
 */
#include "platform/linux/PngWriter.h"

#include "platform/linux/Excerpt.h"
#include "platform/linux/PlatformLog.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gx::platform {

bool writePngFromBottomUpRows(const std::string& path, int width, int height,
                              const std::vector<std::uint8_t>& pixels) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // The pixel count must match exactly: width 2 and height 3 need 24 bytes.
    if (width <= 0 || height <= 0 || pixels.size() != rowBytes * static_cast<std::size_t>(height)) {
        platformLog("gx: screenshot: no picture to write");
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A negative row stride starts at the last row in memory: the bottom-up rows come out top first.
    const auto stride = -static_cast<png_int_32>(rowBytes);
    // A zero result means failure, and libpng then leaves its reason in image.message.
    if (png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), stride, nullptr) == 0) {
        platformLog("gx: screenshot: cannot write %s: %s", pathExcerpt(path).c_str(), image.message);
        return false;
    }
    return true;
}

}  // namespace gx::platform
