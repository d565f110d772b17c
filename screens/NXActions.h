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
    static gx::GxAction* createShowCreditsSceneAction();
    static gx::GxAction* createShowFinalSceneAction();
    // Does nothing: the game never closes the application.
    static gx::GxAction* createExitApplicationAction();
};

}  // namespace noxvale
