#pragma once

#include "engine/scene/GxApplication.h"

// The program's application object until the game's own exists: it runs a scene of layers that
// reacts to the pad (arrows or direction pad move the block, jump hops it, validate changes its
// colour, restart puts it back), to touches (the block goes where the screen is touched) and to the
// back key (the background's colours swap).
class DemoApplication : public gx::GxApplication {
public:
    // The design resolution the game is authored for.
    static constexpr float kDesignWidth = 480.0f;
    static constexpr float kDesignHeight = 320.0f;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
