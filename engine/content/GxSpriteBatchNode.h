#pragma once

#include "engine/content/GxTextureProtocol.h"
#include "engine/core/GxTypes.h"
#include "engine/scene/GxNode.h"

#include <cstdint>

namespace gx {

class GxArray;
class GxSprite;
class GxTextureAtlas;

// Draws many sprites of one texture with one draw call. Every descendant sprite keeps one quad in the
// node's atlas; the quads follow the visiting order of the descendants, repaired at each visit after a
// reorder.
class GxSpriteBatchNode : public GxNode, public GxTextureProtocol {
public:
    static constexpr std::uint32_t kDefaultCapacity = 29;

    GxSpriteBatchNode() = default;
    ~GxSpriteBatchNode() override;

    static GxSpriteBatchNode* create(GxTexture2D* texture, std::uint32_t capacity = kDefaultCapacity);
    // Null when the file gives no texture.
    static GxSpriteBatchNode* create(const char* fileName, std::uint32_t capacity = kDefaultCapacity);

    bool init() override;
    // False without a texture or when the atlas cannot be made.
    bool initWithTexture(GxTexture2D* texture, std::uint32_t capacity);
    // False when the file gives no texture.
    bool initWithFile(const char* fileName, std::uint32_t capacity);

    GxTexture2D* getTexture() override;
    void setTexture(GxTexture2D* texture) override;
    void setBlendFunc(gxBlendFunc blendFunc) override;
    gxBlendFunc getBlendFunc() override;

    GxTextureAtlas* getTextureAtlas() const { return textureAtlas_; }
    GxArray* getDescendants() const { return descendants_; }
    void setReorderChildDirty() { reorderChildDirty_ = true; }

    // Gives the sprite (and its sprite children) quads at the end of the atlas; false when the atlas
    // cannot grow, in which case nothing is appended.
    bool appendChild(GxSprite* sprite);
    void removeSpriteFromAtlas(GxSprite* sprite);

    using GxNode::addChild;
    // Only sprites of this node's texture are taken.
    void addChild(GxNode* child, std::int32_t zOrder, std::int32_t tag) override;
    using GxNode::removeChild;
    void removeChild(GxNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(GxNode* child, std::int32_t zOrder) override;
    void sortAllChildren() override;
    void draw() override;
    void visit() override;

private:
    void updateBlendFunc();
    // Puts the sprite's quad (and its descendants') at the running index, in visiting order.
    void updateAtlasIndex(GxSprite* sprite, std::uint32_t* index);
    void placeSprite(GxSprite* sprite, std::uint32_t* index);
    void swapDescendants(std::uint32_t oldIndex, std::uint32_t newIndex);

    GxTextureAtlas* textureAtlas_ = nullptr;  // owned
    gxBlendFunc blendFunc_ = {0, 0};
    GxArray* descendants_ = nullptr;  // owned, retains the sprites
};

}  // namespace gx
