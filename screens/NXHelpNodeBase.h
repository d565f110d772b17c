/*
 * Declares the help panel's base node. Its nine members (Back, six texts and the desktop and
 * mobile explanations of the controls) start null and are bound from the document through
 * onAssignGuiMemberVariable. createPressActionForButton hands a press of Back to the one pure
 * factory. The subclass decides what Back does and which explanation shows.
 */
#pragma once

#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

// Only pointers to these types appear here, so declarations suffice.
class NXDesktopHelpNode;
class NXLabelTTF;
class NXMobileHelpNode;

// The members of the help panel's document: Back, the texts on the game and its items, and the two
// explanations of the controls, of which one shows.
class NXHelpNodeBase : public NXNode<gx::GxNode, gx::extension::GxNodeLoader> {
public:
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    // The getters are virtual; the subclass reaches the two explanation nodes through them to show
    // one of them.
    virtual gx::extension::GxControlButton* getButtonBack() { return buttonBack_; }
    virtual NXLabelTTF* getLabelHelpAtom() { return labelHelpAtom_; }
    virtual NXLabelTTF* getLabelHelpDescription() { return labelHelpDescription_; }
    virtual NXLabelTTF* getLabelHelpFooter() { return labelHelpFooter_; }
    virtual NXLabelTTF* getLabelHelpMolecule() { return labelHelpMolecule_; }
    virtual NXLabelTTF* getLabelHelpTime() { return labelHelpTime_; }
    virtual NXLabelTTF* getLabelHelpTitle() { return labelHelpTitle_; }
    virtual NXDesktopHelpNode* getNodeHelpDesktop() { return nodeHelpDesktop_; }
    virtual NXMobileHelpNode* getNodeHelpMobile() { return nodeHelpMobile_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    // Empty: nothing runs after loading.
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // The only factory a subclass must supply; the control event is passed on unchanged.
    virtual gx::GxAction* createPressButtonBackAction(unsigned int controlEvent) = 0;

private:
    // Null until the document binds them.
    gx::extension::GxControlButton* buttonBack_ = nullptr;
    NXLabelTTF* labelHelpAtom_ = nullptr;
    NXLabelTTF* labelHelpDescription_ = nullptr;
    NXLabelTTF* labelHelpFooter_ = nullptr;
    NXLabelTTF* labelHelpMolecule_ = nullptr;
    NXLabelTTF* labelHelpTime_ = nullptr;
    NXLabelTTF* labelHelpTitle_ = nullptr;
    NXDesktopHelpNode* nodeHelpDesktop_ = nullptr;
    NXMobileHelpNode* nodeHelpMobile_ = nullptr;
};

}  // namespace noxvale
