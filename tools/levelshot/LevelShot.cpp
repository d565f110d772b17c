#include "tools/levelshot/LevelShot.h"

#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxLayer.h"
#include "engine/scene/GxScene.h"
#include "levels/LVCustomSpriteMgr.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"
#include "levels/LevelLoader.h"
#include "platform/linux/PngWriter.h"
#include "tools/levelkit/HeadlessLevelWindow.h"

#include <box2d/box2d.h>

#include <filesystem>

namespace levelshot {

bool drawLevel(const std::string& levelPath, const gx::GxSize& windowSize, const std::string& pngPath,
               std::string* error) {
    levelkit::HeadlessLevelWindow window;
    if (!window.open(windowSize)) {
        *error = "no headless GL surface";
        return false;
    }
    const std::string absolute = std::filesystem::absolute(levelPath).string();
    gx::GxFileUtils* files = gx::GxFileUtils::sharedFileUtils();
    files->addSearchPath(std::filesystem::path(absolute).parent_path().c_str());
    // A level at a bundle's root finds its art in the bundle's 1x folder, as the game's first
    // resolution class does.
    files->setSearchResolutionsOrder({"sd"});
    LVCustomSpriteMgr::sharedInstance()->setDefaultCustomSpriteClass(&LVSprite::spriteWithDictionary,
                                                                     &LVSprite::spriteWithDictionary);
    b2World world(b2Vec2(0.0f, 0.0f));
    auto* loader = new LevelLoader(absolute);
    bool drawn = loader->isLoaded();
    if (drawn) {
        gx::GxScene* scene = gx::GxScene::create();
        gx::GxLayer* levelNode = gx::GxLayer::create();
        scene->addChild(levelNode);
        loader->addObjectsToWorld(&world, levelNode);
        loader->createGravity(&world);
        loader->createPhysicBoundaries(&world);
        window.director()->runWithScene(scene);
        window.tick();
        const gx::platform::HeadlessGLContext& context = window.surface()->context();
        drawn = gx::platform::writePngFromBottomUpRows(pngPath, context.width(), context.height(),
                                                       context.readPixels());
        if (!drawn) {
            *error = "cannot write " + pngPath;
        }
    } else {
        *error = "cannot load the level document " + levelPath;
    }
    // The level goes before the world it built its bodies in.
    loader->release();
    gx::GxPoolManager::sharedPoolManager()->pop();
    window.close();
    LVSettings::sharedInstance()->setWorld(nullptr);
    return drawn;
}

}  // namespace levelshot
