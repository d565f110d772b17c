#pragma once

#include "screens/NXFocusButtonHandler.h"
#include "screens/NXPauseNodeBase.h"

namespace noxvale {

// The level screen's pause panel: Resume runs the action the level screen gives it, Restart plays
// the stage from its start, Options opens the options panel in the menu's place (its Ok brings the
// menu back) and Exit leaves for the stages of the world. It shows the finish panel when the stage
// is won.
class NXPauseNode : public NXPauseNodeBase, public NXFocusButtonHandler {
public:
    ~NXPauseNode() override;

    // Hidden, with the menu and not the options.
    void onEnterBefore() override;
    // The back key is the level screen's: a panel registered for it too would hand one key press
    // to the pad more than once.
    void onEnterTransitionDidFinish() override;
    // The world and stage on screen, from the current stage's record.
    void visitStage(const oruk::user::stage_record& record) override;

    virtual int getWorld() { return world_; }
    virtual int getStage() { return stage_; }
    virtual gx::GxAction* getResumeAction() { return resumeAction_; }
    // Restart or Exit was pressed: the stage is being left, though its scene is still on screen.
    bool isLeaving() const { return leaving_; }
    // Retains the action until another is set or the panel goes.
    virtual void setResumeAction(gx::GxAction* action);

    // A copy of the resume action, so two presses never run one action object at once; null, so
    // the press only clicks, when none is set.
    gx::GxAction* createPressButtonResumeAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonRestartAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonOptionsAction(unsigned int controlEvent) override;
    gx::GxAction* createPressButtonExitAction(unsigned int controlEvent) override;

    gx::extension::GxControlButton* getDefaultFocusButton() override { return getButtonResume(); }
    // Resume, Restart, Options, Exit and round again.
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current,
                                                       bool forward) override;

private:
    // The menu shows in place of the options, or the options in place of the menu.
    void showOptions(bool shown);

    int world_ = 0;
    int stage_ = 0;
    bool leaving_ = false;
    gx::GxAction* resumeAction_ = nullptr;  // retained
};

}  // namespace noxvale
