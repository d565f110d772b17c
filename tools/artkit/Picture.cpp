#include "tools/artkit/Picture.h"

#include <algorithm>

namespace artkit {

void Picture::blit(const Picture& source, int x, int y) {
    const std::size_t rowBytes = static_cast<std::size_t>(source.width) * 4;
    for (int row = 0; row < source.height; ++row) {
        const auto from = source.rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        const auto to = rgba.begin() + (static_cast<std::ptrdiff_t>(y + row) * width + x) * 4;
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes), to);
    }
}

std::vector<std::uint8_t> Picture::bottomUpRows() const {
    std::vector<std::uint8_t> rows(rgba.size());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    rows.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * rowBytes));
    }
    return rows;
}

}  // namespace artkit
