#pragma once

#include "screens/NXAboutAddresses.h"
#include "screens/NXAboutNodeBase.h"
#include "screens/NXFocusButtonHandler.h"

namespace noxvale {

// The about panel: Rate and the links open the game's web pages in the desktop's browser (the
// game stays where it is), Credits opens the credits panel over the main content, Ok goes home.
// The focus runs over Ok, Rate and Credits; the links are touch-only. The holder drives its keys.
class NXAboutNode : public NXAboutNodeBase, public NXFocusButtonHandler {
public:
    gx::extension::GxControlButton* getDefaultFocusButton() override { return getButtonAboutOk(); }
    // Ok, Rate, Credits and round again; the credits panel's own answer while it shows.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current, bool forward) override;

    void onEnterBefore() override;

    gx::GxAction* createPressButtonAboutCreditsAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonAboutOkAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonAboutRateAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonAppsOvelinAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonAppsQT5Action(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonAppsSarrowixAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonAppsTemblaAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonAppsGlimvorAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonFollowFacebookAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonFollowTwitterAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonFollowWebAction(unsigned int controlEvent) override;

private:
    static gx::GxAction* createOpenPageAction(NXAboutLink link);
};

}  // namespace noxvale
