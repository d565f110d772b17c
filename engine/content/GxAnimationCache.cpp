/*
 * Keeps the process-wide table of named animations and fills it from animation-list dictionaries.
 * addAnimationsWithFile reads a list into a dictionary and hands it to
 * addAnimationsWithDictionary. That method first loads any sprite sheets the list names into the
 * sprite frame cache, then picks a parser by the list's format. Both parsers look each frame name
 * up in the sprite frame cache through appendFrame, so the sheets must be loaded before parsing,
 * and frames the cache lacks are left out.
 */
#include "engine/content/GxAnimationCache.h"

#include "engine/content/GxAnimation.h"
#include "engine/content/GxAnimationFrame.h"
#include "engine/content/GxSpriteFrameCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxString.h"

namespace gx {

namespace {

// Created by the first sharedAnimationCache call and cleared by purgeSharedAnimationCache.
GxAnimationCache* sharedCache = nullptr;

// Format values read from properties/format; a list without properties counts as format 1, and any
// other value adds no animations.
constexpr int kFormat1 = 1;
constexpr int kFormat2 = 2;

// Appends an animation frame of the named sprite frame; false when the frame cache does not hold it.
bool appendFrame(GxArray* frames, const char* spriteFrameName, float delayUnits, GxDictionary* userInfo)
{
    GxSpriteFrame* spriteFrame = GxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName);
    if (spriteFrame == nullptr) {
        return false;
    }
    auto* frame = new GxAnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
    frames->addObject(frame);
    // The array now holds the frame, so the reference made by new is dropped.
    frame->release();
    return true;
}

}  // namespace

GxAnimationCache* GxAnimationCache::sharedAnimationCache()
{
    if (sharedCache == nullptr) {
        sharedCache = new GxAnimationCache();
    }
    return sharedCache;
}

void GxAnimationCache::purgeSharedAnimationCache()
{
    // After the purge the next sharedAnimationCache call builds a new, empty cache.
    gxReleaseIfHeld(sharedCache);
    sharedCache = nullptr;
}

GxAnimationCache::GxAnimationCache() : animations_(new GxDictionary()) {}

GxAnimationCache::~GxAnimationCache()
{
    animations_->release();
}

void GxAnimationCache::addAnimation(GxAnimation* animation, const char* name)
{
    // A null animation or name is ignored rather than stored.
    if (animation != nullptr && name != nullptr) {
        animations_->setObject(animation, name);
    }
}

GxAnimation* GxAnimationCache::animationByName(const char* name)
{
    return name != nullptr ? static_cast<GxAnimation*>(animations_->objectForKey(name)) : nullptr;
}

void GxAnimationCache::addAnimationsWithFile(const char* listName)
{
    if (listName == nullptr) {
        return;
    }
    const std::string fullPath = GxFileUtils::sharedFileUtils()->fullPathForFilename(listName);
    GxDictionary* dictionary = GxDictionary::createWithContentsOfFileThreadSafe(fullPath.c_str());
    if (dictionary == nullptr) {
        return;
    }
    // The list name goes along so the sprite sheets it names are found relative to the list file.
    addAnimationsWithDictionary(dictionary, listName);
    // The dictionary read here is released once its animations have been added.
    dictionary->release();
}

void GxAnimationCache::addAnimationsWithDictionary(GxDictionary* dictionary, const char* listName)
{
    // Without an "animations" dictionary nothing is added, and no sprite sheets are loaded either.
    auto* animations = dictionary != nullptr ? dynamic_cast<GxDictionary*>(dictionary->objectForKey("animations"))
                                             : nullptr;
    if (animations == nullptr) {
        return;
    }
    int format = kFormat1;
    if (auto* properties = dynamic_cast<GxDictionary*>(dictionary->objectForKey("properties"))) {
        format = properties->valueForKey("format")->intValue();
        if (auto* sheets = dynamic_cast<GxArray*>(properties->objectForKey("spritesheets"))) {
            GxFileUtils* files = GxFileUtils::sharedFileUtils();
            for (std::uint32_t index = 0; index < sheets->count(); ++index) {
                auto* sheet = dynamic_cast<GxString*>(sheets->objectAtIndex(index));
                if (sheet == nullptr) {
                    continue;
                }
                // With a list name, each sheet path is taken relative to the list file; without
                // one, it is used as written.
                const char* sheetName = listName != nullptr
                                            ? files->fullPathFromRelativeFile(sheet->getCString(), listName)
                                            : sheet->getCString();
                GxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheetName);
            }
        }
    }
    // The sheets are already loaded at this point, so the parsers can find their frames.
    if (format == kFormat1) {
        parseVersion1(animations);
    } else if (format == kFormat2) {
        parseVersion2(animations);
    }
}

