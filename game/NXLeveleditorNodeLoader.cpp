/*
 * Makes the level screen's stage node, ignoring parent and reader; null when the stage fails to
 * build.
 */
#include "game/NXLeveleditorNodeLoader.h"

#include "game/NXLeveleditorNode.h"

namespace noxvale {

gx::GxNode* NXLeveleditorNodeLoader::createGxNode(gx::GxNode*, gx::extension::GuiReader*) {
    return NXLeveleditorNode::create();
}

}  // namespace noxvale
