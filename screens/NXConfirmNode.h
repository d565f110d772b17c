#pragma once

#include "screens/NXConfirmNodeBase.h"
#include "screens/NXFocusButtonHandler.h"

namespace noxvale {

// The yes/no question a screen shows when it needs an answer. The owner gives it the action to run
// on Yes and, if it likes, a node of its own that the question hides while it shows; No hides the
// question again. Its texts are the owning scene's, so each owner asks its own question.
class NXConfirmNode : public NXConfirmNodeBase, public NXFocusButtonHandler {
public:
    ~NXConfirmNode() override;

    virtual gx::GxNode* getHiddenNode() { return hiddenNode_; }
    virtual void setHiddenNode(gx::GxNode* node) { hiddenNode_ = node; }
    virtual gx::GxAction* getYesAction() { return yesAction_; }
    // Retains the action until another is set or the question goes.
    virtual void setYesAction(gx::GxAction* action);
    gx::extension::GxControlButton* getDefaultFocusButton() override { return getButtonNo(); }
    // No and Yes in turn, whichever the direction.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current,
                                                       bool forward) override;

    // The hidden node shows exactly when the question does not.
    void setVisible(bool visible) override;
    void onEnterBefore() override {}

    gx::GxAction* createPressButtonNoAction(unsigned int controlEvent) override;
    // A copy of the Yes action, so two presses never run one action object twice at once; with no
    // action set, Yes only closes the question.
    gx::GxAction* createPressButtonYesAction(unsigned int controlEvent) override;

private:
    gx::GxNode* hiddenNode_ = nullptr;    // not retained
    gx::GxAction* yesAction_ = nullptr;  // retained
};

}  // namespace noxvale
