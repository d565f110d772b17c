// The first view of every stage, drawn by levelshot from the bundle at 480 × 320, against its golden
// picture: the sky and parallax layers, the ground, the hero and the objects where the stage puts them.
#include "platform/linux/ImageDecoder.h"
#include "platform/linux/PngWriter.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
// Software GL draws the same frame the same way; the slack covers GL builds that round a little
// differently at the edges of scaled and blended pictures.
constexpr int kChannelTolerance = 16;
// A thousandth of the picture: an edge or two, never a misplaced object.
constexpr long kAllowedDifferentPixels = 154;
constexpr const char* kUpdateSetting = "GX_UPDATE_GOLDEN";

std::string goldenPath(int stageId, const char* suffix) {
    return std::string(GX_TEST_SOURCE_DIR) + "/tests/resources/stages/pictures/stage" + std::to_string(stageId) +
           suffix;
}

bool updating() {
    const char* update = std::getenv(kUpdateSetting);
    return update != nullptr && std::strcmp(update, "1") == 0;
}

std::optional<gx::platform::DecodedImage> readPicture(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return gx::platform::decodeImage(bytes.data(), bytes.size());
}

// Rows from the top, as the decoder gives them, turned into the rows from the bottom the writer takes.
std::vector<std::uint8_t> bottomUp(const std::vector<std::uint8_t>& topDown, int width, int height) {
    std::vector<std::uint8_t> rows(topDown.size());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        std::memcpy(&rows[(height - 1 - row) * rowBytes], &topDown[row * rowBytes], rowBytes);
    }
    return rows;
}

::testing::AssertionResult matchesGolden(int stageId, const gx::platform::DecodedImage& got) {
    const std::string golden = goldenPath(stageId, ".png");
    const std::string gotPath = goldenPath(stageId, ".got.png");
    const std::string diffPath = goldenPath(stageId, ".diff.png");
    if (updating()) {
        if (!gx::platform::writePngFromBottomUpRows(golden, kWidth, kHeight, bottomUp(got.pixels, kWidth, kHeight))) {
            return ::testing::AssertionFailure() << "cannot write " << golden;
        }
        return ::testing::AssertionSuccess();
    }
    const std::optional<gx::platform::DecodedImage> expected = readPicture(golden);
    if (!expected || expected->width != got.width || expected->height != got.height) {
        gx::platform::writePngFromBottomUpRows(gotPath, kWidth, kHeight, bottomUp(got.pixels, kWidth, kHeight));
        return ::testing::AssertionFailure() << "no golden picture of the same size in " << golden << "; the picture is in "
                                             << gotPath << " (" << kUpdateSetting << "=1 writes the golden pictures)";
    }
    std::vector<std::uint8_t> diff(got.pixels.size());
    long different = 0;
    for (std::size_t at = 0; at < got.pixels.size(); at += 4) {
        bool differs = false;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            differs = differs || std::abs(got.pixels[at + channel] - expected->pixels[at + channel]) > kChannelTolerance;
        }
        different += differs ? 1 : 0;
        const auto dimmed = static_cast<std::uint8_t>(
            (expected->pixels[at] + expected->pixels[at + 1] + expected->pixels[at + 2]) / 12);
        diff[at] = differs ? 255 : dimmed;
        diff[at + 1] = differs ? 0 : dimmed;
        diff[at + 2] = differs ? 0 : dimmed;
        diff[at + 3] = 255;
    }
    if (different > kAllowedDifferentPixels) {
        gx::platform::writePngFromBottomUpRows(gotPath, kWidth, kHeight, bottomUp(got.pixels, kWidth, kHeight));
        gx::platform::writePngFromBottomUpRows(diffPath, kWidth, kHeight, bottomUp(diff, kWidth, kHeight));
        return ::testing::AssertionFailure() << different << " pixels differ from " << golden << " (at most "
                                             << kAllowedDifferentPixels << " may); see " << gotPath << " and "
                                             << diffPath;
    }
    std::filesystem::remove(gotPath);
    std::filesystem::remove(diffPath);
    return ::testing::AssertionSuccess();
}

class StagePicture : public ::testing::TestWithParam<int> {};

TEST_P(StagePicture, FirstViewMatchesItsGoldenPicture) {
    const std::string level = std::string(GX_BUNDLE_DIR) + "/stage" + std::to_string(GetParam()) + ".plist";
    // The process id keeps runs from other build folders at the same time apart.
    const std::string picture = ::testing::TempDir() + "stage" + std::to_string(GetParam()) + "-" +
                                std::to_string(getpid()) + ".png";
    const std::string command = std::string("\"") + LEVELSHOT_PROGRAM + "\" \"" + level + "\" \"" + picture + "\" " +
                                std::to_string(kWidth) + " " + std::to_string(kHeight) + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const std::optional<gx::platform::DecodedImage> got = readPicture(picture);
    std::filesystem::remove(picture);
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->width, static_cast<std::uint32_t>(kWidth));
    ASSERT_EQ(got->height, static_cast<std::uint32_t>(kHeight));
    EXPECT_TRUE(matchesGolden(GetParam(), *got));
}

INSTANTIATE_TEST_SUITE_P(Bundle, StagePicture, ::testing::Values(101, 102, 103, 201, 202, 203),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
