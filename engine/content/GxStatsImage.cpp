/*
 * Draws the director's statistics glyphs into one RGBA pixel buffer and hands it to a new image.
 * Every glyph is built from filled inclusive rectangles in its own 12-pixel cell. The full stop
 * goes in cell 0, the slash in cell 1 and digit d in cell 2 + d. The buffer is made fully
 * transparent first, so any pixel that no rectangle touches stays at zero.
 */
#include "engine/content/GxStatsImage.h"

#include "engine/core/GxImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gx {

namespace {

constexpr int kImageWidth = 256;
constexpr int kImageHeight = 32;
constexpr int kCellWidth = 12;
constexpr int kBytesPerPixel = 4;

// Glyphs are drawn as seven segments; rectangles are (left, top, right, bottom), inclusive.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

enum Segment { kTop, kTopRight, kBottomRight, kBottom, kBottomLeft, kTopLeft, kMiddle, kSegmentCount };

constexpr std::array<Box, kSegmentCount> kSegments = {{
    {2, 4, 9, 5},     // top
    {8, 4, 9, 15},    // top right
    {8, 16, 9, 27},   // bottom right
    {2, 26, 9, 27},   // bottom
    {2, 16, 3, 27},   // bottom left
    {2, 4, 3, 15},    // top left
    {2, 15, 9, 16},   // middle
}};

// Lit segments of the digits 0 to 9, one bit per segment in the order above.
constexpr std::array<std::uint8_t, 10> kDigitSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

constexpr Box kFullStop = {5, 25, 6, 27};
constexpr int kSlashTop = 4;
constexpr int kSlashBottom = 27;

// Sets all four bytes to 255, so lit pixels are opaque white. Cell c starts at column c × 12; for
// example, cell 3 at x 2 starts at column 38. Boxes must lie within the cell and the 256 × 32
// image, because the vector is indexed without checks.
void fill(std::vector<std::uint8_t>& pixels, int cell, const Box& box)
{
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            const std::size_t offset =
                (static_cast<std::size_t>(y) * kImageWidth + static_cast<std::size_t>(cell * kCellWidth + x)) *
                kBytesPerPixel;
            pixels[offset] = pixels[offset + 1] = pixels[offset + 2] = pixels[offset + 3] = 255;
        }
    }
}

}  // namespace

GxImage* gxCreateStatsImage()
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kImageWidth) * kImageHeight * kBytesPerPixel, 0);
    fill(pixels, 0, kFullStop);
    for (int y = kSlashTop; y <= kSlashBottom; ++y) {
        // The slash leans from top right to bottom left: y 4 gives x 9, and y 27 gives 9 − 23 × 7
        // / 23 = 2. Each row lights the pixels x − 1 and x, so the stroke is two pixels wide.
        const int x = 9 - (y - kSlashTop) * 7 / (kSlashBottom - kSlashTop);
        fill(pixels, 1, Box{x - 1, y, x, y});
    }
    for (int digit = 0; digit < 10; ++digit) {
        for (int segment = 0; segment < kSegmentCount; ++segment) {
            // Bit n of a digit's mask lights segment n in kSegments order.
            if ((kDigitSegments[digit] >> segment) & 1) {
                fill(pixels, 2 + digit, kSegments[segment]);
            }
        }
    }
    auto* image = new GxImage();
    // The pixels are passed as raw 8-bit-per-component data of the stated size. If the image
    // cannot take them, it is released here, so the caller never gets a half-made object.
    if (!image->initWithImageData(pixels.data(), static_cast<long>(pixels.size()), GxImageFormat::RawData,
                                  kImageWidth, kImageHeight, 8)) {
        image->release();
        return nullptr;
    }
    return image;
}

}  // namespace gx
