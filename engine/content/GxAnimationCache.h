#pragma once

#include "engine/core/GxObject.h"

namespace gx {

class GxAnimation;
class GxDictionary;

// The process-wide registry of named animations, filled from animation lists in two formats whose
// frames come from the sprite frame cache.
class GxAnimationCache : public GxObject {
public:
    static GxAnimationCache* sharedAnimationCache();
    static void purgeSharedAnimationCache();

    GxAnimationCache();
    ~GxAnimationCache() override;

    // Replaces an animation stored under the same name.
    void addAnimation(GxAnimation* animation, const char* name);
    GxAnimation* animationByName(const char* name);
    // The list name (or null) places the sprite sheets the list names.
    void addAnimationsWithDictionary(GxDictionary* dictionary, const char* listName);
    // A list that cannot be read adds nothing.
    void addAnimationsWithFile(const char* listName);

private:
    void parseVersion1(GxDictionary* animations);
    void parseVersion2(GxDictionary* animations);

    GxDictionary* animations_;
};

}  // namespace gx
