// Animation lists: any bytes as an animation-list file read by the engine's animation cache (formats 1
// and 2; the frame lists it names are read into the frame cache first), then every animation the list
// names played frame by frame on a sprite and drawn. A frame list of the sheet's four quarters
// ("frames.plist", frames "a" to "d"), which the seeds name, is written beside the input when the
// target starts.
#include "engine/content/GxAnimation.h"
#include "engine/content/GxAnimationCache.h"
#include "engine/content/GxSprite.h"
#include "engine/content/GxSpriteFrameCache.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxPropertyList.h"
#include "fuzz/ContentFolder.h"
#include "fuzz/HeadlessEngine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>

namespace {

// A list may name any number of animations and frames; these many show how they read.
constexpr int kMostAnimations = 8;
constexpr std::uint32_t kMostFrames = 16;

constexpr const char* kFrameList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>frames</key><dict>"
    "<key>a</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
    "<key>b</key><dict><key>frame</key><string>{{4,0},{4,4}}</string></dict>"
    "<key>c</key><dict><key>frame</key><string>{{0,4},{4,4}}</string></dict>"
    "<key>d</key><dict><key>frame</key><string>{{4,4},{4,4}}</string></dict>"
    "</dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
    "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>\n";

const ContentFolder& folder() {
    static const ContentFolder made("fuzz-animation-list");
    return made;
}

bool ready() {
    static const bool made = [] {
        if (!headlessEngineReady() || !folder().writeImages()) {
            return false;
        }
        std::ofstream(folder().file("frames.plist")) << kFrameList;
        return true;
    }();
    return made;
}

void play(const std::string& name) {
    gx::GxAnimation* animation = gx::GxAnimationCache::sharedAnimationCache()->animationByName(name.c_str());
    if (animation == nullptr) {
        return;
    }
    animation->getDuration();
    gx::GxSprite* sprite = gx::GxSprite::create();
    const std::uint32_t frames = std::min(animation->getFrames()->count(), kMostFrames);
    for (std::uint32_t index = 0; index < frames; ++index) {
        sprite->setDisplayFrameWithAnimationName(name.c_str(), index);
        sprite->visit();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!ready()) {
        __builtin_trap();
    }
    const std::string list = folder().writeInput(data, size);
    gx::GxAnimationCache::sharedAnimationCache()->addAnimationsWithFile(list.c_str());
    if (gx::GxDictionary* document = gx::GxPropertyList::createDictionaryWithData(data, size)) {
        if (auto* animations = dynamic_cast<gx::GxDictionary*>(document->objectForKey("animations"))) {
            int played = 0;
            for (gx::GxDictElement* entry = animations->getFirstElement(); entry != nullptr && played < kMostAnimations;
                 entry = entry->getNext(), ++played) {
                play(entry->getStrKeyString());
            }
        }
        document->release();
    }
    gx::GxPoolManager::sharedPoolManager()->pop();
    // Every input starts from empty caches, so a saved reproducer runs alone as it ran here.
    gx::GxAnimationCache::purgeSharedAnimationCache();
    gx::GxSpriteFrameCache::purgeSharedSpriteFrameCache();
    gx::GxTextureCache::purgeSharedTextureCache();
    gx::GxFileUtils::sharedFileUtils()->purgeCachedEntries();
    return 0;
}
