#pragma once

#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

class NXLabelTTF;

// The member of the keyboard and controller explanation's document: its text. It has no buttons.
class NXDesktopHelpNodeBase : public NXNode<gx::GxNode, gx::extension::GxNodeLoader> {
public:
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual NXLabelTTF* getLabelHelpDesktop() { return labelHelpDesktop_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}

private:
    NXLabelTTF* labelHelpDesktop_ = nullptr;
};

}  // namespace noxvale
