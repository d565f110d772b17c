#pragma once

#include "screens/NXIconNodeBase.h"

namespace noxvale {

// A badge icon: a sprite holding one button that only shows whether the badge is earned, in the
// button's highlighted look when it is and its normal look when not. The button never reacts.
class NXIconNode : public NXIconNodeBase {
public:
    virtual bool getState() { return state_; }
    virtual void setState(bool state);

    void onEnterBefore() override {}
    // The button is disabled by every state; a press has nothing to do.
    gx::GxAction* createPressButtonAction(unsigned int) override { return nullptr; }

private:
    bool state_ = false;
};

}  // namespace noxvale
