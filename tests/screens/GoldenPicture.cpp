#include "tests/screens/GoldenPicture.h"

#include "platform/linux/ImageDecoder.h"
#include "platform/linux/PngWriter.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace screens_test {

namespace {

// Software GL draws the same frame the same way; the slack covers font rasterisers and GL
// builds that round a little differently.
constexpr int kChannelTolerance = 16;
// A thousandth of a 480 × 320 frame: a glyph's edge, never a misplaced text or button.
constexpr long kAllowedDifferentPixels = 154;
constexpr const char* kUpdateSetting = "GX_UPDATE_GOLDEN";

std::string goldenPath(const std::string& name, const char* suffix) {
    return std::string(GX_GOLDEN_DIR) + "/" + name + suffix;
}

bool updating() {
    const char* update = std::getenv(kUpdateSetting);
    return update != nullptr && std::strcmp(update, "1") == 0;
}

}  // namespace

::testing::AssertionResult matchesGoldenPicture(const std::string& name, int width, int height,
                                                const std::vector<std::uint8_t>& bottomUpPixels) {
    // The window has no alpha: only the colours count.
    std::vector<std::uint8_t> got = bottomUpPixels;
    for (std::size_t alpha = 3; alpha < got.size(); alpha += 4) {
        got[alpha] = 255;
    }
    const std::string golden = goldenPath(name, ".png");
    const std::string gotPath = goldenPath(name, ".got.png");
    const std::string diffPath = goldenPath(name, ".diff.png");
    if (updating()) {
        if (!gx::platform::writePngFromBottomUpRows(golden, width, height, got)) {
            return ::testing::AssertionFailure() << "cannot write " << golden;
        }
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }

    std::ifstream file(golden, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::optional<gx::platform::DecodedImage> expected = gx::platform::decodeImage(bytes.data(), bytes.size());
    if (!expected) {
        gx::platform::writePngFromBottomUpRows(gotPath, width, height, got);
        return ::testing::AssertionFailure() << "no golden picture " << golden << "; the frame is in " << gotPath
                                             << " (" << kUpdateSetting << "=1 writes the golden pictures)";
    }
    if (expected->width != static_cast<std::uint32_t>(width) || expected->height != static_cast<std::uint32_t>(height)) {
        gx::platform::writePngFromBottomUpRows(gotPath, width, height, got);
        return ::testing::AssertionFailure() << golden << " is " << expected->width << "x" << expected->height
                                             << ", the frame " << width << "x" << height;
    }

    std::vector<std::uint8_t> diff(got.size());
    long different = 0;
    for (int row = 0; row < height; ++row) {
        // The golden picture's rows run from the top.
        const std::uint8_t* wanted = &expected->pixels[static_cast<std::size_t>(height - 1 - row) * width * 4];
        for (int column = 0; column < width; ++column) {
            const std::size_t at = (static_cast<std::size_t>(row) * width + column) * 4;
            bool differs = false;
            for (int channel = 0; channel < 3; ++channel) {
                differs = differs || std::abs(got[at + channel] - wanted[column * 4 + channel]) > kChannelTolerance;
            }
            different += differs ? 1 : 0;
            const std::uint8_t dimmed = static_cast<std::uint8_t>(
                (wanted[column * 4] + wanted[column * 4 + 1] + wanted[column * 4 + 2]) / 12);
            diff[at] = differs ? 255 : dimmed;
            diff[at + 1] = differs ? 0 : dimmed;
            diff[at + 2] = differs ? 0 : dimmed;
            diff[at + 3] = 255;
        }
    }
    if (different > kAllowedDifferentPixels) {
        gx::platform::writePngFromBottomUpRows(gotPath, width, height, got);
        gx::platform::writePngFromBottomUpRows(diffPath, width, height, diff);
        return ::testing::AssertionFailure() << different << " pixels differ from " << golden << " (at most "
                                             << kAllowedDifferentPixels << " may); see " << gotPath << " and "
                                             << diffPath;
    }
    std::filesystem::remove(gotPath);
    std::filesystem::remove(diffPath);
    return ::testing::AssertionSuccess();
}

}  // namespace screens_test
