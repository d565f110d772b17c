/*
 * Launches the game in a fixed order: it takes the shared file utilities, retains the shared
 * director, asks the registered source for a GL view, then runs the scene made by the registered
 * factory. Both sources must be registered before applicationDidFinishLaunching, or launch returns
 * false. Moving to the background or foreground pauses or resumes the screen that holds the
 * running scene's first child. Background music is retained until it is replaced or the
 * application is destroyed.
 */
#include "game/Application.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxLog.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "game/NXAudioEventInstance.h"
#include "game/SceneServices.h"

namespace oruk {

application::application() = default;

// Only the music and the director were retained. File utilities and the GL view are dropped
// without a release.
application::~application() {
    gx::gxReleaseIfHeld(backgroundMusic_);
    backgroundMusic_ = nullptr;
    openGLView_ = nullptr;
    gx::gxReleaseIfHeld(director_);
    director_ = nullptr;
    fileUtils_ = nullptr;
}

application* application::sharedApplication() {
    // The cast yields null when the shared engine application is some other GxApplication.
    return dynamic_cast<application*>(gx::GxApplication::sharedApplication());
}

context* application::sharedContext() {
    application* shared = sharedApplication();
    return shared != nullptr ? &shared->getContext() : nullptr;
}

bool application::applicationDidFinishLaunching() {
    fileUtils_ = gx::GxFileUtils::sharedFileUtils();
    if (fileUtils_ == nullptr) {
        return false;
    }
    gx::gxReplaceRetained(director_, gx::GxDirector::sharedDirector());
    if (director_ == nullptr) {
        return false;
    }
    openGLView_ = openGLViewSource_ ? openGLViewSource_() : nullptr;
    if (openGLView_ == nullptr) {
        return false;
    }
    director_->setOpenGLView(openGLView_);
    // If this fails, the director is already retained and has its view. Launch still reports
    // false.
    gx::GxScene* firstScene = createFirstScene();
    if (firstScene == nullptr) {
        return false;
    }
    director_->runWithScene(firstScene);
    // The factory hands back one reference for the caller. It is given up here, once the director
    // runs the scene.
    firstScene->release();
    return true;
}

gx::GxScene* application::createFirstScene() {
    if (!firstSceneFactory_) {
        gx::GxLog("application: no first scene is registered; nothing to run");
        return nullptr;
    }
    return firstSceneFactory_();
}

void application::applicationDidEnterBackground() {
    setPausedOfRunningScene(true);
}

void application::applicationWillEnterForeground() {
    setPausedOfRunningScene(false);
}

void application::setPausedOfRunningScene(bool paused) {
    gx::GxScene* running = gx::GxDirector::sharedDirector()->getRunningScene();
    gx::GxArray* children = running != nullptr ? running->getChildren() : nullptr;
    if (children == nullptr || children->count() == 0) {
        return;
    }
    // Only the first child is consulted. A child that is not a GxNode arrives as null.
    auto* first = dynamic_cast<gx::GxNode*>(children->objectAtIndex(0));
    if (scene_services* scene = scene_services::enclosing(first)) {
        scene->setPaused(paused);
    }
}

void application::setBackgroundMusic(noxvale::NXAudioEventInstance* music) {
    // Returning early for the same instance keeps it from being released and then retained again.
    if (music == backgroundMusic_) {
        return;
    }
    gx::gxReplaceRetained(backgroundMusic_, music);
}

}  // namespace oruk
