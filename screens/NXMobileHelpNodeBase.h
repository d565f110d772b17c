#pragma once

#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

class NXLabelTTF;

// The members of the on-screen controls' explanation: the texts on jumping and walking. It has no buttons.
class NXMobileHelpNodeBase : public NXNode<gx::GxNode, gx::extension::GxNodeLoader> {
public:
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual NXLabelTTF* getLabelHelpMobileJump() { return labelHelpMobileJump_; }
    virtual NXLabelTTF* getLabelHelpMobileWalk() { return labelHelpMobileWalk_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}

private:
    NXLabelTTF* labelHelpMobileJump_ = nullptr;
    NXLabelTTF* labelHelpMobileWalk_ = nullptr;
};

}  // namespace noxvale
