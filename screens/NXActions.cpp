/*
 * Builds the game's scene-change actions. Most wrap `NXSceneManager`'s replace action for one
 * layer type, some with a setup callback run on the new layer. The stage and level changes write
 * the chosen world and stage into the shared user record when the action is built, not when it
 * runs. The level change wraps the scene builder so that a restart's resets happen as the new
 * stage is built. The exit action ends the director through a small helper node.
 */
#include "screens/NXActions.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxCallFunc.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxSequence.h"
#include "game/Application.h"
#include "game/NXAudioNode.h"
#include "game/PlayContext.h"
#include "game/ProgressStore.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXLoadingSetup.h"
#include "screens/NXScene.h"
#include "screens/NXSceneNames.h"
#include "screens/NXScreenMusic.h"
#include "screens/NXSettingsLayer.h"

namespace noxvale {

namespace {

// The first stage of the first world, the only one whose loading screen shows the help.
constexpr int kFirstStageId = 101;

// The exit action's target.
class ExitApplicationStep : public gx::GxNode {
public:
    // Follows the engine's create pattern: `new`, then `init`, then `autorelease`, so the node
    // lives only while something retains it.
    static ExitApplicationStep* create() {
        auto* step = new ExitApplicationStep();
        step->init();
        step->autorelease();
        return step;
    }

    // The node exists only to be the call-func's target; this member is what its selector calls.
    void execute() { gx::GxDirector::sharedDirector()->end(); }
};

}  // namespace

gx::GxAction* NXActions::createShowStorySceneAction() {
    return NXSceneManager<NXStoryLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createShowLoadingSceneAction(bool showHelp, NXSceneBuilder builder) {
    // `showHelp` and `builder` are copied into the callback. The null check skips setup when no
    // loading layer is passed in.
    return NXSceneManager<NXLoadingSetup>::replaceSceneAction([showHelp, builder](NXLoadingSetup* loading) {
        if (loading != nullptr) {
            loading->setHelpShown(showHelp);
            loading->setSceneBuilder(builder);
        }
    });
}

gx::GxAction* NXActions::createShowWelcomeSceneAction() {
    return NXSceneManager<NXWelcomeLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createShowDisplaySceneAction() {
    return NXSceneManager<NXDisplayLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createShowStagesSceneAction(unsigned world) {
    oruk::user& user = oruk::user::sharedUser();
    // The `unsigned` world is cast to `int` for the user record.
    user.setWorld(static_cast<int>(world));
    user.setStage(0);
    gx::GxArray* steps = gx::GxArray::create();
    // A call-func that does nothing comes first in the sequence, so the scene replacement runs as
    // the sequence's second step.
    steps->addObject(createCallFuncAction([](gx::GxObject*) {}, nullptr));
    steps->addObject(NXSceneManager<NXStagesLayer>::replaceSceneAction());
    return gx::GxSequence::create(steps);
}

gx::GxAction* NXActions::createShowAboutSceneAction() {
    return NXSceneManager<NXSettingsLayer>::replaceSceneAction([](NXSettingsLayer* settings) {
        if (settings != nullptr) {
            // `false` selects the about panel, and `true` (below) the options panel.
            settings->setMode(false);
        }
    });
}

gx::GxAction* NXActions::createShowOptionsSceneAction() {
    return NXSceneManager<NXSettingsLayer>::replaceSceneAction([](NXSettingsLayer* settings) {
        if (settings != nullptr) {
            settings->setMode(true);
        }
    });
}

gx::GxAction* NXActions::createShowLevelSceneAction(int world, int stage, bool restart, bool withHelp) {
    oruk::user& user = oruk::user::sharedUser();
    user.setWorld(world);
    user.setStage(stage);
    // By default the builder makes the level layer's scene; a restart wraps it below.
    NXSceneBuilder builder = NXSceneManager<NXLevelLayer>::sceneBuilder();
    if (restart) {
        // `dynamic_cast` gives null when the running scene is not an `NXScene`, and the music is
        // then left as it is.
        auto* scene = dynamic_cast<NXScene*>(gx::GxDirector::sharedDirector()->getRunningScene());
        if (scene != nullptr && scene->getAudioNode() != nullptr) {
            // Playing the `none` entry silences the current music at once, before the loading
            // screen appears.
            scene->getAudioNode()->playBackgroundMusic(static_cast<unsigned>(NXScreenMusic::none));
        }
        // The stage on screen plays on until its scene goes, and its clock, items and checkpoints
        // are its own until then: the play starts afresh only as the new stage is built.
        builder = [builder] {
            // The `builder` captured here is a copy of the original taken before the assignment,
            // so the wrapper calls the level builder and not itself.
            oruk::user::sharedUser().resetCheckpoint();
            if (oruk::context* play = oruk::application::sharedContext()) {
                play->resetClock();
                play->moleculeNames.clear();
                play->atomNames.clear();
            }
            return builder();
        };
    }
    // The help shows only when it is asked for and the stage is 101. For example, stage 101 with
    // `withHelp` shows it, and stage 102 does not.
    return createShowLoadingSceneAction(withHelp && stage == kFirstStageId, builder);
}

gx::GxAction* NXActions::createShowCreditsSceneAction() {
    return NXSceneManager<NXCreditsLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createShowFinalSceneAction() {
    return NXSceneManager<NXFinalLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createExitApplicationAction() {
    // When the action runs, `GxCallFunc` calls `execute` on the helper node.
    return gx::GxCallFunc::create(ExitApplicationStep::create(),
                                  static_cast<gx::SEL_CallFunc>(&ExitApplicationStep::execute));
}

}  // namespace noxvale
