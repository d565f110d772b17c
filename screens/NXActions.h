#pragma once

#include "screens/NXSceneChange.h"

namespace gx {
class GxAction;
}

namespace noxvale {

// The named scene changes the screens run, each with the bookkeeping that belongs to it. Every
// one returns an autoreleased action for the caller to run.
class NXActions {
public:
    static gx::GxAction* createShowStorySceneAction();
    // The loading screen, with or without its help, which then builds the next scene with the builder.
    static gx::GxAction* createShowLoadingSceneAction(bool showHelp, NXSceneBuilder builder);
    static gx::GxAction* createShowWelcomeSceneAction();
    static gx::GxAction* createShowDisplaySceneAction();
    // Stores the world and the stage 0 at once, before the change.
    static gx::GxAction* createShowStagesSceneAction(unsigned world);
    // The settings screen, with its about panel or with its options panel.
    static gx::GxAction* createShowAboutSceneAction();
    static gx::GxAction* createShowOptionsSceneAction();
    // A stage (id world × 100 + its number) through the loading screen, with the help only for the
    // game's first stage when asked. Stores the world and stage at once; a restart also starts the
    // stage afresh: the music stops at once, and the saved checkpoint, the play clock and the
    // collected items are cleared as the new stage is built.
    static gx::GxAction* createShowLevelSceneAction(int world, int stage, bool restart, bool withHelp);
    static gx::GxAction* createShowCreditsSceneAction();
    static gx::GxAction* createShowFinalSceneAction();
    // Ends the program: the director ends at the start of the next frame, which ends the frame
    // driver and with it the program's main loop.
    static gx::GxAction* createExitApplicationAction();
};

}  // namespace noxvale
