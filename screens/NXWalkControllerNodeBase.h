/*
 * Declares the walk indicator's left and right buttons and one pure virtual press action for each.
 * The buttons are pointers that stay null until onAssignGuiMemberVariable binds them.
 */
#pragma once

#include "engine/scene/GxNode.h"
#include "engine/ui/GxNodeLoader.h"
#include "screens/NXNode.h"

namespace noxvale {

// The members of the on-screen pad's walk indicator: its left and right buttons.
class NXWalkControllerNodeBase : public NXNode<gx::GxNode, gx::extension::GxNodeLoader> {
public:
    // Picks createPressButtonLeftAction or createPressButtonRightAction by comparing the sender
    // with the stored buttons.
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual gx::extension::GxControlButton* getButtonLeft() { return buttonLeft_; }
    virtual gx::extension::GxControlButton* getButtonRight() { return buttonRight_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // A subclass must give both actions even when its buttons are never pressed.
    virtual gx::GxAction* createPressButtonLeftAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonRightAction(unsigned int controlEvent) = 0;

private:
    gx::extension::GxControlButton* buttonLeft_ = nullptr;
    gx::extension::GxControlButton* buttonRight_ = nullptr;
};

}  // namespace noxvale
