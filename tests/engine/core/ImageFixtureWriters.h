#pragma once

// Small pictures encoded by the real libraries, so the decoding tests need no files in the tree.

#include <cstdint>
#include <string>
#include <vector>

namespace gx::testing {

using Bytes = std::vector<std::uint8_t>;

// Straight (not premultiplied) RGBA pixels, rows from the top.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

RgbaPicture solidPicture(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                         std::uint8_t alpha);

// PNG with an alpha channel, or RGB without one (alpha bytes ignored).
Bytes encodePng(const RgbaPicture& picture, bool withAlpha);
// Palette PNG whose transparency chunk makes the first palette entry half transparent.
Bytes encodePalettePngWithTransparency();
Bytes encodeJpeg(const RgbaPicture& picture);
// TIFF with unassociated (straight) alpha, or RGB without alpha. Written through a file in `folder`.
// The rows are stored as given, under the orientation tag (1, top-left, by default).
Bytes encodeTiff(const RgbaPicture& picture, bool withAlpha, const std::string& folder,
                 std::uint16_t orientation = 1);
Bytes encodeLosslessWebp(const RgbaPicture& picture);

void writeFile(const std::string& path, const Bytes& bytes);

}  // namespace gx::testing
