/*
 * Builds a level layer from its node dictionary and answers lookups over what it built.
 * Initialisation reads the name, tag, z order and custom class info, then turns each entry of
 * "Children" into a sprite, batch, sub-layer or bezier according to its "NodeType". The lookups
 * walk the children depth-first in child order, descending into sub-layers and, for sprites, into
 * batches. Drawing the main layer also flushes the objects marked for removal in the shared level
 * settings.
 */
#include "levels/LVLayer.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "levels/LVAbstractClass.h"
#include "levels/LVBatch.h"
#include "levels/LVBezier.h"
#include "levels/LVCustomSpriteMgr.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"

namespace {

// Shared by every layer built in the process and never reset here, so the first unnamed layer is
// "UntitledLayer_0", the next "UntitledLayer_1", and so on across levels.
int untitledLayerCounter = 0;

}  // namespace

// The result of initWithDictionary is not checked; the caller gets an autoreleased layer either
// way.
LVLayer* LVLayer::layerWithDictionary(gx::GxDictionary* node) {
    auto* layer = new LVLayer();
    layer->initWithDictionary(node);
    layer->autorelease();
    return layer;
}

LVLayer::~LVLayer() {
    // The layer owns the custom class info made in initWithDictionary.
    delete customInfo_;
}

bool LVLayer::initWithDictionary(gx::GxDictionary* node) {
    isMainLayer_ = false;
    uniqueName_ = lvvalues::text(node, "UniqueName");
    // Only an empty or absent name takes a generated one, so two layers may still share a name
    // given by the document.
    if (uniqueName_.empty()) {
        uniqueName_ = "UntitledLayer_" + std::to_string(untitledLayerCounter++);
    }
    setTag(lvvalues::integer(node, "Tag"));
    setZOrderValue(lvvalues::integer(node, "ZOrder"));
    // The layer takes ownership of the object returned here and deletes it in its destructor.
    customInfo_ = newCustomClassInfoFromDictionary(lvvalues::dictionary(node, "CustomClassInfo"));
    if (gx::GxArray* children = lvvalues::array(node, "Children")) {
        for (gx::GxObject* child : *children) {
            // An entry that is not a dictionary reaches addChildFromDictionary as null.
            addChildFromDictionary(dynamic_cast<gx::GxDictionary*>(child));
        }
    }
    return true;
}

void LVLayer::addChildFromDictionary(gx::GxDictionary* node) {
    const std::string type = lvvalues::text(node, "NodeType");
    if (type == "LVSprite") {
        // The texture's tag picks the creator. A tag with no creator, or a creator returning null,
        // skips the node without a trace.
        const int tag = lvvalues::integer(lvvalues::dictionary(node, "TextureProperties"), "Tag");
        const LVCustomSpriteCreators creators = LVCustomSpriteMgr::sharedInstance()->customSpriteClassForTag(tag);
        LVSprite* sprite = creators.creator != nullptr ? creators.creator(node) : nullptr;
        if (sprite != nullptr) {
            addChild(sprite, sprite->getZOrder(), sprite->getTag());
            // postInit runs only after the sprite is in the layer, so it already sees its parent.
            sprite->postInit();
        }
    } else if (type == "LVBatch") {
        // The returned batch is not added here; the layer is passed to batchWithDictionary
        // instead.
        LVBatch::batchWithDictionary(node, this);
    } else if (type == "LVLayer") {
        LVLayer* layer = layerWithDictionary(node);
        // Sub-layers are built by the same recursive path, so nesting has no depth limit beyond
        // the document's.
        addChild(layer, layer->getZOrder());
    } else if (type == "LVBezier") {
        LVBezier* bezier = LVBezier::bezierWithDictionary(node);
        addChild(bezier, bezier->getZOrder(), bezier->getTag());
    }
}

void LVLayer::draw() {
    gx::GxLayer::draw();
    if (isMainLayer_) {
        LVSettings::sharedInstance()->removeMarkedObjects();
    }
}

LVSprite* LVLayer::spriteWithUniqueName(const std::string& name) {
    gx::GxArray* children = getChildren();
    if (children == nullptr) {
        return nullptr;
    }
    // The first match in child order wins. A duplicate name later in the tree, or deeper than an
    // earlier match, is never returned.
    for (gx::GxObject* child : *children) {
        if (auto* sprite = dynamic_cast<LVSprite*>(child)) {
            if (sprite->uniqueName() == name) {
                return sprite;
            }
        } else if (auto* batch = dynamic_cast<LVBatch*>(child)) {
            if (LVSprite* found = batch->spriteWithUniqueName(name)) {
                return found;
            }
        } else if (auto* layer = dynamic_cast<LVLayer*>(child)) {
            if (LVSprite* found = layer->spriteWithUniqueName(name)) {
                return found;
            }
        }
    }
    return nullptr;
}

LVBezier* LVLayer::bezierWithUniqueName(const std::string& name) {
    gx::GxArray* children = getChildren();
    if (children == nullptr) {
        return nullptr;
    }
    // Unlike spriteWithUniqueName, batches are not searched for beziers.
    for (gx::GxObject* child : *children) {
        if (auto* bezier = dynamic_cast<LVBezier*>(child)) {
            if (bezier->uniqueName() == name) {
                return bezier;
            }
        } else if (auto* layer = dynamic_cast<LVLayer*>(child)) {
            if (LVBezier* found = layer->bezierWithUniqueName(name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// A null tag means no filter. The pointer is what tells "all sprites" apart from a filter on tag
// 0.
void LVLayer::collectSprites(gx::GxArray* sprites, const int* tag) {
    gx::GxArray* children = getChildren();
    if (children == nullptr) {
        return;
    }
    for (gx::GxObject* child : *children) {
        if (auto* sprite = dynamic_cast<LVSprite*>(child)) {
            if (tag == nullptr || sprite->getTag() == *tag) {
                sprites->addObject(sprite);
            }
        } else if (auto* batch = dynamic_cast<LVBatch*>(child)) {
            // A batch contributes its own list, appended in the order the batch gives.
            sprites->addObjectsFromArray(tag == nullptr ? batch->allSprites() : batch->spritesWithTag(*tag));
        } else if (auto* layer = dynamic_cast<LVLayer*>(child)) {
            layer->collectSprites(sprites, tag);
        }
    }
}

gx::GxArray* LVLayer::allSprites() {
    gx::GxArray* sprites = gx::GxArray::create();
    collectSprites(sprites, nullptr);
    return sprites;
}

gx::GxArray* LVLayer::spritesWithTag(int tag) {
    gx::GxArray* sprites = gx::GxArray::create();
    // The address of the parameter stays valid for the whole synchronous walk.
    collectSprites(sprites, &tag);
    return sprites;
}
