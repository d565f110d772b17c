#include "platform/ios/Shell.h"

#include "engine/core/GxDevice.h"
#include "engine/input/GxAccelerometer.h"
#include "engine/scene/GxDirectorCaller.h"
#include "engine/scene/GxTime.h"
#include "game/NXAudioSystem.h"
#include "platform/ios/AccelerometerDispatcher.h"
#include "platform/ios/AppDelegate.h"
#include "platform/ios/DesignResolution.h"
#include "platform/ios/InputScript.h"
#include "platform/ios/ResourceFailureWatch.h"
#include "platform/ios/ScreenshotRequests.h"
#include "platform/ios/StartupChecks.h"
#include "platform/linux/AudioOutput.h"
#include "platform/linux/DisplayScale.h"
#include "platform/linux/Excerpt.h"
#include "platform/linux/HeadlessGLContext.h"
#include "platform/linux/HostDevice.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"
#include "platform/linux/HostRunLoop.h"
#include "platform/linux/PlatformDirectories.h"
#include "platform/linux/QuietSoundLibraries.h"
#include "platform/linux/SdlEvents.h"
#include "platform/linux/TextField.h"
#include "soundkit/System.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using gx::platform::TouchPhase;

constexpr int64_t kMicrosecondsPerSecond = 1000000;

volatile std::sig_atomic_t interrupted = 0;

// The input script's taps come from one finger of their own.
constexpr std::intptr_t kScriptFinger = 1;

// A headless run without a frame count shows the player what there is to see and ends: the game's first
// screen has settled well within this second of its clock (its loading and fade take a third of it).
constexpr long kFirstScreenFrames = 60;
// Where that run leaves the first screen's picture, in the folder it runs in.
constexpr const char* kFirstScreenPicture = "oruk-first-screen.png";

void onInterrupt(int) {
    interrupted = 1;
}

// Host input into the GL view and the application delegate.
class ShellInput : public gx::platform::HostInputSink {
public:
    ShellInput(AppDelegate& delegate, EAGLView& view) : delegate_(delegate), view_(view) {}

    void touch(TouchPhase phase, std::intptr_t id, float x, float y) override {
        const ViewRect bounds = view_.bounds();
        const std::vector<PlatformTouch> touches{{id, x * bounds.width, y * bounds.height}};
        switch (phase) {
        case TouchPhase::began:
            view_.touchesBegan(touches);
            break;
        case TouchPhase::moved:
            view_.touchesMoved(touches);
            break;
        case TouchPhase::ended:
            view_.touchesEnded(touches);
            break;
        case TouchPhase::cancelled:
            view_.touchesCancelled(touches);
            break;
        }
    }
    void keyChanged(std::uint32_t keyCode, bool pressed) override { delegate_.gxKeyUpdate(keyCode, pressed); }
    void textInput(const char* utf8) override { view_.insertText(utf8); }
    void deleteBackward() override { view_.deleteBackward(); }
    void windowResized(int width, int height) override { view_.windowResized(width, height); }

private:
    AppDelegate& delegate_;
    EAGLView& view_;
};

gx::platform::InterfaceOrientation orientationNamed(const std::string& name) {
    if (name == "landscape-left") {
        return gx::platform::kOrientationLandscapeLeft;
    }
    if (name == "portrait") {
        return gx::platform::kOrientationPortrait;
    }
    if (name == "portrait-upside-down") {
        return gx::platform::kOrientationPortraitUpsideDown;
    }
    return gx::platform::kOrientationLandscapeRight;
}

// The sound kit's output, when the application plays through the kit; null otherwise.
gx::platform::AudioOutput* kitOutput() {
    noxvale::NXAudioSystem* audio = noxvale::NXAudioSystem::sharedAudioSystem();
    soundkit::System* kit = audio != nullptr ? audio->getLowLevelSystem() : nullptr;
    return kit != nullptr ? kit->output() : nullptr;
}

