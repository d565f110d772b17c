// Level documents: any bytes read as a property list and built as a level in a world on a headless
// window (layers, sprites, bodies, joints, beziers, parallaxes, paths and boundaries), then stepped,
// walked, drawn and torn down. The example hero sheet is written beside the seeds' images when the
// target starts, so seeded sprites load their image.
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxPropertyList.h"
#include "engine/scene/GxLayer.h"
#include "levels/LVCustomSpriteMgr.h"
#include "levels/LVLayer.h"
#include "levels/LVParallaxNode.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"
#include "levels/LevelLoader.h"
#include "tools/levelkit/HeadlessLevelWindow.h"
#include "tools/levelkit/SheetWriter.h"

#include <box2d/box2d.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 4;

bool ready() {
    static levelkit::HeadlessLevelWindow window;
    static const bool opened = [] {
        if (!window.open(gx::GxSize(480, 320))) {
            return false;
        }
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("fuzz-level-sheet-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        std::ifstream description(std::string(GX_SOURCE_DIR) + "/tools/levelkit/examples/hero.sheet.json");
        std::string error;
        if (!levelkit::writeSheetDocument(nlohmann::json::parse(description), folder.string(), &error)) {
            return false;
        }
        gx::GxFileUtils::sharedFileUtils()->addSearchPath(folder.c_str());
        LVCustomSpriteMgr::sharedInstance()->setDefaultCustomSpriteClass(&LVSprite::spriteWithDictionary,
                                                                         &LVSprite::spriteWithDictionary);
        return true;
    }();
    return opened;
}

void play(LevelLoader* loader, b2World* world) {
    for (int frame = 0; frame < kFrames; ++frame) {
        world->Step(kFrame, 8, 3);
        if (LVLayer* layer = loader->mainLayer()) {
            gx::GxArray* sprites = layer->allSprites();
            sprites->retain();
            for (gx::GxObject* sprite : *sprites) {
                static_cast<LVSprite*>(sprite)->update(kFrame);
            }
            sprites->release();
        }
        for (gx::GxObject* parallax : *loader->allParallaxes()) {
            static_cast<LVParallaxNode*>(parallax)->tick(kFrame);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!ready()) {
        __builtin_trap();
    }
    gx::GxDictionary* document = gx::GxPropertyList::createDictionaryWithData(data, size);
    if (document == nullptr) {
        return 0;
    }
    {
        b2World world(b2Vec2(0.0f, -10.0f));
        gx::GxLayer* levelNode = gx::GxLayer::create();
        levelNode->retain();
        auto* loader = new LevelLoader();
        if (loader->loadLevelDictionary(document) && loader->addObjectsToWorld(&world, levelNode)) {
            loader->createGravity(&world);
            loader->createPhysicBoundaries(&world);
            play(loader, &world);
            levelNode->visit();
        }
        loader->release();
        gx::GxPoolManager::sharedPoolManager()->pop();
        // Everything the level built is gone with its loader: no body and no joint may outlive it.
        if (world.GetBodyCount() != 0 || world.GetJointCount() != 0) {
            std::abort();
        }
        levelNode->cleanup();
        levelNode->release();
        LVSettings::sharedInstance()->setWorld(nullptr);
    }
    document->release();
    gx::GxPoolManager::sharedPoolManager()->pop();
    // Every input starts from an empty file lookup cache, so a saved reproducer runs alone as it ran
    // here and names found by earlier inputs do not pile up (the game asks only for its own few names).
    gx::GxFileUtils::sharedFileUtils()->purgeCachedEntries();
    return 0;
}
