/*
 * Drives the finish panel's count-up. setResults stores a run's numbers and starts one action
 * sequence that, line by line, plays a count sound, runs an NXContextAction that passes its
 * progress to countLine, and then calls closeLine to play the badge or record sound. countLine and
 * closeLine write that line's Context in contexts_, and updateView redraws all four lines from the
 * contexts alone. Any change of visibility clears the contexts, and onEnterBefore hides the panel.
 * visitStage, given one stage record at a time, records the current stage and the one after it,
 * which Next uses to choose its scene.
 */
#include "screens/NXFinishNode.h"

#include "engine/core/GxArray.h"
#include "engine/scene/GxActionInterval.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/scene/GxSequence.h"
#include "game/NXAudioNode.h"
#include "game/ProgressStore.h"
#include "screens/NXActions.h"
#include "screens/NXFocusCycle.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXIconNode.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXScene.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace noxvale {

namespace {

// Each line takes 1.1 s: its count, a short pause, its close, a longer pause.
constexpr float kCountSeconds = 0.5f;
constexpr float kCloseDelaySeconds = 0.1f;
constexpr float kLineGapSeconds = 0.5f;
// The molecule line counts faster and closes at once; the 0.825 s left (1.1 − 0.275) is a single
// delay after its close, so it too takes 1.1 s.
constexpr float kMoleculeCountSeconds = 0.275f;
constexpr float kLineSeconds = 1.1f;
// The progress counted in millionths, so a count's product stays in whole numbers.
constexpr std::uint64_t kProgressSteps = 1000000;
// The first stage of a world: Next on the stage before it goes to the stages screen.
constexpr int kStagesPerWorldId = 100;

// Badges won in the count-up running now, shared by every finish panel: the n-th plays badge
// sound n.
unsigned badgesWon = 0;

// A step of the count-up: one line's count over its duration on the finish panel it runs on.
class NXContextAction : public gx::GxActionInterval {
public:
    // The line is fixed at creation and carried into copies; the action is returned autoreleased.
    static NXContextAction* create(float duration, NXFinishNode::Line line) {
        auto* action = new NXContextAction();
        action->initWithDuration(duration);
        action->line_ = line;
        action->autorelease();
        return action;
    }

    // Only the line is copied by hand; the finish panel is not, since startWithTarget finds it
    // again on each start.
    gx::GxObject* copyWithZone(gx::GxZone* zone) override {
        gx::GxZone ownZone;
        auto* copy = gx::zoneCopyTarget<NXContextAction>(zone, ownZone);
        GxActionInterval::copyWithZone(zone);
        copy->line_ = line_;
        return copy;
    }

    void startWithTarget(gx::GxNode* target) override {
        GxActionInterval::startWithTarget(target);
        // A target that is not a finish panel leaves finish_ null, and update then does nothing.
        finish_ = dynamic_cast<NXFinishNode*>(target);
    }

