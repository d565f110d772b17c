#pragma once

#include "game/Application.h"

class DemoSound;

// The program's application object until the game's own screens exist: the game's application
// (its sound kit and banks, its contexts) running a scene of layers that reacts to the pad (arrows
// or direction pad move the block, jump hops it, validate changes its colour, restart puts it
// back), to touches (the block goes where the screen is touched) and to the back key (the
// background's colours swap). It plays the click on validate (see DemoSound.h).
class DemoApplication : public oruk::application {
public:
    // The design resolution the game is authored for.
    static constexpr float kDesignWidth = 480.0f;
    static constexpr float kDesignHeight = 320.0f;

    DemoApplication() = default;
    ~DemoApplication() override;
    DemoApplication(const DemoApplication&) = delete;
    DemoApplication& operator=(const DemoApplication&) = delete;

    // Null before launch.
    const DemoSound* sound() const { return sound_; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

protected:
    gx::GxScene* createFirstScene() override;

private:
    DemoSound* sound_ = nullptr;  // owned
};
