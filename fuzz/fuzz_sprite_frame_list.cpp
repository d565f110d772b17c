// Sprite-frame lists: any bytes as a frame-list file read by the engine's frame cache (in any of its
// four formats, the texture named by the list's metadata or taken from beside the list), then every
// frame the list names, and each alias, shown on a sprite and drawn.
#include "engine/content/GxSprite.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxSpriteFrameCache.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxPropertyList.h"
#include "engine/core/GxString.h"
#include "fuzz/ContentFolder.h"
#include "fuzz/HeadlessEngine.h"

#include <cstddef>
#include <cstdint>

namespace {

// A list may name any number of frames; these many show how they read.
constexpr int kMostFrames = 16;

const ContentFolder& folder() {
    static const ContentFolder made("fuzz-frame-list");
    return made;
}

bool ready() {
    static const bool made = headlessEngineReady() && folder().writeImages();
    return made;
}

// The first frame found makes the sprite; later ones are shown on it.
void show(gx::GxSprite*& sprite, gx::GxSpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    if (sprite == nullptr) {
        sprite = gx::GxSprite::createWithSpriteFrame(frame);
    } else {
        sprite->setDisplayFrame(frame);
    }
    if (sprite != nullptr) {
        sprite->visit();
    }
}

void showFrames(gx::GxDictionary* frames) {
    gx::GxSpriteFrameCache* cache = gx::GxSpriteFrameCache::sharedSpriteFrameCache();
    gx::GxSprite* sprite = nullptr;
    int shown = 0;
    for (gx::GxDictElement* entry = frames->getFirstElement(); entry != nullptr && shown < kMostFrames;
         entry = entry->getNext(), ++shown) {
        show(sprite, cache->spriteFrameByName(entry->getStrKeyString().c_str()));
        auto* frame = dynamic_cast<gx::GxDictionary*>(entry->getObject());
        auto* aliases = frame != nullptr ? dynamic_cast<gx::GxArray*>(frame->objectForKey("aliases")) : nullptr;
        for (std::uint32_t index = 0; aliases != nullptr && index < aliases->count(); ++index) {
            if (auto* alias = dynamic_cast<gx::GxString*>(aliases->objectAtIndex(index))) {
                show(sprite, cache->spriteFrameByName(alias->getCString()));
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!ready()) {
        __builtin_trap();
    }
    const std::string list = folder().writeInput(data, size);
    gx::GxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(list.c_str());
    if (gx::GxDictionary* document = gx::GxPropertyList::createDictionaryWithData(data, size)) {
        if (auto* frames = dynamic_cast<gx::GxDictionary*>(document->objectForKey("frames"))) {
            showFrames(frames);
        }
        document->release();
    }
    gx::GxPoolManager::sharedPoolManager()->pop();
    // Every input starts from empty caches, so a saved reproducer runs alone as it ran here.
    gx::GxSpriteFrameCache::purgeSharedSpriteFrameCache();
    gx::GxTextureCache::purgeSharedTextureCache();
    gx::GxFileUtils::sharedFileUtils()->purgeCachedEntries();
    return 0;
}
