#pragma once

#include <cstdint>
#include <string>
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
};

// Writes the picture as a PNG file with the tools' PNG writer. Throws ArtError naming the file when it
// cannot.
void writePicture(const Picture& picture, const std::string& path);

}  // namespace artkit
