// levelshot: draws one frame of a level document headless and writes it as a PNG picture.
#include "tools/common/ToolProgram.h"
#include "tools/levelshot/LevelShot.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

const tools::ToolDescription kLevelShot{
    "levelshot",
    "usage: levelshot LEVEL OUTPUT.png [WIDTH HEIGHT]",
    "  draws the level document on a window of WIDTH x HEIGHT points (480 x 320 when not given); a level\n"
    "  that cannot be loaded or names an image that cannot be loaded is refused\n",
    {},
};
constexpr float kDefaultWidth = 480.0f;
constexpr float kDefaultHeight = 320.0f;
// Larger windows than this are refused rather than asked of the GL driver.
constexpr float kLargestSide = 8192.0f;

bool readSide(const std::string& text, float* side) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(value >= 1.0 && value <= kLargestSide)) {
        return false;
    }
    *side = static_cast<float>(value);
    return true;
}

void run(const std::vector<std::string>& arguments) {
    float width = kDefaultWidth;
    float height = kDefaultHeight;
    const bool sized = arguments.size() == 4 && readSide(arguments[2], &width) && readSide(arguments[3], &height);
    if (arguments.size() != 2 && !sized) {
        throw tools::CommandLineRefused();
    }
    std::string error;
    if (!levelshot::drawLevel(arguments[0], gx::GxSize(width, height), arguments[1], &error)) {
        throw std::runtime_error(error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return tools::runTool(kLevelShot, argc, argv, run);
}
