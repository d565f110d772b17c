#pragma once

namespace gx {
class GxAction;
}

namespace noxvale {

// The named scene changes the screens run, each with the bookkeeping that belongs to it. Every
// one returns an autoreleased action for the caller to run.
class NXActions {
public:
    static gx::GxAction* createShowStorySceneAction();
    static gx::GxAction* createShowWelcomeSceneAction();
    static gx::GxAction* createShowDisplaySceneAction();
    // Stores the world and the stage 0 at once, before the change.
    static gx::GxAction* createShowStagesSceneAction(unsigned world);
    // The settings screen, with its about panel or with its options panel.
    static gx::GxAction* createShowAboutSceneAction();
    static gx::GxAction* createShowOptionsSceneAction();
    static gx::GxAction* createShowCreditsSceneAction();
    static gx::GxAction* createShowFinalSceneAction();
    // Ends the program: the director ends at the start of the next frame, which ends the frame
    // driver and with it the program's main loop.
    static gx::GxAction* createExitApplicationAction();
};

}  // namespace noxvale