void GxAnimationCache::parseVersion1(GxDictionary* animations)
{
    // Format 1: each entry maps a name to a "frames" array of sprite frame names and a "delay".
    // Each frame counts as one delay unit, and the animation plays once.
    for (GxDictElement* element = animations->getFirstElement(); element != nullptr; element = element->getNext()) {
        auto* animation = dynamic_cast<GxDictionary*>(element->getObject());
        auto* frameNames = animation != nullptr ? dynamic_cast<GxArray*>(animation->objectForKey("frames")) : nullptr;
        if (frameNames == nullptr) {
            continue;
        }
        GxArray* frames = GxArray::createWithCapacity(frameNames->count());
        for (std::uint32_t index = 0; index < frameNames->count(); ++index) {
            if (auto* name = dynamic_cast<GxString*>(frameNames->objectAtIndex(index))) {
                appendFrame(frames, name->getCString(), 1.0f, nullptr);
            }
        }
        // An animation none of whose frames are in the sprite frame cache is skipped, so an older
        // one of that name stays.
        if (frames->count() == 0) {
            continue;
        }
        addAnimation(GxAnimation::create(frames, animation->valueForKey("delay")->floatValue(), 1),
                     element->getStrKeyString().c_str());
    }
}

void GxAnimationCache::parseVersion2(GxDictionary* animations)
{
    // Format 2: each frame is a dictionary with "spriteframe", "delayUnits" and an optional
    // "notification" dictionary kept as the frame's user info. The animation also carries
    // "delayPerUnit", "loops" and "restoreOriginalFrame".
    for (GxDictElement* element = animations->getFirstElement(); element != nullptr; element = element->getNext()) {
        auto* animation = dynamic_cast<GxDictionary*>(element->getObject());
        auto* frameList = animation != nullptr ? dynamic_cast<GxArray*>(animation->objectForKey("frames")) : nullptr;
        if (frameList == nullptr) {
            continue;
        }
        GxString* loopsText = animation->valueForKey("loops");
        const bool restoreOriginalFrame = animation->valueForKey("restoreOriginalFrame")->boolValue();
        GxArray* frames = GxArray::createWithCapacity(frameList->count());
        for (std::uint32_t index = 0; index < frameList->count(); ++index) {
            auto* frame = dynamic_cast<GxDictionary*>(frameList->objectAtIndex(index));
            if (frame == nullptr) {
                continue;
            }
            appendFrame(frames, frame->valueForKey("spriteframe")->getCString(),
                        frame->valueForKey("delayUnits")->floatValue(),
                        dynamic_cast<GxDictionary*>(frame->objectForKey("notification")));
        }
        // Unlike format 1, the animation is stored even when no frame was found in the sprite
        // frame cache.
        auto* made = new GxAnimation();
        // A loops text with no characters means one loop; e.g. "3" gives 3 and "0" gives 0, which
        // is not animated.
        const int loops = loopsText->length() > 0 ? loopsText->intValue() : 1;
        made->initWithAnimationFrames(frames, animation->valueForKey("delayPerUnit")->floatValue(),
                                      static_cast<std::uint32_t>(loops));
        made->setRestoreOriginalFrame(restoreOriginalFrame);
        addAnimation(made, element->getStrKeyString().c_str());
        // The cache keeps its own hold on the animation, so the reference made by new is dropped
        // here.
        made->release();
    }
}

}  // namespace gx
