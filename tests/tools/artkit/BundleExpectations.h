#pragma once

#include <string>
#include <utility>
#include <vector>

namespace artkit::test {

// A name the game's code asks the built bundle for, with its size in points at 1× when the code relies
// on it (0 × 0: any size).
struct ExpectedFrame {
    std::string name;
    int width = 0;
    int height = 0;
};

// What one file of the bundle must hold for the game's code:
// - a frame list ("ui.plist", in each resolution folder): its frames;
// - a level sheet document ("Character.sheet", at the root): sprites of its sheets, as {sheet, sprite},
//   and animations, each of whose frames must name a sprite of its sheet;
// - a plain image ("menu-background.png", in each resolution folder): its size.
struct BundleExpectation {
    enum class Kind { FrameList, SheetDocument, Image };
    Kind kind;
    std::string file;
    std::vector<ExpectedFrame> frames;
    std::vector<std::pair<std::string, std::string>> sprites;
    std::vector<std::string> animations;
    int width = 0;
    int height = 0;
};

// Every expectation registered so far. Each part of the game's art keeps its table in a source file of
// its own and registers it with a namespace-scope `const bool registered = expectInBundle({...});`.
std::vector<BundleExpectation>& bundleExpectations();
bool expectInBundle(std::vector<BundleExpectation> expectations);

}  // namespace artkit::test
