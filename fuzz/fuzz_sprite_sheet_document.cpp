// Sprite-sheet documents: any bytes as a ".sheet" file read by the level subsystem's scene node, then
// what levels take from one: each sprite's information builds a level sprite (frame, body and fixtures)
// in a world, and each animation plays on a sprite to its end and restores the sprite's first look.
// The process-wide document cache keeps every document it ever reads, so each input is read by a scene
// node of its own, whose dictionaries go to the sprite as the cache would give them. The example hero
// sheet's image, which the seeds name, is written beside the input when the target starts.
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxPropertyList.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxLayer.h"
#include "fuzz/TemporaryFolder.h"
#include "levels/LVAnimationNode.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"
#include "levels/STSceneNode.h"
#include "tools/levelkit/HeadlessLevelWindow.h"
#include "tools/levelkit/SheetWriter.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Long enough steps that each one moves an animation on by a frame or more.
constexpr float kAnimationStep = 0.25f;
constexpr int kSteps = 6;
// A document may name any number of sprites and animations; these many of each show how they read.
constexpr unsigned kMostSprites = 8;
constexpr unsigned kMostAnimations = 4;

const TemporaryFolder& folder() {
    static const TemporaryFolder made("fuzz-sheet");
    return made;
}

const std::string& inputPath() {
    static const std::string path = folder().file("input.sheet");
    return path;
}

bool ready() {
    static levelkit::HeadlessLevelWindow window;
    static const bool opened = [] {
        if (!window.open(gx::GxSize(480, 320))) {
            return false;
        }
        std::ifstream description(std::string(GX_SOURCE_DIR) + "/tools/levelkit/examples/hero.sheet.json");
        std::string error;
        if (!levelkit::writeSheetDocument(nlohmann::json::parse(description), folder().path(), &error)) {
            return false;
        }
        gx::GxFileUtils::sharedFileUtils()->addSearchPath(folder().path().c_str());
        return true;
    }();
    return opened;
}

gx::GxDictionary* dictionaryAt(gx::GxArray* array, std::uint32_t index) {
    return dynamic_cast<gx::GxDictionary*>(array->objectAtIndex(index));
}

void setText(gx::GxDictionary* node, const char* key, const std::string& text) {
    node->setObject(gx::GxString::create(text), key);
}

void setIfPresent(gx::GxDictionary* node, const char* key, gx::GxObject* value) {
    if (value != nullptr) {
        node->setObject(value, key);
    }
}

// A level sprite of the sheet's image whose look and physics are the sprite information's, read by the
// same code that reads them when a level sprite takes them from its sheet.
LVSprite* spriteOfInformation(gx::GxDictionary* information, const std::string& sheetImage, const std::string& name) {
    gx::GxDictionary* node = gx::GxDictionary::create();
    setText(node, "NodeType", "LVSprite");
    setText(node, "UniqueName", name);
    setText(node, "SheetImage", sheetImage);
    setText(node, "IsSTSprite", "true");
    setIfPresent(node, "TextureProperties", lvvalues::dictionary(information, "TextureProperties"));
    setIfPresent(node, "PhysicProperties", lvvalues::dictionary(information, "PhysicProperties"));
    return LVSprite::spriteWithDictionary(node);
}

void buildSprites(STSceneNode* sceneNode, gx::GxArray* sheets, gx::GxLayer* layer) {
    unsigned built = 0;
    for (std::uint32_t index = 0; index < sheets->count() && built < kMostSprites; ++index) {
        const std::string sheetName = lvvalues::text(dictionaryAt(sheets, index), "SheetName");
        gx::GxDictionary* sheet = sceneNode->sheetNamed(sheetName);
        gx::GxDictionary* sprites = lvvalues::dictionary(sheet, "Sheet_Sprites_Info");
        if (sprites == nullptr) {
            continue;
        }
        for (gx::GxDictElement* entry = sprites->getFirstElement(); entry != nullptr && built < kMostSprites;
             entry = entry->getNext(), ++built) {
            const std::string spriteName = entry->getStrKeyString();
            gx::GxDictionary* information = sceneNode->infoForSpriteNamed(spriteName, sheetName);
            if (LVSprite* sprite = spriteOfInformation(information, lvvalues::text(sheet, "SheetImage"), spriteName)) {
                layer->addChild(sprite);
            }
        }
    }
}

// The animation takes over a sprite of the hero image as a level sprite's animation does: the sprite
// draws from the animation's sheet image while it plays.
void playAnimation(gx::GxDictionary* animation, gx::GxLayer* layer) {
    gx::GxDictionary* information = gx::GxDictionary::create();
    LVSprite* sprite = spriteOfInformation(information, "hero.png", "animated");
    if (sprite == nullptr) {
        return;
    }
    layer->addChild(sprite);
    const std::string image = LVSettings::sharedInstance()->imagePathWithFilename(lvvalues::text(animation, "SheetImage"));
    auto* playing = new LVAnimationNode(animation, sprite, inputPath());
    gx::GxTexture2D* texture = gx::GxTextureCache::sharedTextureCache()->addImage(image.c_str());
    if (texture != nullptr && texture != sprite->getTexture()) {
        playing->setOldTexture(sprite->getTexture());
        sprite->setTexture(texture);
    }
    playing->restart();
    playing->play();
    for (int step = 0; step < kSteps; ++step) {
        playing->update(kAnimationStep);
        sprite->visit();
    }
    playing->setFrame(static_cast<int>(playing->frameCount()) - 1);
    playing->restoreOriginalFrame();
    playing->detachSprite();
    playing->release();
}

void playAnimations(STSceneNode* sceneNode, gx::GxArray* animations, gx::GxLayer* layer) {
    for (std::uint32_t index = 0; index < animations->count() && index < kMostAnimations; ++index) {
        const std::string name = lvvalues::text(dictionaryAt(animations, index), "UniqueName");
        if (gx::GxDictionary* animation = sceneNode->animationNamed(name)) {
            playAnimation(animation, layer);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!ready()) {
        __builtin_trap();
    }
    std::ofstream(inputPath(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                          static_cast<std::streamsize>(size));
    STSceneNode* sceneNode = STSceneNode::create(inputPath());
    gx::GxDictionary* document = gx::GxPropertyList::createDictionaryWithData(data, size);
    if (sceneNode != nullptr && document != nullptr) {
        b2World world(b2Vec2(0.0f, -10.0f));
        LVSettings::sharedInstance()->setWorld(&world);
        gx::GxLayer* layer = gx::GxLayer::create();
        layer->retain();
        if (gx::GxArray* sheets = lvvalues::array(document, "SHEETS_INFO")) {
            buildSprites(sceneNode, sheets, layer);
        }
        world.Step(kFrame, 8, 3);
        if (gx::GxArray* animations = lvvalues::array(document, "ST_ANIMATIONS_LIST")) {
            playAnimations(sceneNode, animations, layer);
        }
        layer->visit();
        layer->cleanup();
        layer->removeAllChildrenWithCleanup(true);
        layer->release();
        gx::GxPoolManager::sharedPoolManager()->pop();
        // Every sprite is gone with the layer: no body may outlive it.
        if (world.GetBodyCount() != 0) {
            std::abort();
        }
        LVSettings::sharedInstance()->setWorld(nullptr);
    }
    if (document != nullptr) {
        document->release();
    }
    gx::GxPoolManager::sharedPoolManager()->pop();
    // Every input starts from empty caches, so a saved reproducer runs alone as it ran here.
    gx::GxTextureCache::sharedTextureCache()->removeUnusedTextures();
    gx::GxFileUtils::sharedFileUtils()->purgeCachedEntries();
    return 0;
}
