#pragma once

#include <string>

#include "screens/NXFocusButtonHandler.h"
#include "screens/NXOptionsNodeBase.h"

namespace noxvale {

// The options panel: the sound effects and music switches (stored at once and applied to the
// scene's sound), the help panel, a reset of all progress after a question, and Ok, whose action
// the holder gives it (the settings screen goes home, the pause panel goes back to its menu). The
// switches show their state by highlight and are touch-only; the focus runs over Ok, Help and Reset.
// The holder drives its keys.
class NXOptionsNode : public NXOptionsNodeBase, public NXFocusButtonHandler {
public:
    // The progress store's names of the two switches.
    static constexpr const char* kEffectsSetting = "effects";
    static constexpr const char* kMusicSetting = "music";

    ~NXOptionsNode() override;

    virtual gx::GxAction* getOkAction() { return okAction_; }
    // Retains the action until another is set or the panel goes.
    virtual void setOkAction(gx::GxAction* action);
    gx::extension::GxControlButton* getDefaultFocusButton() override { return getButtonOptionsOk(); }
    // Ok, Help, Reset and round again; the question's or the help's own answer while one shows.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current, bool forward) override;

    // Takes effect at the next action step, with the switches shown as stored.
    void setVisible(bool visible) override;
    void onEnterBefore() override;

    gx::GxAction* createPressButtonOptions01LAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonOptions01RAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonOptions02LAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonOptions02RAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonOptionsHelpAction(unsigned int controlEvent) override;
    // A copy of the Ok action, so two presses never run one action object at once; null when none
    // is set, and the press only clicks.
    gx::GxAction* createPressButtonOptionsOkAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonOptionsResetAction(unsigned int controlEvent) override;
    // The progress was reset: the screen the panel shows on is being left for the story.
    bool isLeaving() const { return leaving_; }

private:
    enum class Switch { effects, music };

    // Shows the switch's pair, stores the setting and mutes or unmutes the scene's sound.
    gx::GxAction* createSwitchAction(Switch which, bool on);
    void setSwitch(Switch which, bool on);
    void showStoredSwitches();
    // Empties the progress store, then the story after 0.1 s.
    gx::GxAction* createResetAction();

    gx::GxAction* okAction_ = nullptr;  // retained
    bool leaving_ = false;
};

}  // namespace noxvale
