/*
 * Connects host lifecycle notifications to the game's application. Every name in a group is
 * observed with a lambda that calls the matching member function on this controller. start runs
 * the application once. pause and resume first make sure it has started, then act only when the
 * paused flag changes, so a transition that posts several names reaches the game once.
 */
#include "platform/ios/AppController.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxDirector.h"
#include "platform/linux/HostDevice.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"

namespace {

using namespace gx::platform;

// The host notifications of each action, built once and shared by all controllers.
struct NotificationGroups {
    std::vector<std::string> start{kApplicationDidFinishLaunchingNotification};
    std::vector<std::string> pause{kApplicationWillResignActiveNotification, kApplicationDidEnterBackgroundNotification,
                                   kApplicationWillTerminateNotification};
    std::vector<std::string> resume{kApplicationWillEnterForegroundNotification,
                                    kApplicationDidBecomeActiveNotification};
    std::vector<std::string> memory{kApplicationDidReceiveMemoryWarningNotification};
};

const NotificationGroups& notificationGroups() {
    static const NotificationGroups groups;
    return groups;
}

}  // namespace

// Observes from construction on. The paused flag starts set, so the first change to reach the game
// is a resume, not a pause.
AppController::AppController(std::unique_ptr<gx::GxApplication> application) : app(std::move(application)) {
    setManaged(true);
    _paused = true;
    _started = false;
}

AppController::~AppController() {
    // Removes the observers, whose lambdas hold this, before the object goes away.
    setManaged(false);
}

void AppController::setManaged(bool managed) {
    const NotificationGroups& groups = notificationGroups();
    if (managed) {
        observeKeyPaths(groups.start, &AppController::start);
        observeKeyPaths(groups.pause, &AppController::pause);
        observeKeyPaths(groups.resume, &AppController::resume);
        observeKeyPaths(groups.memory, &AppController::memory);
    } else {
        removeObserverForKeyPaths(groups.memory);
        removeObserverForKeyPaths(groups.resume);
        removeObserverForKeyPaths(groups.pause);
        removeObserverForKeyPaths(groups.start);
    }
    _managed = managed;
}

void AppController::observeKeyPaths(const std::vector<std::string>& names, Selector selector) {
    HostNotificationCenter& center = HostNotificationCenter::defaultCenter();
    for (const std::string& name : names) {
        // Each lambda calls the stored member pointer on this controller.
        center.addObserver(this, name, [this, selector](const HostNotification&) { (this->*selector)(); });
    }
}

void AppController::removeObserverForKeyPaths(const std::vector<std::string>& names) {
    HostNotificationCenter& center = HostNotificationCenter::defaultCenter();
    for (const std::string& name : names) {
        center.removeObserver(this, name);
    }
}

void AppController::start() {
    if (_started) {
        return;
    }
    // Creates the window here if nothing has asked for it yet.
    window()->toggleFullscreen();
    // Set before running: a lifecycle notification posted while the game launches must not start
    // it a second time.
    _started = true;
    gx::GxApplication::sharedApplication()->run();
}

void AppController::pause() {
    // A pause or resume that arrives before the launch notification starts the game first. Trace:
    // launch starts the game; did-become-active resumes (paused was set, so will-enter-foreground
    // is sent); will-resign-active pauses; the did-enter-background that follows finds the game
    // paused and does nothing.
    start();
    if (_paused) {
        return;
    }
    gx::GxApplication::sharedApplication()->applicationDidEnterBackground();
    _paused = true;
}

void AppController::resume() {
    start();
    if (!_paused) {
        return;
    }
    gx::GxApplication::sharedApplication()->applicationWillEnterForeground();
    _paused = false;
}

void AppController::memory() {
    // The view controller observes the same notification and purges as well.
    gx::GxDirector::sharedDirector()->purgeCachedData();
}

AppWindow* AppController::window() {
    if (!_window) {
        const DeviceFacts& device = currentDevice();
        _window = std::make_unique<AppWindow>(
            ViewRect{0.0, 0.0, static_cast<double>(device.screenWidth), static_cast<double>(device.screenHeight)});
        _window->makeKeyAndVisible();
    }
    return _window.get();
}

namespace noxvale {

gx::GxArray* getGameCenterScores() {
    // This host has no score board to fill the list from.
    return new gx::GxArray();
}

void onShowStagesScene() {}

}  // namespace noxvale
