/*
 * Copies whole pictures into larger ones row by row, and saves pictures as PNG through the tools'
 * writer, top row first.
 */
#include "tools/artkit/Picture.h"

#include "tools/artkit/ArtError.h"
#include "tools/common/PngFile.h"

#include <algorithm>

namespace artkit {

void Picture::blit(const Picture& source, int x, int y) {
    const std::size_t rowBytes = static_cast<std::size_t>(source.width) * 4;
    for (int row = 0; row < source.height; ++row) {
        // Both buffers hold 4 bytes per pixel. For a 10-wide target and a blit at (2, 1), source
        // row 0 lands at byte (1*10+2)*4 = 48.
        const auto from = source.rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        const auto to = rgba.begin() + (static_cast<std::ptrdiff_t>(y + row) * width + x) * 4;
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes), to);
    }
}

void writePicture(const Picture& picture, const std::string& path) {
    std::string error;
    if (!tools::writePngFile(path, picture.width, picture.height, picture.rgba, tools::RowOrder::TopFirst, &error)) {
        throw ArtError(error);
    }
}

}  // namespace artkit
