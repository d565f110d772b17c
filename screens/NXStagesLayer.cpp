/*
 * Drives the stages screen for one world. visitWorld and visitTotals fill the labels and the
 * page-turn fields from the progress walk. onEnterBefore then uses those fields to show, hide and
 * enable Previous and Next, so the walk must come first. The left and right keys either step the
 * focus along the four tile buttons or, from an edge tile, press a page turner, whose action
 * builds the screen for the other world.
 */
#include "screens/NXStagesLayer.h"

#include <algorithm>

#include "engine/ui/GxControlButton.h"
#include "screens/NXActions.h"
#include "screens/NXFocusCycle.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXScreenMusic.h"
#include "screens/NXStageNode.h"

namespace noxvale {

namespace {

gx::extension::GxControlButton* tileButton(NXStageNode* tile) {
    return tile != nullptr ? tile->getButton() : nullptr;
}

// The container of a page turner, which shows and hides with its decorations.
void showContainer(gx::extension::GxControlButton* button, bool visible) {
    if (button != nullptr && button->getParent() != nullptr) {
        button->getParent()->setVisible(visible);
    }
}

bool containerShown(gx::extension::GxControlButton* button) {
    return button != nullptr && button->getParent() != nullptr && button->getParent()->isVisible();
}

}  // namespace

void NXStagesLayer::visitWorld(const oruk::user::world_record& world) {
    // Every world record, current or not, widens highest and lowest, and only the current world
    // sets the page-turn fields. With current world 2, previous is 1 and enabled, and next is 3,
    // enabled by world 2's own unlocked flag.
    const auto number = static_cast<std::uint32_t>(world.id);
    if (world.currentWorld) {
        previousWorld_ = number - 1;
        previousEnabled_ = number != 1;
        nextWorld_ = number + 1;
        nextEnabled_ = world.unlocked;
        if (NXLabelTTF* name = getLabelName()) {
            name->setStringWithFormat(world.name.c_str());
        }
        if (NXLabelTTF* unlock = getLabelBadgesUnlock()) {
            unlock->setStringWithFormat(world.badgesNeeded);
        }
    }
    highestWorld_ = std::max(highestWorld_, number);
    lowestWorld_ = std::min(lowestWorld_, number);
}

void NXStagesLayer::visitTotals(const oruk::user::totals_record& totals) {
    if (NXLabelTTF* score = getLabelScore()) {
        score->setStringWithFormat(totals.score);
    }
    if (NXLabelTTF* badges = getLabelBadgesTotal()) {
        badges->setStringWithFormat(totals.badges);
    }
}

void NXStagesLayer::onEnterBefore() {
    playScreenMusic(*this, NXScreenMusic::home);
    setVisible(true);
    gx::extension::GxControlButton* next = getButtonNext();
    // Next shows while the next world is at most one past the highest. On world 3 of 3, next is 4
    // and 4 <= 4, so Next shows and leads to the final screen.
    showContainer(next, nextWorld_ <= highestWorld_ + 1);
    if (next != nullptr) {
        next->setEnabled(nextEnabled_);
    }
    gx::extension::GxControlButton* previous = getButtonPrevious();
    // Previous hides on world 1, because its previous world 0 is not above lowestWorld_, which is
    // 0.
    showContainer(previous, previousWorld_ > lowestWorld_);
    if (previous != nullptr) {
        previous->setEnabled(previousEnabled_);
    }
    if (gx::extension::GxControlButton* back = getButtonBack()) {
        back->setEnabled(true);
    }
}

void NXStagesLayer::onKeyValidate(bool pressed) {
    if (pressed) {
        pressFocusButton();
    }
}

void NXStagesLayer::onKeyBack(bool pressed) {
    if (pressed && getButtonBack() != nullptr) {
        getButtonBack()->sendActionsForControlEvents(kPressControlEvent);
    }
}

void NXStagesLayer::onKeyLeft(bool pressed) {
    if (pressed) {
        moveFocusOrTurnPage(getNodeStage01(), getButtonPrevious(), false);
    }
}

void NXStagesLayer::onKeyRight(bool pressed) {
    if (pressed) {
        moveFocusOrTurnPage(lastTileWithAStage(), getButtonNext(), true);
    }
}

// A world of fewer than four stages is turned from its last stage's tile: the tiles after it can
// never take the focus, so the page would otherwise stay shut to the keys.
NXStageNode* NXStagesLayer::lastTileWithAStage() {
    // Falls back to tile 01 even when that tile has no stage or is null. In that case tileButton
    // gives null and the key steps the focus.
    NXStageNode* last = getNodeStage01();
    for (NXStageNode* tile : {getNodeStage02(), getNodeStage03(), getNodeStage04()}) {
        if (tile != nullptr && tile->hasStage()) {
            last = tile;
        }
    }
    return last;
}

void NXStagesLayer::moveFocusOrTurnPage(NXStageNode* edgeTile, gx::extension::GxControlButton* turner, bool forward) {
    gx::extension::GxControlButton* edge = tileButton(edgeTile);
    // When the edge tile's button is not highlighted, the key moves the focus, and only a
    // highlighted edge turns the page. containerShown returns false for a null turner, so
    // isEnabled is reached only when there is a turner.
    if (edge == nullptr || !edge->isHighlighted()) {
        stepFocus(forward);
    } else if (containerShown(turner) && turner->isEnabled()) {
        turner->sendActionsForControlEvents(kPressControlEvent);
    }
}

void NXStagesLayer::stepFocus(bool forward) {
    gx::extension::GxControlButton* current = getFocusButton();
    // With no focused button nothing moves, and a disabled next button leaves the focus where it
    // is.
    gx::extension::GxControlButton* next = current != nullptr ? getNextFocusButton(current, forward) : nullptr;
    if (next != nullptr && next->isEnabled()) {
        setFocusButton(next);
    }
}

gx::extension::GxControlButton* NXStagesLayer::getDefaultFocusButton() {
    return tileButton(getNodeStage01());
}

gx::extension::GxControlButton* NXStagesLayer::getNextFocusButton(gx::extension::GxControlButton* current,
                                                                  bool forward) {
    return nextInFocusCycle({tileButton(getNodeStage01()), tileButton(getNodeStage02()), tileButton(getNodeStage03()),
                             tileButton(getNodeStage04())},
                            current, forward);
}

gx::GxAction* NXStagesLayer::createPressButtonBackAction(unsigned int) {
    return NXActions::createShowWelcomeSceneAction();
}

gx::GxAction* NXStagesLayer::createPressButtonNextAction(unsigned int) {
    // With highest 3, world 2's next is 3 < 4, which opens the stages of world 3. World 3's next
    // is 4, which opens the final screen.
    if (nextWorld_ < highestWorld_ + 1) {
        return NXActions::createShowStagesSceneAction(nextWorld_);
    }
    return NXActions::createShowFinalSceneAction();
}

gx::GxAction* NXStagesLayer::createPressButtonPreviousAction(unsigned int) {
    return NXActions::createShowStagesSceneAction(previousWorld_);
}

}  // namespace noxvale
