// levelshot: draws one frame of a level document headless and writes it as a PNG picture.
#include "tools/levelshot/LevelShot.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage = "usage: levelshot LEVEL OUTPUT.png [WIDTH HEIGHT]\n";
constexpr const char* kHelp =
    "  draws the level document on a window of WIDTH x HEIGHT points (480 x 320 when not given)\n"
    "exit status: 0 the picture written; 1 a level that cannot be loaded, an image it names that cannot be\n"
    "  loaded, or a picture that cannot be drawn or written; 2 a refused command line\n";
constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;
constexpr float kDefaultWidth = 480.0f;
constexpr float kDefaultHeight = 320.0f;
// Larger windows than this are refused rather than asked of the GL driver.
constexpr float kLargestSide = 8192.0f;

bool readSide(const char* text, float* side) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value >= 1.0 && value <= kLargestSide)) {
        return false;
    }
    *side = static_cast<float>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << kUsage << kHelp;
        return EXIT_SUCCESS;
    }
    float width = kDefaultWidth;
    float height = kDefaultHeight;
    const bool sized = argc == 5 && readSide(argv[3], &width) && readSide(argv[4], &height);
    if (argc != 3 && !sized) {
        std::cerr << kUsage;
        return kExitRefused;
    }
    std::string error;
    if (!levelshot::drawLevel(argv[1], gx::GxSize(width, height), argv[2], &error)) {
        std::cerr << "levelshot: " << error << "\n";
        return kExitFailed;
    }
    return EXIT_SUCCESS;
}
