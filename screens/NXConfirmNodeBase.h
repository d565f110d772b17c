/*
 * Declares the yes/no panel's members as read from its document, two buttons and four labels, each
 * null until the member of its name binds.
 */
#pragma once

#include "engine/scene/GxNode.h"
#include "engine/ui/GxNodeLoader.h"
#include "screens/NXNode.h"

namespace noxvale {

class NXLabelTTF;

// The members of the yes/no question panel's document and the press of its two buttons.
class NXConfirmNodeBase : public NXNode<gx::GxNode, gx::extension::GxNodeLoader> {
public:
    // Sends No and Yes to the two pure builders below; any other button gets null.
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    // The getters are virtual, and NXConfirmNode's focus code asks for the buttons through them
    // rather than reading the fields.
    virtual gx::extension::GxControlButton* getButtonNo() { return buttonNo_; }
    virtual gx::extension::GxControlButton* getButtonYes() { return buttonYes_; }
    virtual NXLabelTTF* getLabelConfirmMessage() { return labelConfirmMessage_; }
    virtual NXLabelTTF* getLabelConfirmNo() { return labelConfirmNo_; }
    virtual NXLabelTTF* getLabelConfirmTitle() { return labelConfirmTitle_; }
    virtual NXLabelTTF* getLabelConfirmYes() { return labelConfirmYes_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // Builds the action for one press of that button; a subclass must supply both builders.
    virtual gx::GxAction* createPressButtonNoAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonYesAction(unsigned int controlEvent) = 0;

private:
    // Set by onAssignGuiMemberVariable and null until the document member of that name binds.
    gx::extension::GxControlButton* buttonNo_ = nullptr;
    gx::extension::GxControlButton* buttonYes_ = nullptr;
    NXLabelTTF* labelConfirmMessage_ = nullptr;
    NXLabelTTF* labelConfirmNo_ = nullptr;
    NXLabelTTF* labelConfirmTitle_ = nullptr;
    NXLabelTTF* labelConfirmYes_ = nullptr;
};

}  // namespace noxvale
