// Compares a picture the program wrote with a golden picture, by the same limits as the tests: CI
// checks a headless run's screenshot with it.
#include "tests/support/GoldenPicture.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The exit codes follow the usage text: 0 when the pictures match, 1 when they differ or the
// picture cannot be read, 2 for a bad command line.
constexpr int kExitSame = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: check_golden_picture PICTURE.png GOLDEN.png\n"
                     "  exits 0 when the picture matches the golden one, 1 when it differs or cannot be read\n"
                     "  (PICTURE.got.png and PICTURE.diff.png then show how), 2 on a bad command line\n");
        return kExitUsage;
    }
    const std::string path = argv[1];
    const std::optional<test_support::Picture> picture = test_support::readPicture(path);
    if (!picture) {
        std::fprintf(stderr, "check_golden_picture: cannot read the picture %s\n", path.c_str());
        return kExitDifferent;
    }
    // For example, shot.png becomes shot, so failures go to shot.got.png and shot.diff.png. A path
    // without .png is used whole.
    const std::string stem = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0
                                 ? path.substr(0, path.size() - 4)
                                 : path;
    const ::testing::AssertionResult result = test_support::compareWithGolden(argv[2], stem, *picture);
    // The message is printed on a match too, and then it gives how many pixels differed.
    std::printf("check_golden_picture: %s: %s\n", path.c_str(), result.message());
    return result ? kExitSame : kExitDifferent;
}
