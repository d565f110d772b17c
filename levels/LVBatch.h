#pragma once

#include "engine/content/GxSpriteBatchNode.h"

#include <string>

class LVAbstractClass;
class LVLayer;
class LVSprite;
namespace gx {
class GxArray;
class GxDictionary;
}  // namespace gx

// A batch of level sprites drawn from one sheet image in one draw call.
class LVBatch : public gx::GxSpriteBatchNode {
public:
    static constexpr std::uint32_t kInitialCapacity = 29;

    // Null without a usable sheet image.
    static LVBatch* batchWithDictionary(gx::GxDictionary* node, LVLayer* layer);

    ~LVBatch() override;

    virtual bool initWithDictionary(gx::GxDictionary* node, LVLayer* layer);

    LVSprite* spriteWithUniqueName(const std::string& name);
    gx::GxArray* allSprites();
    gx::GxArray* spritesWithTag(int tag);
    LVAbstractClass* customClassInfo() const { return customInfo_; }

    const std::string& uniqueName() const { return uniqueName_; }
    const std::string& imagePath() const { return imagePath_; }
    const std::string& shSceneName() const { return shSceneName_; }

private:
    void addChildFromDictionary(gx::GxDictionary* node);

    std::string uniqueName_;
    std::string imagePath_;
    std::string shSceneName_;
    LVAbstractClass* customInfo_ = nullptr;  // owned
};
