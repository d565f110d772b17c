/*
 * Builds a sprite batch for a level from a document dictionary and answers lookups over the
 * sprites it holds. batchWithDictionary allocates a batch, runs initWithDictionary and hands back
 * an autoreleased batch, or null when the sheet image is empty or cannot be loaded. Initialisation
 * names the batch, adds it to the layer at its z order, reads the custom class info, and then
 * turns each child dictionary into a sprite through the creator registered for that sprite's
 * texture tag. The query methods walk the batch's current children and consider only those that
 * are LVSprite.
 */
#include "levels/LVBatch.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "levels/LVAbstractClass.h"
#include "levels/LVCustomSpriteMgr.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVLayer.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"

#include <cstdio>

namespace {

// Shared by every batch, so each untitled batch gets its own suffix: the first is
// "UntitledLayer_0", the next "UntitledLayer_1"; it only grows.
int untitledBatchCounter = 0;

}  // namespace

LVBatch* LVBatch::batchWithDictionary(gx::GxDictionary* node, LVLayer* layer) {
    auto* batch = new LVBatch();
    // A failed batch was never autoreleased, so it is deleted here and the caller gets null.
    if (!batch->initWithDictionary(node, layer)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

LVBatch::~LVBatch() {
    delete customInfo_;
}

bool LVBatch::initWithDictionary(gx::GxDictionary* node, LVLayer* layer) {
    const std::string image = LVSettings::sharedInstance()->imagePathWithFilename(lvvalues::text(node, "SheetImage"));
    // An empty image path fails before any texture load is tried.
    if (image.empty() || !initWithFile(image.c_str(), kInitialCapacity)) {
        return false;
    }
    uniqueName_ = lvvalues::text(node, "UniqueName");
    setTag(lvvalues::integer(node, "Tag"));
    // The name falls back in order: UniqueName, then SheetName, then a generated name with an
    // error message.
    if (uniqueName_.empty()) {
        uniqueName_ = lvvalues::text(node, "SheetName");
    }
    if (uniqueName_.empty()) {
        std::fputs("ERROR - CREATING LVBatch WITH NO SHEET NAME", stdout);
        uniqueName_ = "UntitledLayer_" + std::to_string(untitledBatchCounter++);
    }
    shSceneName_ = lvvalues::text(node, "STScene");
    imagePath_ = image;
    setZOrderValue(lvvalues::integer(node, "ZOrder"));
    // The z order just set is the one used to insert the batch; without a layer the batch stays
    // detached.
    if (layer != nullptr) {
        layer->addChild(this, getZOrder());
    }
    customInfo_ = newCustomClassInfoFromDictionary(lvvalues::dictionary(node, "CustomClassInfo"));
    // Children are read last, after the batch has its name, texture and place, because each sprite
    // adds itself to this batch while it loads; a missing Children key leaves the batch empty.
    if (gx::GxArray* children = lvvalues::array(node, "Children")) {
        for (gx::GxObject* child : *children) {
            addChildFromDictionary(dynamic_cast<gx::GxDictionary*>(child));
        }
    }
    return true;
}

void LVBatch::addChildFromDictionary(gx::GxDictionary* node) {
    const std::string type = lvvalues::text(node, "NodeType");
    if (type == "LVSprite") {
        // The creator is chosen by the Tag inside TextureProperties, not by a tag on the node
        // itself.
        const int tag = lvvalues::integer(lvvalues::dictionary(node, "TextureProperties"), "Tag");
        const LVCustomSpriteCreators creators = LVCustomSpriteMgr::sharedInstance()->customSpriteClassForTag(tag);
        // The sprite adds itself to the batch while it loads.
        if (LVSprite* sprite = creators.batchCreator != nullptr ? creators.batchCreator(node, this) : nullptr) {
            // postInit runs only once the creator has returned a sprite; a tag without a batch
            // creator adds nothing.
            sprite->postInit();
        }
    } else if (type == "LVLayer" || type == "LVBatch" || type == "LVBezier") {
        // Only these container types are reported; any other unknown NodeType is skipped without a
        // message.
        std::fputs(("ERROR: Batch nodes should not have " + type + " as children.").c_str(), stdout);
    }
}

// Returns the first match in child order, so a sprite sharing a name with an earlier one is never
// found by name.
LVSprite* LVBatch::spriteWithUniqueName(const std::string& name) {
    if (gx::GxArray* children = getChildren()) {
        for (gx::GxObject* child : *children) {
            auto* sprite = dynamic_cast<LVSprite*>(child);
            if (sprite != nullptr && sprite->uniqueName() == name) {
                return sprite;
            }
        }
    }
    return nullptr;
}

gx::GxArray* LVBatch::allSprites() {
    // A new array on each call, empty when the batch has no children or none of them is an
    // LVSprite.
    gx::GxArray* sprites = gx::GxArray::create();
    if (gx::GxArray* children = getChildren()) {
        for (gx::GxObject* child : *children) {
            if (auto* sprite = dynamic_cast<LVSprite*>(child)) {
                sprites->addObject(sprite);
            }
        }
    }
    return sprites;
}

// Compares each sprite's node tag, the one set through setTag, not the texture tag used to pick
// its creator.
gx::GxArray* LVBatch::spritesWithTag(int tag) {
    gx::GxArray* sprites = gx::GxArray::create();
    if (gx::GxArray* children = getChildren()) {
        for (gx::GxObject* child : *children) {
            auto* sprite = dynamic_cast<LVSprite*>(child);
            if (sprite != nullptr && sprite->getTag() == tag) {
                sprites->addObject(sprite);
            }
        }
    }
    return sprites;
}
