#pragma once

#include "engine/scene/GxNode.h"

namespace gx::extension {

// Stands in a document for an embedded document until the reader puts the embedded root in its
// place.
class GuiFile : public GxNode {
public:
    ~GuiFile() override;
    // Made without init, autoreleased.
    static GuiFile* create();

    GxNode* getGuiFileNode() const { return guiFileNode_; }
    // Retains the new node, releases the old.
    void setGuiFileNode(GxNode* node);

private:
    GxNode* guiFileNode_ = nullptr;
};

}  // namespace gx::extension
