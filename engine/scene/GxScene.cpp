/*
 * Sets up a root node sized to the director's window, with its anchor centred and ignored for
 * positioning.
 */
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
    return gxAutoreleaseIfInitialized(scene, scene->init());
}

bool GxScene::init() {
    setContentSize(GxDirector::sharedDirector()->getWinSize());
    return true;
}

}  // namespace gx
