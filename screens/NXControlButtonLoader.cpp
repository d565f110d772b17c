/*
 * Loads buttons whose control block, under the gxControl property, connects the press event of
 * NXNodeBase, whatever events the document names. The base loader then reads the changed block.
 */
#include "screens/NXControlButtonLoader.h"

#include "screens/NXNodeBase.h"

#include <cstring>

namespace {

constexpr const char* kControlBlockProperty = "gxControl";

}  // namespace

// The loader comes back autoreleased, so whoever keeps it must retain it.
NXControlButtonLoader* NXControlButtonLoader::loader() {
    auto* made = new NXControlButtonLoader();
    made->autorelease();
    return made;
}

void NXControlButtonLoader::onHandlePropTypeBlockGxControl(gx::GxNode* node, gx::GxNode* parent,
                                                           const char* propertyName,
                                                           gx::extension::BlockGxControlData* block,
                                                           gx::extension::GuiReader* reader) {
    // A null block or any other property goes to the base loader untouched.
    if (block != nullptr && std::strcmp(propertyName, kControlBlockProperty) == 0) {
        block->controlEvents = static_cast<int>(noxvale::NXNodeBase::kPressControlEvent);
    }
    gx::extension::GxControlButtonLoader::onHandlePropTypeBlockGxControl(node, parent, propertyName, block, reader);
}