    // Each tick recounts the line from its progress, which runs from 0 to 1, rather than adding to
    // the last value, so the shown number depends only on how far the interval has run.
    void update(float progress) override {
        if (finish_ != nullptr) {
            finish_->countLine(line_, progress);
        }
    }

private:
    NXFinishNode::Line line_ = NXFinishNode::atomLine;
    NXFinishNode* finish_ = nullptr;  // the target
};

void setShown(gx::GxNode* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// Shows or hides the label's parent, so a line's label and everything sharing that parent appear
// together; a null node or parent changes nothing.
void setParentShown(gx::GxNode* node, bool shown) {
    if (node != nullptr) {
        setShown(node->getParent(), shown);
    }
}

void setIconState(NXIconNode* icon, bool earned) {
    if (icon != nullptr) {
        icon->setState(earned);
    }
}

// Whether the stage is open as the store stands now, after the result of the run just won.
bool stageOpenNow(int stageId) {
    // Walks every stage record of the shared user; the last record whose id matches sets the
    // answer, and an id that never matches leaves it false.
    struct opening : oruk::user::visitor {
        void visitStage(const oruk::user::stage_record& record) override {
            if (record.id == id) {
                open = record.unlocked;
            }
        }
        int id = 0;
        bool open = false;
    };
    opening stage;
    stage.id = stageId;
    oruk::user::sharedUser().visit(stage);
    return stage.open;
}

}  // namespace

// Progress at or below 0, and NaN, since the comparison fails, gives 0; progress of 1 or more
// gives the total exactly.
unsigned countedPart(unsigned total, float progress) {
    if (!(progress > 0.0f)) {
        return 0;
    }
    if (progress >= 1.0f) {
        return total;
    }
    // Example: total 7 at progress 0.5 gives 500000 steps, then (3500000 + 500000) / 1000000 = 4,
    // the half rounded up. The product is 64-bit, and with total below 2^32 and at most 1000000
    // steps it cannot overflow.
    const auto steps = static_cast<std::uint64_t>(std::llround(static_cast<double>(progress) * kProgressSteps));
    return static_cast<unsigned>((total * steps + kProgressSteps / 2) / kProgressSteps);
}

// The panel stays hidden until something shows it; if it was visible, setVisible also clears the
// lines.
void NXFinishNode::onEnterBefore() {
    setVisible(false);
}

void NXFinishNode::setVisible(bool visible) {
    // Only a real change clears and redraws, so the lines start blank whenever the panel appears
    // or disappears; the base call follows the redraw.
    if (visible != isVisible()) {
        clearContexts();
        updateView();
    }
    NXFinishNodeBase::setVisible(visible);
}

void NXFinishNode::clearContexts() {
    contexts_.fill(Context{});
}

void NXFinishNode::setResults(unsigned atoms, unsigned atomsNeeded, int timeMargin, bool molecule, unsigned score,
                              bool record) {
    atoms_ = atoms;
    atomsNeeded_ = atomsNeeded;
    timeMargin_ = timeMargin;
    molecule_ = molecule;
    score_ = score;
    record_ = record;
    // Each step reads these members when it runs, so they must be set before the sequence starts.
    runUpdateViewAction();
}

void NXFinishNode::runUpdateViewAction() {
    // Resets the shared count so this run's first won badge plays kBadgeLostSound + 1.
    badgesWon = 0;
    // Wraps a plain step in a call-function action with no target; the step is copied into the
    // closure.
    auto call = [](const std::function<void()>& step) {
        return createCallFuncAction([step](gx::GxObject*) { step(); }, nullptr);
    };
    // Whether a line plays its count sound is decided now, from the value at build time, so a line
    // with nothing to count stays silent.
    auto countSoundWhen = [this, call](bool counts) {
        return call([this, counts] {
            if (counts) {
                playSound(kCountSound);
            }
        });
    };
    auto close = [this, call](Line line) { return call([this, line] { closeLine(line); }); };

    // Timeline: atoms count from 0 to 0.5 s and close at 0.6; time counts from 1.1 and closes at
    // 1.7; the molecule counts from 2.2 and closes at 2.475; the score counts from 3.3 and closes
    // at 3.9; the sequence ends at 4.4 s.
    gx::GxArray* steps = gx::GxArray::create();
    steps->addObject(countSoundWhen(atoms_ > 0));
    steps->addObject(NXContextAction::create(kCountSeconds, atomLine));
    steps->addObject(gx::GxDelayTime::create(kCloseDelaySeconds));
    steps->addObject(close(atomLine));
    steps->addObject(gx::GxDelayTime::create(kLineGapSeconds));
    steps->addObject(countSoundWhen(timeMargin_ != 0));
    steps->addObject(NXContextAction::create(kCountSeconds, timeLine));
    steps->addObject(gx::GxDelayTime::create(kCloseDelaySeconds));
    steps->addObject(close(timeLine));
    steps->addObject(gx::GxDelayTime::create(kLineGapSeconds));
    // No count sound precedes the molecule line, which has no number to count.
    steps->addObject(NXContextAction::create(kMoleculeCountSeconds, moleculeLine));
    steps->addObject(close(moleculeLine));
    steps->addObject(gx::GxDelayTime::create(kLineSeconds - kMoleculeCountSeconds));
    steps->addObject(countSoundWhen(score_ > 0));
    steps->addObject(NXContextAction::create(kCountSeconds, scoreLine));
    steps->addObject(gx::GxDelayTime::create(kCloseDelaySeconds));
    steps->addObject(close(scoreLine));
    steps->addObject(gx::GxDelayTime::create(kLineGapSeconds));
    runAction(gx::GxSequence::create(steps));
}

void NXFinishNode::countLine(Line line, float progress) {
    Context& counted = contexts_[line];
    switch (line) {
        case atomLine:
            counted.value = countedPart(atoms_, progress);
            // The badge is won only when the count equals the stage's need, so it is false
            // mid-count and for any final count other than atomsNeeded_.
            counted.success = counted.value == atomsNeeded_;
            break;
        case timeLine: {
            // Takes the size of a negative margin through unsigned negation, which also holds for
            // the most negative int: −5 gives 5.
            const unsigned magnitude =
                timeMargin_ < 0 ? 0u - static_cast<unsigned>(timeMargin_) : static_cast<unsigned>(timeMargin_);
            counted.value = countedPart(magnitude, progress);
            // A late run shows '+' until its count starts at progress 0, then '-' from the first
            // tick onwards; a run on time is always a success.
            counted.success = timeMargin_ >= 0 || !(progress > 0.0f);
            break;
        }
        case moleculeLine:
            // The molecule line has no number, so its value is left as it is.
            counted.success = molecule_;
            break;
        case scoreLine:
            counted.value = countedPart(score_, progress);
            counted.success = record_;
            break;
        default:
            return;
    }
    // Counting reopens the line; closeLine sets done again.
    counted.done = false;
    // Marks this line and every earlier one as started, so lines always appear in order even if an
    // earlier one never counted.
    for (unsigned index = 0; index <= line; ++index) {
        contexts_[index].started = true;
    }
    updateView();
}

void NXFinishNode::closeLine(Line line) {
    if (line >= lineCount) {
        return;
    }
    Context& closed = contexts_[line];
    // A won badge on the first three lines plays kBadgeLostSound plus its rank in this run, so the
    // first is 7, the second 8 and the third 9, while a lost badge plays 6. The score line plays
    // 10 on a record and nothing otherwise.
    if (closed.success) {
        if (line == scoreLine) {
            playSound(kRecordSound);
        } else {
            ++badgesWon;
            playSound(kBadgeLostSound + static_cast<int>(badgesWon));
        }
    } else if (line != scoreLine) {
        playSound(kBadgeLostSound);
    }
    closed.done = true;
    updateView();
}

void NXFinishNode::updateView() {
    const Context& atom = contexts_[atomLine];
    // A line shows once it has started; the label's parent holds the whole line, so the parent is
    // toggled.
    setParentShown(getLabelFinishAtom(), atom.started);
    if (NXLabelTTF* label = getLabelFinishAtom()) {
        // Passes the counted atoms and atomsNeeded_ to the label's format.
        label->setStringWithFormat(atom.value, atomsNeeded_);
    }
    setIconState(getNodeAtom(), atom.done && atom.success);

    const Context& time = contexts_[timeLine];
    setParentShown(getLabelFinishTime(), time.started);
    if (NXLabelTTF* label = getLabelFinishTime()) {
        // The sign goes in as an int character code, '+' on success, followed by the margin
        // counted so far.
        label->setStringWithFormat(static_cast<int>(time.success ? '+' : '-'), time.value);
    }
    setIconState(getNodeTime(), time.done && time.success);

    const Context& molecule = contexts_[moleculeLine];
    setParentShown(getLabelFinishMolecule(), molecule.started);
    if (NXLabelTTF* label = getLabelFinishMolecule()) {
        // Shows 2 once the molecule line has closed as won, otherwise 1: the multiplier shown.
        label->setStringWithFormat(molecule.done && molecule.success ? 2 : 1);
    }
    setIconState(getNodeMolecule(), molecule.done && molecule.success);

    const Context& score = contexts_[scoreLine];
    setParentShown(getLabelFinishScore(), score.started);
    if (NXLabelTTF* label = getLabelFinishScore()) {
        label->setStringWithFormat(score.value);
    }
    // The record mark shows only after the score line closes on a record.
    setShown(getLabelFinishRecord(), score.done && score.success);
}

// Stays silent when the panel is outside a scene or the scene has no audio node.
void NXFinishNode::playSound(int sound) {
    NXScene* scene = getScene();
    if (scene != nullptr && scene->getAudioNode() != nullptr) {
        scene->getAudioNode()->playEvent(sound, {});
    }
}

void NXFinishNode::visitStage(const oruk::user::stage_record& record) {
    // With records visited in order, the first record met while nextStage_ is 0 becomes the next
    // stage. The current record zeroes it, so the record right after the current one is taken. If
    // the current stage is last, nextStage_ stays 0.
    if (nextStage_ == 0) {
        nextWorld_ = record.world;
        nextStage_ = record.id;
    }
    if (record.current) {
        if (NXLabelTTF* label = getLabelFinishName()) {
            label->setStringWithFormat(record.name.c_str());
        }
        world_ = record.world;
        stage_ = record.id;
        nextStage_ = 0;
    }
}

gx::GxAction* NXFinishNode::createPressButtonBackAction(unsigned int) {
    // Back leads to the stages of the current stage's world.
    return NXActions::createShowStagesSceneAction(static_cast<unsigned>(world_));
}

gx::GxAction* NXFinishNode::createPressButtonNextAction(unsigned int controlEvent) {
    // A zero nextStage_ means the current stage was the last, so Next shows the credits.
    if (nextStage_ == 0) {
        return NXActions::createShowCreditsSceneAction();
    }
    // A won run that scored nothing leaves the next stage shut: its world's page shows it so.
    if (nextStage_ % kStagesPerWorldId == 1 || !stageOpenNow(nextStage_)) {
        // An id whose remainder by 100 is 1, such as 201, starts a new world, so Next takes Back's
        // path to the stages screen instead of opening the level.
        return createPressButtonBackAction(controlEvent);
    }
    return NXActions::createShowLevelSceneAction(nextWorld_, nextStage_, true, true);
}

gx::GxAction* NXFinishNode::createPressButtonRestartAction(unsigned int) {
    // Restart reloads the current world and stage.
    return NXActions::createShowLevelSceneAction(world_, stage_, true, false);
}

gx::extension::GxControlButton* NXFinishNode::getNextFocusButton(gx::extension::GxControlButton* current,
                                                                 bool forward) {
    // Back, Restart and Next in that order; any other button, or null, comes back unchanged.
    return nextInFocusCycle({getButtonBack(), getButtonRestart(), getButtonNext()}, current, forward);
}

}  // namespace noxvale
