/*
 * Runs the pause panel. Each press becomes an action: Options is a deferred call-func, while
 * Restart and Exit are built by NXActions to change scene. onEnterBefore hides the panel, shows
 * the menu and gives the options panel an Ok action that swaps the menu back. visitStage records
 * the world and stage that Restart and Exit use. Both of those set leaving_ when their action is
 * created, before it runs.
 */
#include "screens/NXPauseNode.h"

#include "engine/scene/GxAction.h"
#include "screens/NXActions.h"
#include "screens/NXFocusCycle.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXOptionsNode.h"

namespace noxvale {

NXPauseNode::~NXPauseNode() {
    gx::gxReleaseIfHeld(resumeAction_);
    resumeAction_ = nullptr;
}

void NXPauseNode::onEnterTransitionDidFinish() {
    NXPauseNodeBase::onEnterTransitionDidFinish();
    // Coming after the base step, this leaves the keypad off whatever that step set.
    setKeypadEnabled(false);
}

void NXPauseNode::onEnterBefore() {
    setVisible(false);
    showOptions(false);
    if (NXOptionsNode* options = getNodeOptions()) {
        // A new Ok action is installed at each entry, replacing the one the options panel held
        // before.
        options->setOkAction(createCallFuncAction([this](gx::GxObject*) { showOptions(false); }, nullptr));
    }
}

void NXPauseNode::showOptions(bool shown) {
    if (gx::GxNode* menu = getNodeMenu()) {
        menu->setVisible(!shown);
    }
    if (NXOptionsNode* options = getNodeOptions()) {
        options->setVisible(shown);
    }
}

void NXPauseNode::visitStage(const oruk::user::stage_record& record) {
    // Only the current record is taken. If none is visited, world_ and stage_ keep their earlier
    // values, 0 at first.
    if (record.current) {
        world_ = record.world;
        stage_ = record.id;
    }
}

void NXPauseNode::setResumeAction(gx::GxAction* action) {
    if (action != resumeAction_) {
        gx::gxReplaceRetained(resumeAction_, action);
    }
}

gx::GxAction* NXPauseNode::createPressButtonResumeAction(unsigned int) {
    if (resumeAction_ == nullptr) {
        return nullptr;
    }
    auto* copy = static_cast<gx::GxAction*>(resumeAction_->copy());
    copy->autorelease();
    return copy;
}

gx::GxAction* NXPauseNode::createPressButtonRestartAction(unsigned int) {
    // leaving_ turns true as soon as the action is built, even if the action never runs.
    leaving_ = true;
    return NXActions::createShowLevelSceneAction(world_, stage_, true, false);
}

gx::GxAction* NXPauseNode::createPressButtonOptionsAction(unsigned int) {
    return createCallFuncAction([this](gx::GxObject*) { showOptions(true); }, nullptr);
}

gx::GxAction* NXPauseNode::createPressButtonExitAction(unsigned int) {
    leaving_ = true;
    return NXActions::createShowStagesSceneAction(static_cast<unsigned>(world_));
}

gx::extension::GxControlButton* NXPauseNode::getNextFocusButton(gx::extension::GxControlButton* current,
                                                                bool forward) {
    return nextInFocusCycle({getButtonResume(), getButtonRestart(), getButtonOptions(), getButtonExit()}, current,
                            forward);
}

}  // namespace noxvale
