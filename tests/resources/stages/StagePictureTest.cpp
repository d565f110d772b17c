// The first view of every stage, drawn by levelshot from the bundle at 480 × 320, against its golden
// picture: the sky and parallax layers, the ground, the hero and the objects where the stage puts them.
#include "tests/support/GoldenPicture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

class StagePicture : public ::testing::TestWithParam<int> {};

TEST_P(StagePicture, FirstViewMatchesItsGoldenPicture) {
    const std::string level = std::string(GX_BUNDLE_DIR) + "/stage" + std::to_string(GetParam()) + ".plist";
    // The process id keeps test programs of one build folder running at the same time apart.
    const std::string picture = test_support::scratchFolder() + "stage" + std::to_string(GetParam()) + "-" +
                                std::to_string(getpid()) + ".png";
    const std::string command = std::string("\"") + LEVELSHOT_PROGRAM + "\" \"" + level + "\" \"" + picture + "\" " +
                                std::to_string(kWidth) + " " + std::to_string(kHeight) + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const std::optional<test_support::Picture> got = test_support::readPicture(picture);
    std::filesystem::remove(picture);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(test_support::matchesGoldenPicture("tests/resources/stages/pictures",
                                                   "stage" + std::to_string(GetParam()), *got));
}

INSTANTIATE_TEST_SUITE_P(Bundle, StagePicture, ::testing::Values(101, 102, 103, 201, 202, 203),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
