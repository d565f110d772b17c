#include "screens/NXScene.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxResourceFailure.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxLayer.h"
#include "engine/ui/GuiReader.h"
#include "engine/ui/GxNodeLoaderLibrary.h"
#include "game/NXApplicationContext.h"
#include "game/ProgressStore.h"
#include "screens/NXNodeBase.h"
#include "screens/NXSceneLoaders.h"

#include <stdexcept>
#include <vector>

namespace noxvale {

namespace {

constexpr const char* kDocumentPrefix = "UI/scene_";
constexpr const char* kDocumentSuffix = ".gui";

// A scenes file without what a screen needs is damaged: nothing of the screen can be shown.
void reportDamagedScenesFile(const std::string& problem) {
    NXApplicationContext* context = NXApplicationContext::sharedContext();
    const std::string file = context != nullptr ? context->scenesFile() : NXApplicationContext::kDefaultScenesFile;
    gx::GxLog("NXScene: the scenes file %s %s", file.c_str(), problem.c_str());
    gx::reportResourceFailure({file, problem});
}

// The scene's entry of the scenes dictionary of the current language; null (logged and told) without one.
gx::GxDictionary* sceneEntry(const std::string& name) {
    NXApplicationContext* context = NXApplicationContext::sharedContext();
    gx::GxDictionary* root = context != nullptr ? context->scenesDictionary() : nullptr;
    auto* scenes = root != nullptr ? dynamic_cast<gx::GxDictionary*>(root->objectForKey("scenes")) : nullptr;
    if (scenes == nullptr) {
        reportDamagedScenesFile("has no \"scenes\" dictionary: no scene \"" + name + "\"");
        return nullptr;
    }
    auto* entry = dynamic_cast<gx::GxDictionary*>(scenes->objectForKey(name));
    if (entry == nullptr) {
        reportDamagedScenesFile("has no scene \"" + name + "\"");
    }
    return entry;
}

// Every document node of the tree, the root first, depth first.
void collectDocumentNodes(gx::GxNode* node, std::vector<NXNodeBase*>& documentNodes) {
    if (auto* documentNode = dynamic_cast<NXNodeBase*>(node)) {
        documentNodes.push_back(documentNode);
    }
    gx::GxArray* children = node->getChildren();
    const unsigned count = children != nullptr ? children->count() : 0;
    for (unsigned index = 0; index < count; ++index) {
        auto* child = static_cast<gx::GxNode*>(children->objectAtIndex(index));
        if (child == nullptr) {
            break;
        }
        collectDocumentNodes(child, documentNodes);
    }
}

// Releases the object when the scope ends, however it ends.
class ReleasedAtEnd {
public:
    explicit ReleasedAtEnd(gx::GxObject* object) : object_(object) {}
    ~ReleasedAtEnd() { object_->release(); }
    ReleasedAtEnd(const ReleasedAtEnd&) = delete;
    ReleasedAtEnd& operator=(const ReleasedAtEnd&) = delete;

private:
    gx::GxObject* object_;
};

// An autorelease pool of its own for the scope: what a read makes and drops goes with it, however
// the read ends.
class PoolScope {
public:
    PoolScope() { gx::GxPoolManager::sharedPoolManager()->push(); }
    ~PoolScope() { gx::GxPoolManager::sharedPoolManager()->pop(); }
    PoolScope(const PoolScope&) = delete;
    PoolScope& operator=(const PoolScope&) = delete;
};

// Reads the document inside the caller's pool; the root layer, retained, or null.
gx::GxLayer* readRootLayer(gx::extension::GxNodeLoaderLibrary* library, const std::string& path) {
    auto* reader = new gx::extension::GuiReader(library);
    ReleasedAtEnd readerAtEnd(reader);
    gx::GxLayer* layer = nullptr;
    try {
        gx::GxNode* root =
            reader->readNodeGraphFromFile(path.c_str(), nullptr, gx::GxDirector::sharedDirector()->getWinSize());
        auto* documentRoot = dynamic_cast<NXNodeBase*>(root);
        layer = documentRoot != nullptr ? dynamic_cast<gx::GxLayer*>(documentRoot) : nullptr;
        if (layer == nullptr) {
            // The reader has told when the file itself is at fault.
            gx::GxLog("NXScene: \"%s\" gave no game layer at its root", path.c_str());
        }
    } catch (const std::logic_error& error) {
        // A broken document (a button selector the game does not have) fails its scene only.
        gx::GxLog("NXScene: \"%s\" cannot be read: %s", path.c_str(), error.what());
    }
    if (layer == nullptr) {
        return nullptr;
    }
    std::vector<NXNodeBase*> documentNodes;
    collectDocumentNodes(layer, documentNodes);
    for (NXNodeBase* documentNode : documentNodes) {
        oruk::user::sharedUser().visit(*documentNode);
    }
    // The reader's pool is popped before the layer joins its scene.
    layer->retain();
    return layer;
}

}  // namespace

gx::GxLayer* createSceneLayer(const std::string& name) {
    gx::GxDictionary* entry = sceneEntry(name);
    if (entry == nullptr) {
        return nullptr;
    }
    auto* messages = dynamic_cast<gx::GxDictionary*>(entry->objectForKey("messages"));
    if (messages == nullptr) {
        reportDamagedScenesFile("has no \"messages\" for scene \"" + name + "\"");
        return nullptr;
    }
    const std::string path = kDocumentPrefix + entry->valueForKey("filename")->getString() + kDocumentSuffix;

    gx::extension::GxNodeLoaderLibrary* library = createSceneLoaderLibrary(messages);
    ReleasedAtEnd libraryAtEnd(library);
    PoolScope pool;
    return readRootLayer(library, path);
}

}  // namespace noxvale
