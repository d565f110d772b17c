#include "engine/scene/GxScene.h"

#include "engine/scene/GxDirector.h"

namespace gx {

GxScene::GxScene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(GxPoint(0.5f, 0.5f));
}

GxScene::~GxScene() = default;

GxScene* GxScene::create() {
    GxScene* scene = new GxScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

bool GxScene::init() {
    setContentSize(GxDirector::sharedDirector()->getWinSize());
    return true;
}

}  // namespace gx
