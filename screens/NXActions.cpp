#include "screens/NXActions.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxCallFunc.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxSequence.h"
#include "game/ProgressStore.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXSceneNames.h"

namespace noxvale {

namespace {

// The exit action's target.
class ExitApplicationStep : public gx::GxNode {
public:
    static ExitApplicationStep* create() {
        auto* step = new ExitApplicationStep();
        step->init();
        step->autorelease();
        return step;
    }

    void execute() { gx::GxDirector::sharedDirector()->end(); }
};

}  // namespace

gx::GxAction* NXActions::createShowStorySceneAction() {
    return NXSceneManager<NXStoryLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createShowWelcomeSceneAction() {
    return NXSceneManager<NXWelcomeLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createShowDisplaySceneAction() {
    return NXSceneManager<NXDisplayLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createShowStagesSceneAction(unsigned world) {
    oruk::user& user = oruk::user::sharedUser();
    user.setWorld(static_cast<int>(world));
    user.setStage(0);
    gx::GxArray* steps = gx::GxArray::create();
    steps->addObject(createCallFuncAction([](gx::GxObject*) {}, nullptr));
    steps->addObject(NXSceneManager<NXStagesLayer>::replaceSceneAction());
    return gx::GxSequence::create(steps);
}

gx::GxAction* NXActions::createShowAboutSceneAction() {
    return NXSceneManager<NXSettingsLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createShowOptionsSceneAction() {
    return NXSceneManager<NXSettingsLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createShowCreditsSceneAction() {
    return NXSceneManager<NXCreditsLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createShowFinalSceneAction() {
    return NXSceneManager<NXFinalLayer>::replaceSceneAction();
}

gx::GxAction* NXActions::createExitApplicationAction() {
    return gx::GxCallFunc::create(ExitApplicationStep::create(),
                                  static_cast<gx::SEL_CallFunc>(&ExitApplicationStep::execute));
}

}  // namespace noxvale
