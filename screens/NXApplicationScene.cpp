#include "screens/NXApplicationScene.h"

#include "engine/scene/GxCallFunc.h"
#include "game/Application.h"
#include "game/NXApplicationContext.h"
#include "screens/NXActions.h"

void NXApplicationScene::registerAsFirstScene(oruk::application& application) {
    application.setFirstSceneFactory([] { return createFirstScene(); });
}

NXApplicationScene* NXApplicationScene::createFirstScene() {
    auto* scene = new NXApplicationScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    return scene;
}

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
