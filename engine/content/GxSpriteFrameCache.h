#pragma once

#include "engine/core/GxObject.h"

#include <set>
#include <string>

namespace gx {

class GxDictionary;
class GxSpriteFrame;
class GxTexture2D;

// The process-wide registry of named sprite frames, filled from frame lists (property lists in four
// coordinate formats) whose textures come through the texture cache. The first frame registered
// under a name stays.
class GxSpriteFrameCache : public GxObject {
public:
    static GxSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    GxSpriteFrameCache();
    ~GxSpriteFrameCache() override;

    // Reads the list once: a list whose texture does not load adds nothing and may be tried again.
    void addSpriteFramesWithFile(const char* listName);
    void addSpriteFramesWithDictionary(GxDictionary* dictionary, GxTexture2D* texture);
    // The frame of the name or of an alias; null when neither is known.
    GxSpriteFrame* spriteFrameByName(const char* name);

private:
    GxDictionary* spriteFrames_;
    GxDictionary* spriteFramesAliases_;
    std::set<std::string> loadedFileNames_;
};

}  // namespace gx
