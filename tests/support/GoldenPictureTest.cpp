// The one golden-picture comparison: its limits, what a failure leaves and where, and the program CI
// checks a headless run's screenshot with, which judges a picture as the tests do.
#include "tests/support/GoldenPicture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace test_support {
namespace {

// A hundred by a hundred: a thousandth of it is ten pixels.
constexpr int kSide = 100;
constexpr int kAllowedPixels = 10;

Picture pattern() {
    Picture picture{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4)};
    for (std::size_t at = 0; at < picture.pixels.size(); at += 4) {
        const std::size_t pixel = at / 4;
        picture.pixels[at] = static_cast<std::uint8_t>(64 + pixel % 128);
        picture.pixels[at + 1] = static_cast<std::uint8_t>(64 + (pixel / kSide) % 128);
        picture.pixels[at + 2] = static_cast<std::uint8_t>(128);
        picture.pixels[at + 3] = 255;
    }
    return picture;
}

// The first `count` pixels' channel moved by `by`.
std::function<void(Picture&)> shift(int count, int channel, int by) {
    return [=](Picture& picture) {
        for (int pixel = 0; pixel < count; ++pixel) {
            picture.pixels[pixel * 4 + channel] = static_cast<std::uint8_t>(picture.pixels[pixel * 4 + channel] + by);
        }
    };
}

struct ComparisonCase {
    const char* name;
    std::function<void(Picture&)> change;
    bool matches;
};

const ComparisonCase kComparisonCases[] = {
    {"TheSamePicture", [](Picture&) {}, true},
    {"EveryChannelOfEveryPixelAtTheTolerance",
     [](Picture& picture) {
         for (int channel = 0; channel < 3; ++channel) {
             shift(kSide * kSide, channel, kGoldenChannelTolerance)(picture);
         }
     },
     true},
    {"AsManyPixelsBeyondItAsMayDiffer", shift(kAllowedPixels, 0, kGoldenChannelTolerance + 1), true},
    {"OnePixelMoreBeyondIt", shift(kAllowedPixels + 1, 0, kGoldenChannelTolerance + 1), false},
    {"BlueAloneBeyondIt", shift(kAllowedPixels + 1, 2, kGoldenChannelTolerance + 1), false},
    {"AlphaAloneChanged", shift(kSide * kSide, 3, -128), true},
    // Four pixels in a thousand, far off: a small text gone.
    {"FourPixelsInAThousandFarOff", shift(40, 1, 40), false},
    {"AnotherSize",
     [](Picture& picture) {
         picture.height -= 1;
         picture.pixels.resize(picture.pixels.size() - kSide * 4);
     },
     false},
};

class GoldenComparison : public ::testing::TestWithParam<ComparisonCase> {
protected:
    void SetUp() override {
        folder = std::filesystem::path(test_support::scratchFolder()) / ("golden-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "golden");
        ASSERT_TRUE(writePicture(goldenPath(), pattern()));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string goldenPath() const { return (folder / "golden" / "picture.png").string(); }
    std::string failurePrefix() const { return (folder / "build" / "picture").string(); }

    std::filesystem::path folder;
};

TEST_P(GoldenComparison, JudgesByTheOneSetOfLimits) {
    Picture got = pattern();
    GetParam().change(got);
    const ::testing::AssertionResult result = compareWithGolden(goldenPath(), failurePrefix(), got);
    EXPECT_EQ(static_cast<bool>(result), GetParam().matches) << result.message();
    // What a failure got lands in the build folder, never beside the golden picture.
    EXPECT_EQ(std::filesystem::exists(failurePrefix() + ".got.png"), !GetParam().matches);
    EXPECT_EQ(std::filesystem::exists(failurePrefix() + ".diff.png"), !GetParam().matches && got.height == kSide);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "golden"), {}), 1);
}

// The program CI checks a screenshot with gives the same judgement.
TEST_P(GoldenComparison, TheScreenshotCheckJudgesAlike) {
    Picture got = pattern();
    GetParam().change(got);
    const std::string shot = (folder / "build" / "shot.png").string();
    ASSERT_TRUE(writePicture(shot, got));
    const std::string command =
        std::string("\"") + CHECK_GOLDEN_PICTURE_PROGRAM + "\" \"" + shot + "\" \"" + goldenPath() + "\" >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), GetParam().matches ? 0 : 1) << command;
    EXPECT_EQ(std::filesystem::exists(folder / "build" / "shot.got.png"), !GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenComparison, ::testing::ValuesIn(kComparisonCases),
                         [](const ::testing::TestParamInfo<ComparisonCase>& info) { return info.param.name; });

TEST(GoldenPicture, AMissingOneLeavesWhatWasGotInTheBuildFolder) {
    // A comparison here even when the run rewrites the golden pictures, which would write into the source tree.
    const char* update = std::getenv("GX_UPDATE_GOLDEN");
    const bool updating = update != nullptr;
    const std::string updateSetting = updating ? update : "";
    unsetenv("GX_UPDATE_GOLDEN");
    const std::string folder = "tests/support";
    const std::string name = "no-such-golden-" + std::to_string(getpid());
    const std::string built = std::string(GX_TEST_BUILD_DIR) + "/golden-failures/" + folder + "/" + name + ".got.png";
    std::filesystem::remove(built);
    EXPECT_FALSE(matchesGoldenPicture(folder, name, pattern()));
    EXPECT_TRUE(std::filesystem::exists(built)) << built;
    EXPECT_FALSE(std::filesystem::exists(std::string(GX_TEST_SOURCE_DIR) + "/" + folder + "/" + name + ".got.png"));
    std::filesystem::remove(built);
    if (updating) {
        setenv("GX_UPDATE_GOLDEN", updateSetting.c_str(), 1);
    }
}

}  // namespace
}  // namespace test_support
