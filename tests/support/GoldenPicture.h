#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// Every golden picture is judged by the same limits. Software GL draws the same frame the same way; a
// channel may still differ by a rounding step or two where GL builds and font rasterisers blend edges
// apart, and a thousandth of the pixels may differ beyond that: a glyph's edge, never a misplaced
// text, button or object.
constexpr int kGoldenChannelTolerance = 16;
constexpr double kGoldenAllowedFraction = 0.001;

// RGBA pixels, rows from the top, as pictures are stored.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // A frame as GL reads it, rows from the bottom up.
    static Picture fromBottomUpRows(int width, int height, const std::vector<std::uint8_t>& rows);
};

// The picture in a PNG file, its colours as stored (not premultiplied by its alpha); nothing when it
// cannot be read.
std::optional<Picture> readPicture(const std::string& path);
// Writes the picture as a PNG file, making its folder; false when it cannot.
bool writePicture(const std::string& path, const Picture& picture);

// Compares a picture with the golden picture at `goldenPath`, colours only (pictures of the window have
// no alpha). On a failure it writes `<failurePrefix>.got.png` and `<failurePrefix>.diff.png` (the
// differing pixels red over a dimmed golden), and removes them on a success.
::testing::AssertionResult compareWithGolden(const std::string& goldenPath, const std::string& failurePrefix,
                                             const Picture& got);

// The tests' golden picture `<name>.png` of `goldenFolder` (relative to the source tree), compared as
// above; what a failure got goes to the same place under the build's `golden-failures/` folder. With
// GX_UPDATE_GOLDEN=1 in the environment it writes the picture as the golden one instead.
::testing::AssertionResult matchesGoldenPicture(const std::string& goldenFolder, const std::string& name,
                                                const Picture& got);
::testing::AssertionResult matchesGoldenPicture(const std::string& goldenFolder, const std::string& name, int width,
                                                int height, const std::vector<std::uint8_t>& bottomUpPixels);

}  // namespace test_support
