/*
 * Declares the options panel's bound members and its seven press hooks. The node loads as a plain
 * node, NXNode over GxNode with GxNodeLoader. Its private pointers are filled while the document
 * loads and read through virtual getters, which return null for any name the document lacked. A
 * subclass must supply the seven pure virtual create methods, which the dispatcher calls by
 * button.
 */
#pragma once

#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

// Only pointers to these types are held here, so forward declarations are enough.
class NXConfirmNode;
class NXHelpNode;
class NXLabelTTF;

// The members of the options panel's document: the two sound switches, each a pair of on and off buttons,
// Help, Reset and Ok, their texts, the reset question, the help panel and the main content they cover.
class NXOptionsNodeBase : public NXNode<gx::GxNode, gx::extension::GxNodeLoader> {
public:
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    // Callers must allow for null, since a button is bound only if the document names it.
    virtual gx::extension::GxControlButton* getButtonOptions01L() { return buttonOptions01L_; }
    virtual gx::extension::GxControlButton* getButtonOptions01R() { return buttonOptions01R_; }
    virtual gx::extension::GxControlButton* getButtonOptions02L() { return buttonOptions02L_; }
    virtual gx::extension::GxControlButton* getButtonOptions02R() { return buttonOptions02R_; }
    virtual gx::extension::GxControlButton* getButtonOptionsHelp() { return buttonOptionsHelp_; }
    virtual gx::extension::GxControlButton* getButtonOptionsOk() { return buttonOptionsOk_; }
    virtual gx::extension::GxControlButton* getButtonOptionsReset() { return buttonOptionsReset_; }
    // The labels are bound and exposed, but nothing here reads them.
    virtual NXLabelTTF* getLabelOptions01() { return labelOptions01_; }
    virtual NXLabelTTF* getLabelOptions01L() { return labelOptions01L_; }
    virtual NXLabelTTF* getLabelOptions01R() { return labelOptions01R_; }
    virtual NXLabelTTF* getLabelOptions02() { return labelOptions02_; }
    virtual NXLabelTTF* getLabelOptions02L() { return labelOptions02L_; }
    virtual NXLabelTTF* getLabelOptions02R() { return labelOptions02R_; }
    virtual NXLabelTTF* getLabelOptionsHelp() { return labelOptionsHelp_; }
    virtual NXLabelTTF* getLabelOptionsOk() { return labelOptionsOk_; }
    virtual NXLabelTTF* getLabelOptionsReset() { return labelOptionsReset_; }
    virtual NXLabelTTF* getLabelOptionsTitle() { return labelOptionsTitle_; }
    // The subclass hands the main node to the question and help panels as their hidden node.
    virtual NXConfirmNode* getNodeConfirm() { return nodeConfirm_; }
    virtual NXHelpNode* getNodeHelp() { return nodeHelp_; }
    virtual gx::GxNode* getNodeMain() { return nodeMain_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    // Loading needs no step of its own, because all wiring happens in the member binding.
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // Each hook receives the control event; returning null means the press runs no action.
    virtual gx::GxAction* createPressButtonOptions01LAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonOptions01RAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonOptions02LAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonOptions02RAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonOptionsHelpAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonOptionsOkAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonOptionsResetAction(unsigned int controlEvent) = 0;

private:
    // Set only by onAssignGuiMemberVariable and null until then. In the subclass, 01 is effects
    // and 02 is music, with L for on and R for off.
    gx::extension::GxControlButton* buttonOptions01L_ = nullptr;
    gx::extension::GxControlButton* buttonOptions01R_ = nullptr;
    gx::extension::GxControlButton* buttonOptions02L_ = nullptr;
    gx::extension::GxControlButton* buttonOptions02R_ = nullptr;
    gx::extension::GxControlButton* buttonOptionsHelp_ = nullptr;
    gx::extension::GxControlButton* buttonOptionsOk_ = nullptr;
    gx::extension::GxControlButton* buttonOptionsReset_ = nullptr;
    NXLabelTTF* labelOptions01_ = nullptr;
    NXLabelTTF* labelOptions01L_ = nullptr;
    NXLabelTTF* labelOptions01R_ = nullptr;
    NXLabelTTF* labelOptions02_ = nullptr;
    NXLabelTTF* labelOptions02L_ = nullptr;
    NXLabelTTF* labelOptions02R_ = nullptr;
    NXLabelTTF* labelOptionsHelp_ = nullptr;
    NXLabelTTF* labelOptionsOk_ = nullptr;
    NXLabelTTF* labelOptionsReset_ = nullptr;
    NXLabelTTF* labelOptionsTitle_ = nullptr;
    NXConfirmNode* nodeConfirm_ = nullptr;
    NXHelpNode* nodeHelp_ = nullptr;
    gx::GxNode* nodeMain_ = nullptr;
};

}  // namespace noxvale
