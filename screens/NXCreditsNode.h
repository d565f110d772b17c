#pragma once

#include "screens/NXCreditsNodeBase.h"
#include "screens/NXFocusButtonHandler.h"

namespace noxvale {

// The credits as a panel inside another screen: while it shows, the node it covers is hidden; its
// Back closes it and brings that node back. The holding screen drives its keys.
class NXCreditsNode : public NXCreditsNodeBase, public NXFocusButtonHandler {
public:
    ~NXCreditsNode() override;

    virtual gx::GxNode* getHiddenNode() { return hiddenNode_; }
    virtual void setHiddenNode(gx::GxNode* node) { hiddenNode_ = node; }
    gx::extension::GxControlButton* getDefaultFocusButton() override { return getButtonBack(); }
    // The focus never moves.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current, bool) override {
        return current;
    }

    // The covered node shows exactly when the panel does not.
    void setVisible(bool visible) override;
    void onEnterBefore() override {}
    // The back key is the holding screen's: a panel registered for it too would hand one key
    // press to that screen twice.
    void onEnterTransitionDidFinish() override;

    gx::GxAction* createPressButtonBackAction(unsigned int controlEvent) override;

private:
    gx::GxNode* hiddenNode_ = nullptr;  // not retained
};

}  // namespace noxvale
