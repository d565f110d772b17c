#pragma once

#include "engine/scene/GxApplication.h"
#include "engine/scene/GxDirector.h"
#include "game/PadNotification.h"
#include "platform/ios/DemoApplication.h"
#include "platform/ios/Shell.h"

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

// The program exits after its run, so a run leaves the director as it was: its caches and GL state
// belong to a GL context that is gone, and the demo paused it on the way out. Later runs in this
// process start from a fresh director.
inline void forgetTheRun() {
    gx::GxDirector::sharedDirector()->purgeDirector();
}

// The program's run with the demo application.
inline int runDemo(const ShellOptions& options) {
    const int status = runShell(options, [] { return std::make_unique<DemoApplication>(); });
    forgetTheRun();
    return status;
}

}  // namespace shell::test
