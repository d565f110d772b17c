// The screens' frames and backgrounds, with the design sizes their documents lay out.
#include "tests/tools/artkit/BundleExpectations.h"

namespace artkit::test {

namespace {

using Kind = BundleExpectation::Kind;

// Builds the expected frames of the interface frame list in the order of the add calls below, each
// with its design size in points.
std::vector<ExpectedFrame> uiFrames() {
    std::vector<ExpectedFrame> frames;
    // Appends one expectation per name, all sharing one size; for example, the three button states
    // each expect 48 × 32.
    const auto add = [&](std::initializer_list<const char*> names, int width, int height) {
        for (const char* name : names) {
            frames.push_back({name, width, height});
        }
    };
    add({"button-normal.png", "button-highlighted.png", "button-disabled.png"}, 48, 32);
    add({"round-normal.png", "round-highlighted.png", "round-disabled.png"}, 32, 32);
    add({"arrow-left.png", "arrow-right.png", "arrow-back.png"}, 16, 16);
    add({"panel.png"}, 48, 48);
    add({"tile-normal.png", "tile-highlighted.png", "tile-disabled.png"}, 96, 96);
    add({"icon-atom.png", "icon-atom-earned.png", "icon-time.png", "icon-time-earned.png", "icon-molecule.png",
         "icon-molecule-earned.png", "icon-lock.png"},
        24, 24);
    add({"switch-on.png", "switch-off.png"}, 16, 16);
    add({"pad-left.png", "pad-right.png", "pad-jump.png", "pad-left-pressed.png", "pad-right-pressed.png",
         "pad-jump-pressed.png"},
        48, 48);
    add({"pad-pause.png", "pad-pause-pressed.png"}, 32, 32);
    add({"hud-atom.png", "hud-molecule.png", "hud-clock.png"}, 16, 16);
    add({"logo.png"}, 240, 80);
    add({"help-keys.png", "help-touch.png"}, 200, 100);
    return frames;
}

// The bool is initialised during static initialisation, so expectInBundle runs before any test.
// The frame list brings its frames, and each background is a whole 480 × 320 screen.
const bool registered = expectInBundle({
    {Kind::FrameList, "ui.plist", uiFrames(), {}, {}},
    {Kind::Image, "menu-background.png", {}, {}, {}, 480, 320},
    {Kind::Image, "story-background.png", {}, {}, {}, 480, 320},
});

}  // namespace

}  // namespace artkit::test