// Says why the recording asked for failed; false when it has not.
bool reportedRecordingFailure(const gx::platform::AudioOutput* output) {
    if (output == nullptr || output->recordingFailure().empty()) {
        return false;
    }
    std::fprintf(stderr, "oruk: the sound recording %s could not be written: %s\n",
                 gx::platform::pathExcerpt(output->recordingPath()).c_str(), output->recordingFailure().c_str());
    return true;
}

gx::gxTimeRecord wallClockNow() {
    gx::gxTimeRecord now;
    gx::GxTime::gettimeofdayGx(&now, nullptr);
    return now;
}

// Runs the frames through the engine's frame driver. Before every tick: host events, messages from
// other threads, layout, the input script's events of the frame and the screenshot requests. Paced by
// the display's rate, unless a headless run has a frame count: its frames are stepped back to back.
// Returns early when the engine ends the driver (the GL view's end) inside a tick, when the sound
// recording fails (the file asked for is not being written) and when a resource the game cannot do
// without fails. The number of frames drawn.
long runFrames(const ShellOptions& options, EAGLView& view, gx::platform::SdlEvents& events, InputScript& script,
               const ScreenshotRequests& screenshots, AppDelegate& delegate, const gx::platform::AudioOutput* sound,
               const ResourceFailureWatch& resources) {
    long frame = 0;
    const auto beforeTick = [&] {
        const long next = frame + 1;
        if (options.frames && next > *options.frames) {
            return false;
        }
        if (!options.headless && !events.pump()) {
            return false;
        }
        if (interrupted != 0 || resources.failed() || (sound != nullptr && !sound->recordingFailure().empty())) {
            return false;
        }
        gx::platform::HostRunLoop::main().runPending();
        view.layoutIfNeeded();
        script.deliverFrame(next, [&delegate](std::uint32_t keyCode, bool pressed) {
            delegate.gxKeyUpdate(keyCode, pressed);
        });
        script.deliverTaps(next, [&view](float x, float y) {
            const std::vector<PlatformTouch> finger{{kScriptFinger, x, y}};
            view.touchesBegan(finger);
            view.touchesEnded(finger);
        });
        screenshots.beforeFrame(next, view);
        frame = next;
        return true;
    };
    gx::GxDirectorCaller* caller = gx::GxDirectorCaller::sharedDirectorCaller();
    if (options.headless && options.frames) {
        caller->runSteppedFrames(beforeTick);
    } else {
        caller->runMainLoop(beforeTick);
    }
    // The game ends the run at the start of a frame, which draws nothing.
    return view.isOnScreen() ? frame : frame - 1;
}

// The options of the run itself: a headless run without a frame count lasts until the first screen is
// drawn, or until the last frame the input script or --screenshot-frame asks for, and without a script
// leaves the picture of its last frame.
ShellOptions optionsOfTheRun(const ShellOptions& options, const InputScript& script) {
    ShellOptions run = options;
    if (options.headless && !options.frames) {
        run.frames = std::max({kFirstScreenFrames, script.lastFrame(), options.screenshotFrame.value_or(0)});
        if (!options.inputPath && run.screenshotPath.empty()) {
            run.screenshotPath = kFirstScreenPicture;
        }
    }
    return run;
}

ScreenshotRequests screenshotRequests(const ShellOptions& options, const InputScript& script) {
    ScreenshotRequests requests;
    if (!options.screenshotPath.empty()) {
        if (options.screenshotFrame) {
            requests.addFrame(options.screenshotPath, *options.screenshotFrame);
        } else {
            requests.addLastFrame(options.screenshotPath, options.frames.value_or(0));
        }
    }
    for (const InputScript::Screenshot& screenshot : script.screenshots()) {
        requests.addFrame(screenshot.path, screenshot.frame);
    }
    return requests;
}

}  // namespace

