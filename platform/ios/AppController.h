#pragma once

#include "engine/scene/GxApplication.h"
#include "game/NXUrlOpening.h"
#include "platform/ios/AppWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace gx {
class GxArray;
}

// Ties the host's application lifecycle to the engine: it owns the game's application object for
// the life of the process, creates the window, and maps the lifecycle notifications onto starting
// the engine once, pausing, resuming and purging caches. Pause and resume are debounced, so the
// several notifications of one transition reach the game once.
class AppController {
public:
    using Selector = void (AppController::*)();

    explicit AppController(std::unique_ptr<gx::GxApplication> app);
    ~AppController();
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

    void setManaged(bool managed);
    bool managed() const { return _managed; }
    void observeKeyPaths(const std::vector<std::string>& names, Selector selector);
    void removeObserverForKeyPaths(const std::vector<std::string>& names);

    void start();
    void pause();
    void resume();
    void memory();

    // Created on the first call with the main screen's bounds, made key and visible.
    AppWindow* window();

    bool isStarted() const { return _started; }
    bool isPaused() const { return _paused; }
    gx::GxApplication* application() const { return app.get(); }

private:
    bool _managed = false;
    bool _paused = true;
    bool _started = false;
    std::unique_ptr<AppWindow> _window;
    std::unique_ptr<gx::GxApplication> app;
};

namespace noxvale {

// A new list of the score-board entries (the caller releases it); always empty on this host.
gx::GxArray* getGameCenterScores();
// Called when the stages screen is shown; nothing to do on this host.
void onShowStagesScene();

}  // namespace noxvale
