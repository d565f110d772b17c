/*
 * Keeps the name-to-loader map a document reader consults. Registering takes one reference to a
 * loader; unregister and purge give it back. getGxNodeLoader looks a name up without taking a
 * reference. The destructor purges, so every reference the library took is released when the
 * library goes.
 */
#include "engine/ui/GxNodeLoaderLibrary.h"

#include "engine/ui/GxClassLoaders.h"
#include "engine/ui/GxControlLoaders.h"
#include "engine/ui/GxNodeLoader.h"

namespace gx::extension {

GxNodeLoaderLibrary::~GxNodeLoaderLibrary() { purge(true); }

GxNodeLoaderLibrary* GxNodeLoaderLibrary::library() {
    auto* library = new GxNodeLoaderLibrary();
    library->autorelease();
    return library;
}

void GxNodeLoaderLibrary::registerDefaultGxNodeLoaders() {
    // Names that are already present keep their loaders, so custom loaders registered earlier
    // survive this call.
    registerGxNodeLoader("GxNode", GxNodeLoader::loader());
    registerGxNodeLoader("GxLayer", GxLayerLoader::loader());
    registerGxNodeLoader("GxLayerColor", GxLayerColorLoader::loader());
    registerGxNodeLoader("GxLayerGradient", GxLayerGradientLoader::loader());
    registerGxNodeLoader("GxSprite", GxSpriteLoader::loader());
    registerGxNodeLoader("GxLabelBMFont", GxLabelBMFontLoader::loader());
    registerGxNodeLoader("GxLabelTTF", GxLabelTTFLoader::loader());
    registerGxNodeLoader("GxScale9Sprite", GxScale9SpriteLoader::loader());
    registerGxNodeLoader("GxScrollView", GxScrollViewLoader::loader());
    registerGxNodeLoader("GuiFile", GuiFileLoader::loader());
    registerGxNodeLoader("GxMenu", GxMenuLoader::loader());
    registerGxNodeLoader("GxMenuItemImage", GxMenuItemImageLoader::loader());
    registerGxNodeLoader("GxControlButton", GxControlButtonLoader::loader());
    registerGxNodeLoader("GxParticleSystemQuad", GxParticleSystemQuadLoader::loader());
}

void GxNodeLoaderLibrary::registerGxNodeLoader(const char* className, GxNodeLoader* loader) {
    if (className == nullptr || loader == nullptr) {
        return;
    }
    // Retains only when emplace inserted, so each stored loader carries exactly one library
    // reference, matched by a single release. A duplicate name leaves the passed loader untouched.
    if (loaders_.emplace(className, loader).second) {
        loader->retain();
    }
}

void GxNodeLoaderLibrary::unregisterGxNodeLoader(const char* className) {
    if (className == nullptr) {
        return;
    }
    const auto entry = loaders_.find(className);
    if (entry != loaders_.end()) {
        // The pointer is copied and the entry erased before release, because erase invalidates the
        // iterator and the release may destroy the loader.
        GxNodeLoader* loader = entry->second;
        loaders_.erase(entry);
        loader->release();
    }
}

GxNodeLoader* GxNodeLoaderLibrary::getGxNodeLoader(const char* className) const {
    if (className == nullptr) {
        return nullptr;
    }
    const auto entry = loaders_.find(className);
    return entry != loaders_.end() ? entry->second : nullptr;
}

void GxNodeLoaderLibrary::purge(bool /*releaseNodeLoaders*/) {
    std::map<std::string, GxNodeLoader*> forgotten;
    // Swapping first leaves loaders_ empty before any release runs, so nothing reached during a
    // release finds stale pointers in the map.
    forgotten.swap(loaders_);
    for (auto& entry : forgotten) {
        entry.second->release();
    }
}

}  // namespace gx::extension