void applyDeviceOptions(const ShellOptions& options, gx::platform::DeviceFacts& facts) {
    if (options.scale) {
        facts.scale = *options.scale;
    }
    if (options.idiom) {
        facts.idiom = *options.idiom == "tablet" ? gx::platform::kIdiomTablet : gx::platform::kIdiomPhone;
    }
    if (options.model) {
        facts.modelName = *options.model;
    }
    if (options.systemVersion) {
        facts.systemVersion = *options.systemVersion;
    }
    if (options.orientation) {
        facts.statusBarOrientation = orientationNamed(*options.orientation);
    }
    if (options.language) {
        facts.preferredLanguages.insert(facts.preferredLanguages.begin(), *options.language);
    }
    if (options.screenWidth && options.screenHeight) {
        facts.screenWidth = *options.screenWidth;
        facts.screenHeight = *options.screenHeight;
    }
}

bool checkScreenFitsTheSurface(const gx::platform::DeviceFacts& facts, std::string& error) {
    // The GL view's surface is the screen in points times the scale, as the view sizes it.
    const auto pixels = [&facts](int points) {
        return static_cast<std::int64_t>(static_cast<double>(points) * static_cast<double>(facts.scale));
    };
    const std::int64_t width = pixels(facts.screenWidth);
    const std::int64_t height = pixels(facts.screenHeight);
    // Asking the driver costs a GL context of its own, a tenth of the start: only a screen larger than
    // every GL ES driver draws (2048 pixels a side) pays for it.
    constexpr std::int64_t kSideEveryDriverDraws = 2048;
    if (width <= kSideEveryDriverDraws && height <= kSideEveryDriverDraws) {
        return true;
    }
    if (checkSurfaceSize(width, height, largestSurfaceSide(), error)) {
        return true;
    }
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", static_cast<double>(facts.scale));
    error = "the screen of " + std::to_string(facts.screenWidth) + "x" + std::to_string(facts.screenHeight) +
            " points at scale " + scale + " (--size, --scale) needs " + error;
    return false;
}

void tellEngineScreenTraits(const gx::platform::DeviceFacts& facts) {
    const int idiom = facts.idiom == gx::platform::kIdiomTablet ? gx::kGxDeviceIdiomTablet : gx::kGxDeviceIdiomPhone;
    gx::GxDevice::setScreenTraits(facts.scale, idiom);
}

