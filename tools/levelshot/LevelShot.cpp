/*
 * Renders one level document into a PNG file without a visible window. drawLevel opens a headless
 * surface, adds the level's folder to the file search paths, and loads the document with
 * LevelLoader. It refuses the picture when a sprite or batch image of the document's layers fails
 * to load, since the loader would leave that node out silently. Otherwise it builds the level into
 * a scene, ticks the window once and writes the pixels read back from the surface.
 */
#include "tools/levelshot/LevelShot.h"

#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxLayer.h"
#include "engine/scene/GxScene.h"
#include "levels/LVCustomSpriteMgr.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"
#include "levels/LevelLoader.h"
#include "tools/common/Excerpt.h"
#include "tools/common/PngFile.h"
#include "tools/levelkit/HeadlessLevelWindow.h"

#include <box2d/box2d.h>

#include <filesystem>

namespace levelshot {

namespace {

bool imageLoads(const std::string& image) {
    const std::string path = LVSettings::sharedInstance()->imagePathWithFilename(image);
    // An empty image name counts as not loading, so a sprite or batch with no SheetImage is
    // reported; any other name is resolved through LVSettings and added to the shared texture
    // cache.
    return !image.empty() && gx::GxTextureCache::sharedTextureCache()->addImage(path.c_str()) != nullptr;
}

// The loader leaves out a sprite or batch whose image does not load, and the picture would look
// complete without it. The walk follows what the loader builds: in a layer its sprites, batches and
// layers; a batch's sprites draw from the batch's image. Fills `problem` for the first such node.
bool layerImagesLoad(gx::GxArray* children, std::string* problem) {
    for (gx::GxObject* element : *children) {
        auto* node = dynamic_cast<gx::GxDictionary*>(element);
        const std::string type = lvvalues::text(node, "NodeType");
        // Sprites and batches are judged by their own image; a batch's children are not walked,
        // since they draw from its image.
        if (type == "LVSprite" || type == "LVBatch") {
            const std::string image = lvvalues::text(node, "SheetImage");
            if (!imageLoads(image)) {
                *problem = (type == "LVSprite" ? "sprite " : "batch ") +
                           tools::quoted(lvvalues::text(node, "UniqueName")) + " names the image " +
                           tools::quoted(image) + ", which cannot be loaded";
                return false;
            }
        } else if (type == "LVLayer") {
            gx::GxArray* layerChildren = lvvalues::array(node, "Children");
            if (layerChildren != nullptr && !layerImagesLoad(layerChildren, problem)) {
                return false;
            }
        }
    }
    return true;
}

bool levelImagesLoad(gx::GxDictionary* document, std::string* problem) {
    gx::GxArray* nodes = lvvalues::array(document, "NODES_INFO");
    if (nodes == nullptr) {
        return true;
    }
    for (gx::GxObject* element : *nodes) {
        auto* node = dynamic_cast<gx::GxDictionary*>(element);
        gx::GxArray* children = lvvalues::array(node, "Children");
        // Only layers at the top of NODES_INFO are walked, following what the loader builds.
        if (lvvalues::text(node, "NodeType") == "LVLayer" && children != nullptr && !layerImagesLoad(children, problem)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool drawLevel(const std::string& levelPath, const gx::GxSize& windowSize, const std::string& pngPath,
               std::string* error) {
    levelkit::HeadlessLevelWindow window;
    if (!window.open(windowSize)) {
        *error = "no headless GL surface";
        return false;
    }
    // The absolute path serves both as the document to load and, through its folder, as a search
    // path for its art.
    const std::string absolute = std::filesystem::absolute(levelPath).string();
    gx::GxFileUtils* files = gx::GxFileUtils::sharedFileUtils();
    files->addSearchPath(std::filesystem::path(absolute).parent_path().c_str());
    // A level at a bundle's root finds its art in the bundle's 1x folder, as the game's first
    // resolution class does.
    files->setSearchResolutionsOrder({"sd"});
    LVCustomSpriteMgr::sharedInstance()->setDefaultCustomSpriteClass(&LVSprite::spriteWithDictionary,
                                                                     &LVSprite::spriteWithDictionary);
    b2World world(b2Vec2(0.0f, 0.0f));
    auto* loader = new LevelLoader();
    gx::GxDictionary* document = gx::GxDictionary::createWithContentsOfFile(absolute.c_str());
    bool drawn = loader->loadLevelDictionary(document);
    std::string problem;
    // The image check reads the same document, so it runs only after the loader accepted it.
    if (!drawn) {
        *error = tools::pathExcerpt(levelPath) + ": cannot load the level document";
    } else if (!levelImagesLoad(document, &problem)) {
        *error = tools::pathExcerpt(levelPath) + ": " + problem;
        drawn = false;
    } else {
        gx::GxScene* scene = gx::GxScene::create();
        gx::GxLayer* levelNode = gx::GxLayer::create();
        scene->addChild(levelNode);
        loader->addObjectsToWorld(&world, levelNode);
        loader->createGravity(&world);
        loader->createPhysicBoundaries(&world);
        window.director()->runWithScene(scene);
        // One tick draws the scene once before its pixels are read back; GL returns them bottom
        // row first, hence BottomFirst.
        window.tick();
        const gx::platform::HeadlessGLContext& context = window.surface()->context();
        drawn = tools::writePngFile(pngPath, context.width(), context.height(), context.readPixels(),
                                    tools::RowOrder::BottomFirst, error);
    }
    // The level goes before the world it built its bodies in.
    loader->release();
    gx::GxPoolManager::sharedPoolManager()->pop();
    window.close();
    // world is a local of this call, so the settings must not keep pointing at it after the
    // return.
    LVSettings::sharedInstance()->setWorld(nullptr);
    return drawn;
}

}  // namespace levelshot
