/*
 * Drives the level screen from the play context. update advances the clock and rewrites the three
 * counter labels only when a value changed. The pause button stops play and shows the pause panel,
 * whose resume action restarts play. A death or a victory begins at most one ending through
 * beginEnding. Pad keys go to panelInCharge, the deepest panel on screen, so focus and back
 * presses reach the topmost visible panel. The fade layer covers the stage at entry and before the
 * rebuild after a death.
 */
#include "screens/NXLevelLayer.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxBool.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxFadeIn.h"
#include "engine/scene/GxFadeOut.h"
#include "engine/scene/GxLayerColor.h"
#include "engine/scene/GxSequence.h"
#include "engine/ui/GxControlButton.h"
#include "game/Application.h"
#include "game/CharacterNotifications.h"
#include "game/ControllerNotification.h"
#include "game/NXAudioNode.h"
#include "game/NXLeveleditorNode.h"
#include "game/PadNotification.h"
#include "game/PlayContext.h"
#include "levels/LevelLoader.h"
#include "screens/NXActions.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXControllerNode.h"
#include "screens/NXFinishNode.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXHelpNode.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXOptionsNode.h"
#include "screens/NXPauseNode.h"
#include "screens/NXScene.h"

namespace noxvale {

namespace {

namespace pad = oruk::commons::notification::pad;

// The fade layer draws premultiplied: (GL_ONE, GL_ONE_MINUS_SRC_ALPHA).
constexpr gx::gxBlendFunc kFadeBlend{1, 0x303};
// The entry fade-out takes one second and the death fade-in half of one; each is followed by a
// tenth of a second before its next step.
constexpr float kEntryFadeSeconds = 1.0f;
constexpr float kDeathFadeSeconds = 0.5f;
constexpr float kFadePauseSeconds = 0.1f;
// The audio node's music of a won stage.
constexpr unsigned kWinMusic = 3;
// A won run counts the stage's one molecule.
constexpr int kMoleculeTotal = 1;

// Every caller checks the result for null and then skips the clock and counters rather than
// failing.
oruk::context* playContext() {
    return oruk::application::sharedContext();
}

// Shown on screen: the node and every node holding it are visible.
bool isShown(gx::GxNode* node) {
    // Null counts as not shown, so a member missing from the document never takes the pad.
    if (node == nullptr) {
        return false;
    }
    // Walks up to the root, so a panel inside a hidden pause panel counts as hidden even when its
    // own flag is set.
    for (gx::GxNode* holder = node; holder != nullptr; holder = holder->getParent()) {
        if (!holder->isVisible()) {
            return false;
        }
    }
    return true;
}

void setShown(gx::GxNode* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void pressButton(gx::extension::GxControlButton* button) {
    // A null button is skipped, so a panel without that button ignores the key.
    if (button != nullptr) {
        button->sendActionsForControlEvents(NXNodeBase::kPressControlEvent);
    }
}

}  // namespace

NXLevelLayer::NXLevelLayer() {
    // The selectors are cast to the engine's one-object callback type; the destructor removes each
    // of the three observers added here.
    oruk::addCharacterDieObserver(this, static_cast<gx::SEL_CallFuncO>(&NXLevelLayer::onCharacterDie));
    oruk::addCharacterWinObserver(this, static_cast<gx::SEL_CallFuncO>(&NXLevelLayer::onCharacterWin));
    oruk::addControllerObserver(this, static_cast<gx::SEL_CallFuncO>(&NXLevelLayer::onControllerNotification));
}

NXLevelLayer::~NXLevelLayer() {
    oruk::removeCharacterDieObserver(this);
    oruk::removeCharacterWinObserver(this);
    oruk::removeControllerObserver(this);
}

void NXLevelLayer::visitStage(const oruk::user::stage_record& record) {
    // Any record not marked current leaves the layer as it was.
    if (!record.current) {
        return;
    }
    world_ = record.world;
    stage_ = record.id;
    timeLimit_ = record.timeLimit;
    if (const oruk::context* play = playContext()) {
        // Items already held in this play are counted. The molecule counts as held only when the
        // context names exactly one.
        atoms_ = play->atomsCollected();
        molecule_ = play->moleculeNames.size() == 1;
    }
}

// The fade layer starts fully opaque over the stage and then fades out. The clock is stopped
// meanwhile, and the level is marked running last, after the fade has begun.
void NXLevelLayer::onEnterBefore() {
    setShown(getButtonDebug(), false);
    if (gx::GxLayerColor* transition = getNodeTransition()) {
        transition->setBlendFunc(kFadeBlend);
        transition->setVisible(true);
        transition->setOpacity(255);
    }
    if (NXControllerNode* controller = getNodeController()) {
        controller->setVisible(true);
    }
    setShown(getNodeLeveleditor(), true);
    setShown(getNodePause(), false);
    oruk::context* play = playContext();
    if (play != nullptr) {
        play->stopClock();
    }
    if (gx::GxLayerColor* transition = getNodeTransition()) {
        // Faded out, the layer is hidden: drawn clear over the whole screen it would cost every frame.
        transition->runAction(gx::GxSequence::create(
            gx::GxFadeOut::create(kEntryFadeSeconds), gx::GxDelayTime::create(kFadePauseSeconds),
            createCallFuncAction([transition](gx::GxObject*) { transition->setVisible(false); }, nullptr), nullptr));
    }
    if (play != nullptr) {
        play->levelRunning = true;
    }
}

void NXLevelLayer::update(float delta) {
    oruk::context* play = playContext();
    if (play == nullptr) {
        return;
    }
    const float elapsed = play->updateClock(delta);
    // Truncated, so the labels change once per whole second: 59.9 elapsed shows as 59.
    const auto wholeSeconds = static_cast<unsigned>(elapsed);
    if (wholeSeconds != seconds_) {
        seconds_ = wholeSeconds;
        dirty_ = true;
    }
    // A changed total forces a refresh. Otherwise the method stops here unless the second or an
    // item event set dirty_.
    if (play->atomTotal != atomTotal_) {
        atomTotal_ = play->atomTotal;
        dirty_ = true;
    } else if (!dirty_) {
        return;
    }
    if (NXLabelTTF* label = getLabelLevelAtom()) {
        label->setStringWithFormat(atoms_, atomTotal_);
    }
    // Signed subtraction: a 60-second limit at 75 seconds gives -15, shown as '-' and 15; at 40
    // seconds it gives '+' and 20.
    const long margin = static_cast<long>(timeLimit_) - static_cast<long>(seconds_);
    if (NXLabelTTF* label = getLabelLevelTime()) {
        // The sign goes as an int character code, which is what a char becomes in C variable
        // arguments. A label whose format does not take these two values shows its text unfilled.
        label->setStringWithFormat(static_cast<int>(margin < 0 ? '-' : '+'),
                                   static_cast<unsigned>(margin < 0 ? -margin : margin));
    }
    if (NXLabelTTF* label = getLabelLevelMolecule()) {
        // Held or not, out of one molecule, matching kMoleculeTotal.
        label->setStringWithFormat(molecule_ ? 1 : 0, 1);
    }
    // Cleared only after all three labels are written, so a missing label does not block the
    // others.
    dirty_ = false;
}

// Item events only mark the counters; update writes the labels on its next frame.
void NXLevelLayer::onMoleculeCollected() {
    if (!molecule_) {
        molecule_ = true;
        dirty_ = true;
    }
}

void NXLevelLayer::onAtomsChanged(unsigned collected, unsigned total) {
    if (collected != atoms_) {
        atoms_ = collected;
        dirty_ = true;
    }
    if (total != atomTotal_) {
        atomTotal_ = total;
        dirty_ = true;
    }
}

// When the scene or its audio node is absent, nothing is muted.
void NXLevelLayer::setEffectsMuted(bool muted) {
    NXScene* scene = getScene();
    if (scene != nullptr && scene->getAudioNode() != nullptr) {
        scene->getAudioNode()->setEffectsMuted(muted);
    }
}

gx::GxAction* NXLevelLayer::createPressButtonDebugAction(unsigned int) {
    return createCallFuncAction([](gx::GxObject*) { pad::notify(pad::observers(), pad::debug, true); }, nullptr);
}

gx::GxAction* NXLevelLayer::createPressButtonPauseAction(unsigned int) {
    // Runs at the press itself: the level and its clock stop at once, while the panel changes wait
    // for the returned action to run.
    if (oruk::context* play = playContext()) {
        play->levelRunning = false;
        play->stopClock();
    }
    return createCallFuncAction(
        [this](gx::GxObject*) {
            setShown(getNodePause(), true);
            if (NXControllerNode* controller = getNodeController()) {
                controller->setVisible(false);
            }
            // The counters and the pause button hide, and the effects are muted whatever the
            // player's setting; endPause restores that setting.
            setShown(getNodeInformations(), false);
            setEffectsMuted(true);
            if (NXPauseNode* pause = getNodePause()) {
                // The pause panel is handed a fresh resume action at each pause.
                pause->setResumeAction(createResumeAction());
            }
        },
        nullptr);
}

gx::GxAction* NXLevelLayer::createResumeAction() {
    // Reverses the pause action step by step, then endPause restores the sound and the running
    // flag.
    return createCallFuncAction(
        [this](gx::GxObject*) {
            if (oruk::context* play = playContext()) {
                play->startClock();
            }
            setShown(getNodePause(), false);
            setShown(getNodeInformations(), true);
            if (NXControllerNode* controller = getNodeController()) {
                controller->setVisible(true);
            }
            endPause();
        },
        nullptr);
}

void NXLevelLayer::endPause() {
    // The effects are muted when the player's effects setting is off. Both resume and a win end
    // the pause this way.
    setEffectsMuted(!oruk::user::sharedUser().getSetting("effects"));
    LevelLoader::setPaused(false);
    if (oruk::context* play = playContext()) {
        play->levelRunning = true;
    }
}

bool NXLevelLayer::beginEnding(Ending ending) {
    NXPauseNode* pause = getNodePause();
    NXOptionsNode* options = pause != nullptr ? pause->getNodeOptions() : nullptr;
    // The first ending taken holds: ending_ is never reset to none here, so a death after a win,
    // or a second death, does nothing. A pause panel or options panel that reports leaving also
    // refuses the ending.
    if (ending_ != Ending::none || (pause != nullptr && pause->isLeaving()) ||
        (options != nullptr && options->isLeaving())) {
        return false;
    }
    ending_ = ending;
    return true;
}

void NXLevelLayer::onCharacterDie(gx::GxObject*) {
    if (!beginEnding(Ending::rebuild)) {
        return;
    }
    // Fades in to opaque over half a second, waits a tenth of a second, then runs the action that
    // shows the same world and stage again. The rebuild must cast to a finite-time action to sit
    // in the sequence. Without it, or without a fade layer, the screen stays as it is.
    gx::GxLayerColor* transition = getNodeTransition();
    auto* rebuild =
        dynamic_cast<gx::GxFiniteTimeAction*>(NXActions::createShowLevelSceneAction(world_, stage_, false, false));
    if (transition == nullptr || rebuild == nullptr) {
        return;
    }
    transition->runAction(gx::GxSequence::create(gx::GxFadeIn::create(kDeathFadeSeconds),
                                                 gx::GxDelayTime::create(kFadePauseSeconds), rebuild, nullptr));
    // After the sequence is started, the layer is made visible and clear so that the fade rises
    // over the stage.
    transition->setBlendFunc(kFadeBlend);
    transition->setVisible(true);
    transition->setOpacity(0);
}

void NXLevelLayer::onCharacterWin(gx::GxObject*) {
    if (!beginEnding(Ending::win)) {
        return;
    }
    // The victory's animation runs on during a pause: the finish panel's sounds and clicks must be
    // heard, and the level runs on behind it as after any win.
    endPause();
    NXScene* scene = getScene();
    if (scene != nullptr && scene->getAudioNode() != nullptr) {
        scene->getAudioNode()->playBackgroundMusic(kWinMusic);
    }
    if (NXControllerNode* controller = getNodeController()) {
        controller->setVisible(false);
    }
    setShown(getNodeInformations(), false);
    NXPauseNode* pause = getNodePause();
    NXFinishNode* finish = pause != nullptr ? pause->getNodeFinish() : nullptr;
    // The pause panel shows with only its finish panel, hiding its menu and options.
    if (pause != nullptr) {
        setShown(pause->getNodeMenu(), false);
        setShown(pause->getNodeOptions(), false);
        setShown(finish, true);
        pause->setVisible(true);
    }
    bool record = false;
    // submitResult fills record and returns the score, and both are handed to the finish panel.
    const unsigned score = oruk::user::sharedUser().submitResult(
        static_cast<int>(atoms_), static_cast<int>(atomTotal_), static_cast<int>(seconds_), timeLimit_,
        molecule_ ? 1 : 0, kMoleculeTotal, record);
    if (finish != nullptr) {
        // The time given is the margin left: a 90-second limit at 100 seconds gives -10.
        finish->setResults(atoms_, atomTotal_, timeLimit_ - static_cast<int>(seconds_), molecule_, score, record);
    }
}

void NXLevelLayer::onControllerNotification(gx::GxObject* object) {
    // A notification whose object is not a GxBool is ignored.
    auto* connected = dynamic_cast<gx::GxBool*>(object);
    NXControllerNode* controller = getNodeController();
    if (connected != nullptr && controller != nullptr) {
        controller->setVisible(!connected->getValue());
    }
}

// The most deeply nested panel is tested first: the confirm question and help sit inside the
// options, which sit inside the pause panel. Because isShown checks every holder, a panel counts
// only when its whole chain is visible.
NXNodeBase& NXLevelLayer::panelInCharge() {
    NXPauseNode* pause = getNodePause();
    if (pause == nullptr) {
        return *this;
    }
    if (NXOptionsNode* options = pause->getNodeOptions()) {
        if (isShown(options->getNodeConfirm())) {
            return *options->getNodeConfirm();
        }
        if (isShown(options->getNodeHelp())) {
            return *options->getNodeHelp();
        }
        if (isShown(options)) {
            return *options;
        }
    }
    if (isShown(pause->getNodeFinish())) {
        return *pause->getNodeFinish();
    }
    if (isShown(pause)) {
        return *pause;
    }
    return *this;
}

// A confirm answers No, help goes back, the options confirm with Ok, the finish panel goes back,
// and the pause panel resumes. Any other panel has no back button.
gx::extension::GxControlButton* NXLevelLayer::backButtonOf(NXNodeBase& panel) {
    if (auto* confirm = dynamic_cast<NXConfirmNode*>(&panel)) {
        return confirm->getButtonNo();
    }
    if (auto* help = dynamic_cast<NXHelpNode*>(&panel)) {
        return help->getButtonBack();
    }
    if (auto* options = dynamic_cast<NXOptionsNode*>(&panel)) {
        return options->getButtonOptionsOk();
    }
    if (auto* finish = dynamic_cast<NXFinishNode*>(&panel)) {
        return finish->getButtonBack();
    }
    if (auto* pause = dynamic_cast<NXPauseNode*>(&panel)) {
        return pause->getButtonResume();
    }
    return nullptr;
}

void NXLevelLayer::onKeyValidate(bool pressed) {
    if (pressed) {
        panelInCharge().pressFocusButton();
    }
}

void NXLevelLayer::onKeyBack(bool pressed) {
    if (!pressed) {
        return;
    }
    NXNodeBase& panel = panelInCharge();
    // The layer itself has no back button, so back presses the layer's focus button instead.
    if (&panel == this) {
        pressFocusButton();
    } else {
        pressButton(backButtonOf(panel));
    }
}

void NXLevelLayer::onKeyLeft(bool pressed) {
    if (pressed) {
        panelInCharge().moveFocus(false);
    }
}

// Up moves like left and down like right, so each panel's focus runs in one order.
void NXLevelLayer::onKeyUp(bool pressed) {
    onKeyLeft(pressed);
}

void NXLevelLayer::onKeyRight(bool pressed) {
    if (pressed) {
        panelInCharge().moveFocus(true);
    }
}

void NXLevelLayer::onKeyDown(bool pressed) {
    onKeyRight(pressed);
}

void NXLevelLayer::onKeyRestart(bool pressed) {
    // Restart presses the pause panel's restart button even while the panel is hidden.
    NXPauseNode* pause = getNodePause();
    if (pressed && pause != nullptr) {
        pressButton(pause->getButtonRestart());
    }
}

gx::extension::GxControlButton* NXLevelLayer::getDefaultFocusButton() {
    NXPauseNode* pause = getNodePause();
    if (!isShown(pause)) {
        return getButtonPause();
    }
    return pause->getDefaultFocusButton();
}

gx::extension::GxControlButton* NXLevelLayer::getNextFocusButton(gx::extension::GxControlButton* current,
                                                                 bool forward) {
    // While the pause panel is hidden, focus stays on the current button.
    NXPauseNode* pause = getNodePause();
    if (!isShown(pause)) {
        return current;
    }
    return pause->getNextFocusButton(current, forward);
}

}  // namespace noxvale
