#include "screens/NXApplicationScene.h"

#include "engine/scene/GxCallFunc.h"
#include "game/NXApplicationContext.h"
#include "screens/NXActions.h"

void NXApplicationScene::onEnter() {
    gx::GxScene::onEnter();
    runAction(gx::GxCallFunc::create(this, static_cast<gx::SEL_CallFunc>(&NXApplicationScene::showFirstScene)));
}

void NXApplicationScene::showFirstScene() {
    noxvale::NXApplicationContext* context = noxvale::NXApplicationContext::sharedContext();
    const bool device = context != nullptr && context->isDevice();
    runAction(device ? noxvale::NXActions::createShowStorySceneAction()
                     : noxvale::NXActions::createShowDisplaySceneAction());
}
