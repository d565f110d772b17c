/*
 * Keeps every descendant sprite of one texture as a quad in a texture atlas and draws them all
 * with one call. Adding a sprite appends it and its sprite children, depth first, to the
 * descendants array and to the atlas at matching indices. Removing one takes out its quad and
 * moves later atlas indices down by one. After any add or reorder, visit sorts the children and
 * walks the tree in visiting order, swapping descendants and quads in step so the atlas order
 * matches the drawing order. draw has each child update its transform, then draws the atlas.
 */
#include "engine/content/GxSpriteBatchNode.h"

#include "engine/content/GxSprite.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureAtlas.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxGLStateCache.h"
#include "engine/gl/GxShaderCache.h"
#include "engine/gl/mxGLMatrix.h"

#include <utility>

namespace gx {

namespace {

// What array searches answer for an object they do not hold.
constexpr std::uint32_t kNotFoundIndex = 0xFFFFFFFF;

// The atlas grows by a third at a time.
std::uint32_t grownCapacity(std::uint32_t capacity)
{
    // The +1 keeps small capacities growing under integer division: 29 becomes 30*4/3 = 40, 1
    // becomes 2 and 0 becomes 1.
    return (capacity + 1) * 4 / 3;
}

// Unchecked cast: addChild takes only sprites and appendChild only adds sprites, so children_ and
// descendants_ hold nothing else.
GxSprite* spriteAt(GxArray* array, std::uint32_t index)
{
    return static_cast<GxSprite*>(array->objectAtIndex(index));
}

}  // namespace

GxSpriteBatchNode::~GxSpriteBatchNode()
{
    // descendants_ retains the sprites, so releasing it drops those references as well.
    gxReleaseIfHeld(textureAtlas_);
    gxReleaseIfHeld(descendants_);
}

GxSpriteBatchNode* GxSpriteBatchNode::create(GxTexture2D* texture, std::uint32_t capacity)
{
    auto* node = new GxSpriteBatchNode();
    return gxAutoreleaseIfInitialized(node, node->initWithTexture(texture, capacity));
}

GxSpriteBatchNode* GxSpriteBatchNode::create(const char* fileName, std::uint32_t capacity)
{
    auto* node = new GxSpriteBatchNode();
    return gxAutoreleaseIfInitialized(node, node->initWithFile(fileName, capacity));
}

bool GxSpriteBatchNode::init()
{
    // A blank texture gets past initWithTexture's null check; the local reference from new is
    // dropped once init has run.
    auto* empty = new GxTexture2D();
    const bool initialised = initWithTexture(empty, 0);
    empty->release();
    return initialised;
}

bool GxSpriteBatchNode::initWithTexture(GxTexture2D* texture, std::uint32_t capacity)
{
    if (texture == nullptr || !GxNode::init()) {
        return false;
    }
    // This default suits premultiplied alpha; updateBlendFunc below replaces it when the texture
    // is not premultiplied.
    blendFunc_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    // Capacity 0 means kDefaultCapacity (29); the atlas and both arrays are sized to the same
    // count.
    const std::uint32_t quads = capacity == 0 ? kDefaultCapacity : capacity;
    auto* atlas = new GxTextureAtlas();
    if (!atlas->initWithTexture(texture, quads)) {
        atlas->release();
        return false;
    }
    gxReplaceRetained(textureAtlas_, atlas);
    atlas->release();
    updateBlendFunc();
    // A children array that already exists is kept; only a missing one is made.
    if (children_ == nullptr) {
        children_ = new GxArray(quads);
    }
    // A repeated init drops the previous descendants array before a fresh one replaces it.
    gxReplaceRetained(descendants_, static_cast<GxArray*>(nullptr));
    descendants_ = new GxArray(quads);
    setShaderProgram(GxShaderCache::sharedShaderCache()->programForKey(kGxShaderPositionTextureColor));
    return true;
}

bool GxSpriteBatchNode::initWithFile(const char* fileName, std::uint32_t capacity)
{
    // Without a texture there is nothing to batch (and no premultiplied flag to read).
    return initWithTexture(GxTextureCache::sharedTextureCache()->addImage(fileName), capacity);
}

GxTexture2D* GxSpriteBatchNode::getTexture()
{
    return textureAtlas_ != nullptr ? textureAtlas_->getTexture() : nullptr;
}

void GxSpriteBatchNode::setTexture(GxTexture2D* texture)
{
    if (textureAtlas_ != nullptr) {
        textureAtlas_->setTexture(texture);
    }
    updateBlendFunc();
}

void GxSpriteBatchNode::updateBlendFunc()
{
    GxTexture2D* texture = getTexture();
    // Only non-premultiplied textures, or no texture, change the function, so a premultiplied
    // texture keeps whatever blendFunc_ already holds, including one given to setBlendFunc.
    if (texture == nullptr || !texture->hasPremultipliedAlpha()) {
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

void GxSpriteBatchNode::setBlendFunc(gxBlendFunc blendFunc)
{
    blendFunc_ = blendFunc;
}

gxBlendFunc GxSpriteBatchNode::getBlendFunc()
{
    return blendFunc_;
}

void GxSpriteBatchNode::addChild(GxNode* child, std::int32_t zOrder, std::int32_t tag)
{
    auto* sprite = dynamic_cast<GxSprite*>(child);
    // Non-sprites, sprites that already have a parent, a node with no atlas and sprites of another
    // texture are all refused silently.
    if (sprite == nullptr || sprite->getParent() != nullptr || textureAtlas_ == nullptr ||
        sprite->getTexture() != getTexture()) {
        return;
    }
    // The atlas is filled before GxNode::addChild, so a failed growth leaves the sprite out of the
    // child list.
    if (!appendChild(sprite)) {
        return;
    }
    GxNode::addChild(child, zOrder, tag);
}

bool GxSpriteBatchNode::appendChild(GxSprite* sprite)
{
    // A failed growth stops the append: the quad would have no place in the atlas.
    if (textureAtlas_->getTotalQuads() == textureAtlas_->getCapacity() &&
        !textureAtlas_->resizeCapacity(grownCapacity(textureAtlas_->getCapacity()))) {
        return false;
    }
    // The new quad goes at the end whatever its z-order, so the next visit has to re-sort and
    // repair the atlas order.
    reorderChildDirty_ = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);
    descendants_->addObject(sprite);
    // The index is the sprite's position in descendants_; with 3 sprites already held it is 3, and
    // the quad is inserted at 3 so the two arrays stay parallel.
    const std::uint32_t index = descendants_->count() - 1;
    sprite->setAtlasIndex(index);
    textureAtlas_->insertQuad(sprite->getQuad(), index);
    if (GxArray* children = sprite->getChildren()) {
        for (std::uint32_t child = 0; child < children->count(); ++child) {
            if (auto* childSprite = dynamic_cast<GxSprite*>(children->objectAtIndex(child))) {
                if (!appendChild(childSprite)) {
                    return false;
                }
            }
        }
    }
    return true;
}

void GxSpriteBatchNode::removeSpriteFromAtlas(GxSprite* sprite)
{
    // The quad goes at the sprite's own atlas index, which must still be valid at this point.
    textureAtlas_->removeQuadAtIndex(sprite->getAtlasIndex());
    sprite->setBatchNode(nullptr);
    // Each later descendant moves down one slot: removing index 2 of 5 puts the sprites from 3 and
    // 4 at 2 and 3, and their atlas indices drop to match.
    const std::uint32_t index = descendants_->indexOfObject(sprite);
    if (index != kNotFoundIndex) {
        descendants_->removeObjectAtIndex(index);
        for (std::uint32_t later = index; later < descendants_->count(); ++later) {
            GxSprite* moved = spriteAt(descendants_, later);
            moved->setAtlasIndex(moved->getAtlasIndex() - 1);
        }
    }
    // Sprite children of the removed sprite lose their quads as well.
    if (GxArray* children = sprite->getChildren()) {
        for (std::uint32_t child = 0; child < children->count(); ++child) {
            if (auto* childSprite = dynamic_cast<GxSprite*>(children->objectAtIndex(child))) {
                removeSpriteFromAtlas(childSprite);
            }
        }
    }
}

void GxSpriteBatchNode::removeChild(GxNode* child, bool cleanup)
{
    auto* sprite = dynamic_cast<GxSprite*>(child);
    // Only sprites whose direct parent is this node are removed here.
    if (sprite == nullptr || sprite->getParent() != this) {
        return;
    }
    removeSpriteFromAtlas(sprite);
    GxNode::removeChild(child, cleanup);
}

void GxSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Every descendant is unlinked from the node first; then the node's children, the descendants
    // and the quads are cleared.
    for (std::uint32_t index = 0; index < descendants_->count(); ++index) {
        spriteAt(descendants_, index)->setBatchNode(nullptr);
    }
    GxNode::removeAllChildrenWithCleanup(cleanup);
    descendants_->removeAllObjects();
    textureAtlas_->removeAllQuads();
}

void GxSpriteBatchNode::reorderChild(GxNode* child, std::int32_t zOrder)
{
    // An unchanged z-order returns without re-sorting.
    if (child == nullptr || zOrder == child->getZOrder()) {
        return;
    }
    GxNode::reorderChild(child, zOrder);
}

void GxSpriteBatchNode::sortAllChildren()
{
    if (!reorderChildDirty_) {
        return;
    }
    GxNode::sortAllChildren();
    if (children_ != nullptr && children_->count() > 0) {
        for (std::uint32_t index = 0; index < children_->count(); ++index) {
            // Each child sorts its own children first, so updateAtlasIndex walks every level in
            // z-order.
            static_cast<GxNode*>(children_->objectAtIndex(index))->sortAllChildren();
        }
        // Running index shared by the whole walk: each placed sprite takes the next slot, starting
        // at 0.
        std::uint32_t running = 0;
        for (std::uint32_t index = 0; index < children_->count(); ++index) {
            updateAtlasIndex(spriteAt(children_, index), &running);
        }
    }
    reorderChildDirty_ = false;
}

void GxSpriteBatchNode::swapDescendants(std::uint32_t oldIndex, std::uint32_t newIndex)
{
    // Both swaps act on raw storage, so both indices must be below the descendants count;
    // placeSprite checks this.
    GxObject** items = descendants_->begin();
    std::swap(items[oldIndex], items[newIndex]);
    gxV3F_C4B_T2F_Quad* quads = textureAtlas_->getQuads();
    std::swap(quads[oldIndex], quads[newIndex]);
    // The sprite now at the old index took it over.
    spriteAt(descendants_, oldIndex)->setAtlasIndex(oldIndex);
}

void GxSpriteBatchNode::placeSprite(GxSprite* sprite, std::uint32_t* index)
{
    const std::uint32_t oldIndex = sprite->getAtlasIndex();
    sprite->setAtlasIndex(*index);
    sprite->setOrderOfArrival(0);
    // For example, a sprite at old index 4 with the running index at 1 swaps slots 1 and 4, and
    // the running index becomes 2.
    if (oldIndex != *index && oldIndex < descendants_->count() && *index < descendants_->count()) {
        swapDescendants(oldIndex, *index);
    }
    ++*index;
}

void GxSpriteBatchNode::updateAtlasIndex(GxSprite* sprite, std::uint32_t* index)
{
    GxArray* children = sprite->getChildren();
    if (children == nullptr || children->count() == 0) {
        placeSprite(sprite, index);
        return;
    }
    bool placed = false;
    // A parent goes before its first child of z-order 0 or more, and after all others: children at
    // z -1, 0, 2 give the order -1 child, parent, 0 child, 2 child.
    if (static_cast<GxNode*>(children->objectAtIndex(0))->getZOrder() >= 0) {
        placeSprite(sprite, index);
        placed = true;
    }
    for (std::uint32_t child = 0; child < children->count(); ++child) {
        // A sprite may bring node children from before it was batched: they hold no quads.
        auto* childSprite = dynamic_cast<GxSprite*>(children->objectAtIndex(child));
        if (childSprite == nullptr) {
            continue;
        }
        if (!placed && childSprite->getZOrder() >= 0) {
            placeSprite(sprite, index);
            placed = true;
        }
        updateAtlasIndex(childSprite, index);
    }
    // When every child has a negative z-order, the parent is placed after all of them.
    if (!placed) {
        placeSprite(sprite, index);
    }
}

void GxSpriteBatchNode::draw()
{
    // With no quads in the atlas there is nothing to draw, so GL state is not touched.
    if (textureAtlas_ == nullptr || textureAtlas_->getTotalQuads() == 0) {
        return;
    }
    GxGLProgram* program = getShaderProgram();
    if (program == nullptr) {
        return;
    }
    gxGLEnable(getGLServerState());
    program->use();
    program->setUniformsForBuiltins();
    // Transforms are brought up to date before the single drawQuads call draws every quad.
    if (children_ != nullptr) {
        for (std::uint32_t index = 0; index < children_->count(); ++index) {
            static_cast<GxNode*>(children_->objectAtIndex(index))->updateTransform();
        }
    }
    gxGLBlendFunc(blendFunc_.src, blendFunc_.dst);
    textureAtlas_->drawQuads();
}

void GxSpriteBatchNode::visit()
{
    if (!visible_) {
        return;
    }
    mxGLPushMatrix();
    // Sorting comes before draw so the quads are in visiting order when drawn; the push and pop
    // keep this node's transform away from its siblings.
    sortAllChildren();
    transform();
    draw();
    mxGLPopMatrix();
    setOrderOfArrival(0);
}

}  // namespace gx
