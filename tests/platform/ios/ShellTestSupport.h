#pragma once

#include "engine/scene/GxApplication.h"
#include "engine/scene/GxDirector.h"
#include "game/PadNotification.h"
#include "platform/ios/DemoApplication.h"
#include "platform/ios/Shell.h"
#include "platform/linux/HostDevice.h"
#include "platform/linux/PlatformDirectories.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shell::test {

namespace pad = oruk::commons::notification::pad;

// Writes every pad event into a list; registered for as long as it lives.
class PadRecorder : public pad::observer {
public:
    PadRecorder() { pad::observers().insert(this); }
    ~PadRecorder() override { pad::observers().erase(this); }
    void handle(pad::button pressedButton, bool pressed) override { events.emplace_back(pressedButton, pressed); }

    std::vector<std::pair<pad::button, bool>> events;
};

// The game's application object reduced to counting the calls of the lifecycle.
class CountingApplication : public gx::GxApplication {
public:
    struct Counts {
        int launches = 0;
        int backgrounds = 0;
        int foregrounds = 0;
    };

    explicit CountingApplication(Counts& counts) : counts_(counts) {}

    // Nothing to draw: the frame driver is not started.
    bool applicationDidFinishLaunching() override {
        ++counts_.launches;
        return false;
    }
    void applicationDidEnterBackground() override { ++counts_.backgrounds; }
    void applicationWillEnterForeground() override { ++counts_.foregrounds; }

private:
    Counts& counts_;
};

// The game's bundle as the build lays it out beside the program.
inline std::string gameBundle() {
    return GX_TEST_BUNDLE_DIR;
}

// The game's bundle is the resource root while this lives (the application objects find their banks
// there); afterwards there is none given again.
class GameBundleRoot {
public:
    GameBundleRoot() { gx::platform::setResourceRoot(gameBundle()); }
    ~GameBundleRoot() { gx::platform::setResourceRoot(""); }
    GameBundleRoot(const GameBundleRoot&) = delete;
    GameBundleRoot& operator=(const GameBundleRoot&) = delete;
};

// The program's run with the application `makeApplication` makes, on the game's bundle unless the
// options name a folder. What the run leaves set for the whole process (the resource root, the device
// facts, the director with its scene, caches and GL state, paused by the application's end) is put
// back afterwards.
inline int runProgram(ShellOptions options, const AppDelegate::ApplicationFactory& makeApplication) {
    if (options.resources.empty()) {
        options.resources = gameBundle();
    }
    const gx::platform::DeviceFacts device = gx::platform::currentDevice();
    const int status = runShell(options, makeApplication);
    gx::platform::currentDevice() = device;
    gx::platform::setResourceRoot("");
    gx::GxDirector::sharedDirector()->purgeDirector();
    return status;
}

// The program's run with the demo application.
inline int runDemo(const ShellOptions& options) {
    return runProgram(options, [] { return std::make_unique<DemoApplication>(); });
}

}  // namespace shell::test
