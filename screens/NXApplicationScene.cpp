/*
 * Provides the scene the application starts with. `createFirstScene` first checks the scenes file
 * and refuses to build the scene when that file failed to load. Once the scene is on stage,
 * `onEnter` schedules `showFirstScene`, which replaces the scene with the story screen or the
 * display-quality screen.
 */
#include "screens/NXApplicationScene.h"

#include "engine/core/GxLog.h"
#include "engine/core/GxResourceFailure.h"
#include "engine/scene/GxCallFunc.h"
#include "game/Application.h"
#include "game/NXApplicationContext.h"
#include "screens/NXActions.h"

void NXApplicationScene::registerAsFirstScene(oruk::application& application) {
    // The factory defers creation until the application asks for the first scene, so the
    // scenes-file check runs at that point.
    application.setFirstSceneFactory([] { return createFirstScene(); });
}

NXApplicationScene* NXApplicationScene::createFirstScene() {
    // Every screen takes its document and texts from the scenes file: without it nothing can be shown.
    noxvale::NXApplicationContext* context = noxvale::NXApplicationContext::sharedContext();
    // Without a context a default-constructed failure is used, and the check below then goes on to
    // build the scene.
    const gx::ResourceFailure scenesFailure =
        context != nullptr ? context->scenesFileFailure() : gx::ResourceFailure{};
    if (!scenesFailure.problem.empty()) {
        gx::GxLog("NXApplicationScene: the scenes file %s %s", scenesFailure.file.c_str(),
                  scenesFailure.problem.c_str());
        gx::reportResourceFailure(scenesFailure);
        return nullptr;
    }
    auto* scene = new NXApplicationScene();
    // A failed `init` drops the only reference, so no half-made scene is returned.
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    return scene;
}

void NXApplicationScene::onEnter() {
    gx::GxScene::onEnter();
    // The switch is run through an action instead of being called directly, so the scene
    // replacement does not happen inside `onEnter` itself.
    runAction(gx::GxCallFunc::create(this, static_cast<gx::SEL_CallFunc>(&NXApplicationScene::showFirstScene)));
}

void NXApplicationScene::showFirstScene() {
    noxvale::NXApplicationContext* context = noxvale::NXApplicationContext::sharedContext();
    // A missing context counts as no device, which leads to the display-quality screen.
    const bool device = context != nullptr && context->isDevice();
    runAction(device ? noxvale::NXActions::createShowStorySceneAction()
                     : noxvale::NXActions::createShowDisplaySceneAction());
}
