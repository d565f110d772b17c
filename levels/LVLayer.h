#pragma once

#include "engine/scene/GxLayer.h"

#include <string>

class LVAbstractClass;
class LVBezier;
class LevelLoader;
class LVSprite;
namespace gx {
class GxArray;
class GxDictionary;
}  // namespace gx

// A layer of a level that groups sprites, batches and sub-layers built from its node dictionary; the top
// one, the main layer, also flushes the removals that had to wait for the end of the world step.
class LVLayer : public gx::GxLayer {
public:
    static LVLayer* layerWithDictionary(gx::GxDictionary* node);

    ~LVLayer() override;

    virtual bool initWithDictionary(gx::GxDictionary* node);
    void draw() override;

    LVSprite* spriteWithUniqueName(const std::string& name);
    // Searches sub-layers too.
    LVBezier* bezierWithUniqueName(const std::string& name);
    // Every level sprite below the layer in child order: its own, its batches', its sub-layers'.
    gx::GxArray* allSprites();
    gx::GxArray* spritesWithTag(int tag);

    LVAbstractClass* customClassInfo() const { return customInfo_; }
    bool isMainLayer() const { return isMainLayer_; }
    void setIsMainLayer(bool isMainLayer) { isMainLayer_ = isMainLayer; }
    const std::string& uniqueName() const { return uniqueName_; }
    // The loader of a main layer; null for every other layer.
    LevelLoader* owner() const { return owner_; }
    void setOwner(LevelLoader* owner) { owner_ = owner; }

private:
    void addChildFromDictionary(gx::GxDictionary* node);
    void collectSprites(gx::GxArray* sprites, const int* tag);

    LVAbstractClass* customInfo_ = nullptr;  // owned
    bool isMainLayer_ = false;
    std::string uniqueName_;
    LevelLoader* owner_ = nullptr;  // not retained
};
