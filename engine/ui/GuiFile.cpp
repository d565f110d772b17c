/*
 * Builds autoreleased placeholders and keeps one retained embedded root, released when replaced or
 * destroyed.
 */
#include "engine/ui/GuiFile.h"

namespace gx::extension {

GuiFile::~GuiFile() { gxReleaseIfHeld(guiFileNode_); }

GuiFile* GuiFile::create() {
    auto* placeholder = new GuiFile();
    placeholder->autorelease();
    return placeholder;
}

void GuiFile::setGuiFileNode(GxNode* node) { gxReplaceRetained(guiFileNode_, node); }

}  // namespace gx::extension