int runShell(const ShellOptions& options, const AppDelegate::ApplicationFactory& makeApplication) {
    if (options.help) {
        std::fputs(shellUsage(), stdout);
        return kExitDone;
    }
    if (options.headless) {
        // No sound device either: the sound libraries open their silent back ends, and the sound kit,
        // unless asked to record, mixes into nothing without opening one.
        setenv("ALSOFT_DRIVERS", "null", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv(soundkit::kOutputSetting, "silent", 0);
    }
    gx::platform::quietSoundLibraries();
    if (options.language) {
        // The engine asks the host's language list for the user's language.
        setenv("LANGUAGE", options.language->c_str(), 1);
    }
    // The environment is complete, so the GL driver may load while the resources are checked and the
    // game sets up its sound.
    std::optional<gx::platform::HeadlessGLDriverLoad> driverLoad;
    if (options.headless) {
        driverLoad.emplace();
    }
    std::string resources;
    std::string error;
    const std::string folder = options.resources.empty() ? defaultResourceFolder() : options.resources;
    if (!resolveResourceFolder(folder, resources, error) || !checkSoundBanks(resources, error)) {
        std::fprintf(stderr, "oruk: %s\n", error.c_str());
        return kExitBadResources;
    }
    gx::platform::setResourceRoot(resources);
    const ResourceFailureWatch resourceFailures(resources);
    InputScript script;
    if (options.inputPath && !InputScript::load(*options.inputPath, script, error)) {
        std::fprintf(stderr, "oruk: %s\n", error.c_str());
        return kExitBadInput;
    }
    const std::string soundComplaint = soundOutputComplaint(std::getenv(soundkit::kOutputSetting));
    if (!soundComplaint.empty()) {
        std::fprintf(stderr, "oruk: %s\n", soundComplaint.c_str());
    }
    if (!options.headless) {
        std::string reason;
        if (!gx::platform::startWindowSystem(reason)) {
            std::fprintf(stderr,
                         "oruk: %s: run with --headless to draw offscreen (--frames N stops after N frames, "
                         "--screenshot FILE.png writes a frame)\n",
                         reason.c_str());
            return kExitNoWindow;
        }
    }

    gx::platform::DeviceFacts& device = gx::platform::currentDevice();
    device.scale = gx::platform::hostScreenScale();
    applyDeviceOptions(options, device);
    tellEngineScreenTraits(device);
    if (options.headless && !checkScreenFitsTheSurface(device, error)) {
        std::fprintf(stderr, "oruk: %s\n", error.c_str());
        return kExitBadInput;
    }
    EAGLView::setUseOffscreenLayers(options.headless);
    if (options.accelerometerAddress) {
        AccelerometerSimulation::setListenAddress(*options.accelerometerAddress, AccelerometerSimulation::kDefaultPort);
    }
    gx::GxAccelerometerSource::setSharedSource(AccelerometerDispatcher::sharedAccelerometerDispather());

    // A fixed time step runs on the engine's manual clock: every run of the same input is the same.
    if (options.headless || options.timeStep) {
        gx::GxTime::useManualClock(wallClockNow());
        const double step = options.timeStep.value_or(0.0);
        gx::GxDirectorCaller::sharedDirectorCaller()->setFixedTimeStep(std::llround(step * kMicrosecondsPerSecond));
    }

    int status = kExitDone;
    {
        AppDelegate delegate(makeApplication);
        delegate.applicationDidFinishLaunchingWithOptions();
        EAGLView* view = delegate.window()->rootViewController()->view();
        gx::platform::AudioOutput* sound = kitOutput();
        if (view == nullptr) {
            std::fprintf(stderr, "oruk: no OpenGL ES 2.0 surface could be made%s.\n",
                         options.headless ? "" : "; try --headless");
            status = kExitFailed;
        } else if (reportedRecordingFailure(sound)) {
            status = kExitRecordingFailed;
        } else {
            ShellInput input(delegate, *view);
            gx::platform::SdlEvents events(input);
            view->setTextInputHook([&events](bool active) { events.setTextInputActive(active); });
            view->setLayoutHook(followSurfaceSize);
            // An edit box's text field takes the keyboard the same way.
            gx::platform::TextField::setTextInputHook([&events](bool active) { events.setTextInputActive(active); });

            gx::platform::HostNotificationCenter& center = gx::platform::HostNotificationCenter::defaultCenter();
            center.post(gx::platform::kApplicationDidFinishLaunchingNotification);
            center.post(gx::platform::kApplicationDidBecomeActiveNotification);

            std::signal(SIGINT, onInterrupt);
            std::signal(SIGTERM, onInterrupt);

            const ShellOptions run = optionsOfTheRun(options, script);
            const ScreenshotRequests screenshots = screenshotRequests(run, script);
            screenshots.beforeRun(*view);
            const long framesDrawn =
                runFrames(run, *view, events, script, screenshots, delegate, sound, resourceFailures);
            gx::platform::TextField::setTextInputHook(nullptr);
            // The recording ends with the run: its last header is written and checked now, while the
            // status can still say so.
            if (sound != nullptr) {
                sound->finishRecording();
                if (reportedRecordingFailure(sound)) {
                    status = kExitRecordingFailed;
                }
            }
            if (resourceFailures.failed()) {
                status = kExitBadResources;
            }
            if (status == kExitDone) {
                screenshots.afterRun(*view);
                if (!screenshots.report(*view, framesDrawn)) {
                    status = kExitFailed;
                }
            }
            if (status == kExitDone && options.headless && !options.frames && !options.inputPath) {
                std::printf("oruk: a headless run without --frames stops at the first screen; to play headless, "
                            "script the keys: oruk --headless --frames N --input FILE, one event a line such as "
                            "\"20 press validate\" (oruk --help lists them)\n");
            }
            center.post(gx::platform::kApplicationWillTerminateNotification);
        }
    }
    // The window system stays up until the process ends: shutting it down would unload the GL driver
    // while the engine's caches still hold GL objects.
    return status;
}
