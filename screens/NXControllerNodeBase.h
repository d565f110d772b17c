/*
 * Declares the on-screen pad's two document members, each null until the member of its name binds.
 */
#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

class NXWalkControllerNode;

// The members of the on-screen pad: the jump button and the walk indicator.
class NXControllerNodeBase : public NXNode<gx::GxLayer, gx::extension::GxLayerLoader> {
public:
    // Only the jump button is routed; any other sender gets null.
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual gx::extension::GxControlButton* getButtonJump() { return buttonJump_; }
    virtual NXWalkControllerNode* getNodeWalk() { return nodeWalk_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // Builds the action for a jump button press; NXControllerNode returns none and reads the
    // touches itself.
    virtual gx::GxAction* createPressButtonJumpAction(unsigned int controlEvent) = 0;

private:
    gx::extension::GxControlButton* buttonJump_ = nullptr;
    NXWalkControllerNode* nodeWalk_ = nullptr;
};

}  // namespace noxvale
