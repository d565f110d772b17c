#pragma once

#include "engine/scene/GxApplication.h"

#include <string>

class DemoSound;

// The program's application object until the game's own exists: it runs a scene of layers that
// reacts to the pad (arrows or direction pad move the block, jump hops it, validate changes its
// colour, restart puts it back), to touches (the block goes where the screen is touched) and to the
// back key (the background's colours swap). It starts the sound kit as the game will and plays the
// click on validate (see DemoSound.h).
class DemoApplication : public gx::GxApplication {
public:
    // The design resolution the game is authored for.
    static constexpr float kDesignWidth = 480.0f;
    static constexpr float kDesignHeight = 320.0f;

    // Resources are looked up under the resource root, then in `generatedResources`, where the build
    // writes the sound banks; the first form takes the build's own folder.
    DemoApplication();
    explicit DemoApplication(std::string generatedResources);
    ~DemoApplication() override;
    DemoApplication(const DemoApplication&) = delete;
    DemoApplication& operator=(const DemoApplication&) = delete;

    const DemoSound& sound() const { return *sound_; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string generatedResources_;
    DemoSound* sound_;  // owned; the scheduler retains it while it updates
};
