#pragma once

#include <cstdint>
#include <vector>

namespace artkit {

// RGBA pixels, not premultiplied, rows from the top edge.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Picture() = default;
    Picture(int pictureWidth, int pictureHeight)
        : width(pictureWidth), height(pictureHeight),
          rgba(static_cast<std::size_t>(pictureWidth) * pictureHeight * 4, 0) {}

    // Copies the whole of source with its top-left corner at (x, y); source must fit.
    void blit(const Picture& source, int x, int y);
    // The same rows from the bottom edge, as the image writer takes them.
    std::vector<std::uint8_t> bottomUpRows() const;
};

}  // namespace artkit
