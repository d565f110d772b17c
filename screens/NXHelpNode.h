#pragma once

#include "screens/NXFocusButtonHandler.h"
#include "screens/NXHelpNodeBase.h"

namespace noxvale {

// The help panel a holder opens over its own content: the game and its items explained, with the
// controls of this machine (the on-screen controls on a mobile device, the keyboard and controller
// elsewhere). While it shows, the holder's node is hidden; Back closes it. The holder drives its keys.
class NXHelpNode : public NXHelpNodeBase, public NXFocusButtonHandler {
public:
    ~NXHelpNode() override;

    virtual gx::GxNode* getHiddenNode() { return hiddenNode_; }
    virtual void setHiddenNode(gx::GxNode* node) { hiddenNode_ = node; }
    gx::extension::GxControlButton* getDefaultFocusButton() override { return getButtonBack(); }
    // The focus never leaves Back.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton*, bool) override {
        return getButtonBack();
    }

    // The hidden node shows exactly when the panel does not.
    void setVisible(bool visible) override;
    // Chooses the explanation of the controls.
    void onEnterBefore() override;

    gx::GxAction* createPressButtonBackAction(unsigned int controlEvent) override;

private:
    gx::GxNode* hiddenNode_ = nullptr;  // not retained
};

}  // namespace noxvale
