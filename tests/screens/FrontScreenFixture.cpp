/*
 * Runs the game over its built bundle for screen tests. SetUp links each bundle entry into the
 * test's resources folder, builds a key-mapping application delegate and switches the engine to a
 * manual clock. TearDown releases the delegate, purges the director and returns to the wall clock
 * before the base class tears down. After launch has set the language, created the headless
 * surface and started the application, runFrames moves the clock one fixed step before each
 * director main loop. press sends a button down and up, as a pad notification or as its mapped
 * key, then runs one frame so the screen reacts before the test checks it.
 */
#include "tests/screens/FrontScreenFixture.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxTime.h"
#include "platform/ios/GxEGLView.h"
#include "platform/linux/SdlEvents.h"
#include "screens/NXNodeBase.h"
#include "tests/screens/GoldenPicture.h"

#include <cstdlib>
#include <filesystem>

namespace screens_test {

namespace {

namespace pad = oruk::commons::notification::pad;

// 1,000,000 / 60 rounded: 60 frames move the clock 1,000,020 µs, about 20 µs more than one second.
constexpr int64_t kFrameMicroseconds = 16667;

// Any button not listed maps to key code 0.
std::uint32_t keyCodeOf(pad::button button) {
    switch (button) {
        case pad::left:
            return gx::platform::kKeyCodeLeftArrow;
        case pad::right:
            return gx::platform::kKeyCodeRightArrow;
        case pad::up:
            return gx::platform::kKeyCodeUpArrow;
        case pad::down:
            return gx::platform::kKeyCodeDownArrow;
        case pad::jump:
            return gx::platform::kKeyCodeSpace;
        case pad::validate:
            return gx::platform::kKeyCodeReturn;
        case pad::back:
            return gx::platform::kKeyCodeEscape;
        case pad::restart:
            return gx::platform::kKeyCodeR;
        default:
            return 0;
    }
}

}  // namespace

std::string bundleFolder() {
    return GX_BUNDLE_DIR;
}

void FrontScreenFixture::SetUp() {
    GameApplicationTest::SetUp();
    // The bundle as the program finds it; the test's own banks stay.
    for (const auto& entry : std::filesystem::directory_iterator(bundleFolder())) {
        const std::filesystem::path link = std::filesystem::path(resources) / entry.path().filename();
        // create_symlink throws on a path that already exists, so names already present in
        // resources are skipped, not replaced.
        if (!std::filesystem::exists(link)) {
            std::filesystem::create_symlink(entry.path(), link);
        }
    }
    // Only its key handling is used, by press with Input::keys.
    keys = std::make_unique<AppDelegate>([] { return std::unique_ptr<gx::GxApplication>(); });
    // A fixed starting reading, so every run of a test sees the same clock times.
    gx::GxTime::useManualClock(gx::gxTimeRecord{1000, 0});
}

void FrontScreenFixture::TearDown() {
    keys.reset();
    gx::GxDirector::sharedDirector()->purgeDirector();
    // Restored so code run after this fixture reads real time again.
    gx::GxTime::useWallClock();
    GameApplicationTest::TearDown();
}

void FrontScreenFixture::launch(const std::string& language) {
    // The last argument 1 overwrites any LANGUAGE already in the environment; it must be set
    // before the application launches to take effect.
    setenv("LANGUAGE", language.c_str(), 1);
    // ASSERT_TRUE inside this void helper returns only from launch; the calling test goes on
    // unless it checks for fatal failures.
    ASSERT_TRUE(surface.create(surfaceWidth, surfaceHeight));
    // The GL view lives for the process: it takes this test's frame.
    gx::GxEGLView::sharedOpenGLView()->setFrameSize(static_cast<float>(surfaceWidth), static_cast<float>(surfaceHeight));
    ASSERT_TRUE(startApplication().applicationDidFinishLaunching());
    gx::GxDirector::sharedDirector()->startAnimation();
    // One frame so the first scene is entered and drawn before the test looks at it.
    runFrames(1);
}

void FrontScreenFixture::runFrames(int count) {
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    for (int frame = 0; frame < count; ++frame) {
        // The clock moves before the loop, so each frame's time step is exactly one frame.
        gx::GxTime::advanceManualClock(kFrameMicroseconds);
        director->mainLoop();
    }
}

// Returns the first child of the running scene that is an NXNodeBase; null when there is no scene,
// no children or no such child.
gx::GxNode* FrontScreenFixture::runningLayer() {
    gx::GxScene* scene = runningScene();
    gx::GxArray* children = scene != nullptr ? scene->getChildren() : nullptr;
    for (unsigned index = 0; children != nullptr && index < children->count(); ++index) {
        if (auto* layer = dynamic_cast<noxvale::NXNodeBase*>(children->objectAtIndex(index))) {
            // A cross-cast from the NXNodeBase side to the GxNode side of the same object.
            return dynamic_cast<gx::GxNode*>(layer);
        }
    }
    return nullptr;
}

void FrontScreenFixture::press(pad::button button, Input input) {
    if (input == Input::pad) {
        // Down and up are sent with no frame between them, so the screen gets a whole press within
        // one frame.
        pad::notify(pad::observers(), button, true);
        pad::notify(pad::observers(), button, false);
    } else {
        keys->gxKeyUpdate(keyCodeOf(button), true);
        keys->gxKeyUpdate(keyCodeOf(button), false);
    }
    // The frame lets the screen act on the press, for example by starting a scene change.
    runFrames(1);
}

::testing::AssertionResult FrontScreenFixture::looksLike(const std::string& golden) {
    // Reads the surface at the fixture's current size, so a test that changed the size before
    // launch is compared at that size.
    return matchesGoldenPicture(golden, surfaceWidth, surfaceHeight, surface.context().readPixels());
}

}  // namespace screens_test
