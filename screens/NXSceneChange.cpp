/*
 * Turns a scene builder into a scene change. replaceRunningScene builds the scene and installs it
 * at once. createReplaceSceneAction puts the same call in a sequence: a 0.1 s wait, then a
 * call-function step whose target is a hidden node holding a copy of the builder.
 */
#include "screens/NXSceneChange.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxLog.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/scene/GxCallFunc.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxNode.h"
#include "engine/scene/GxScene.h"
#include "engine/scene/GxSequence.h"

namespace noxvale {

namespace {

// The pause before a scene change, so the press's click is heard on the old screen.
constexpr float kSceneChangeDelaySeconds = 0.1f;

// The target of a scene change's call-function step: holds the builder for the step.
class SceneChangeStep : public gx::GxNode {
public:
    // The builder is copied into the node here, so the step does not depend on the caller's
    // builder after create returns.
    static SceneChangeStep* create(const NXSceneBuilder& builder) {
        auto* step = new SceneChangeStep();
        step->init();
        step->builder_ = builder;
        step->autorelease();
        return step;
    }

    // Works on a local copy, so the builder and what it captured stay alive for the whole call
    // even if this node is released while the scene changes.
    void execute() {
        const NXSceneBuilder builder = builder_;
        replaceRunningScene(builder);
    }

private:
    NXSceneBuilder builder_;
};

}  // namespace

// The builder runs before anything else is touched, so a null scene leaves the director, the clear
// colour and the caches as they were.
void replaceRunningScene(const NXSceneBuilder& builder) {
    gx::GxScene* scene = builder();
    if (scene == nullptr) {
        gx::GxLog("NXSceneManager: the next scene cannot be built; the screen stays");
        return;
    }
    gx::gxGL().ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    director->replaceScene(scene);
    // The cached data is purged only after replaceScene has been given the new scene.
    director->purgeCachedData();
}

gx::GxAction* createReplaceSceneAction(const NXSceneBuilder& builder) {
    gx::GxArray* steps = gx::GxArray::create();
    steps->addObject(gx::GxDelayTime::create(kSceneChangeDelaySeconds));
    steps->addObject(gx::GxCallFunc::create(SceneChangeStep::create(builder),
                                            static_cast<gx::SEL_CallFunc>(&SceneChangeStep::execute)));
    return gx::GxSequence::create(steps);
}

}  // namespace noxvale
