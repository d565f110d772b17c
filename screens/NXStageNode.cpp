/*
 * Fills one stage tile from the progress walk and decides what the tile shows. visitStage takes
 * the one record meant for this tile and stores its id and world. onEnterBefore must come after
 * the walk: hasStage reads the stored id, and a tile that got no record falls back to the empty
 * look. Open and shut tiles differ only in which of the results and the lock are visible, and
 * showResults and setShown set that.
 */
#include "screens/NXStageNode.h"

#include "engine/content/GxSprite.h"
#include "engine/ui/GxControlButton.h"
#include "screens/NXActions.h"
#include "screens/NXIconNode.h"
#include "screens/NXLabelTTF.h"

namespace noxvale {

namespace {

// Stage ids are world × 100 + the stage's number in its world.
constexpr unsigned kStagesPerWorldId = 100;

// Null members are skipped, so a document that lacks one of the parts still fills.
void setShown(gx::GxNode* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

}  // namespace

void NXStageNode::visitStage(const oruk::user::stage_record& record) {
    if (!record.currentWorld) {
        return;
    }
    const int position = getChildIndex(this);
    // A record is taken only when its id modulo 100 equals this tile's position plus one. For
    // example, id 203 gives 3, which matches the tile at position 2.
    if (static_cast<unsigned>(record.id) % kStagesPerWorldId != static_cast<unsigned>(position + 1)) {
        return;
    }
    stageId_ = record.id;
    world_ = record.world;
    if (NXLabelTTF* name = getLabelStageName()) {
        name->setStringWithFormat(record.name.c_str());
    }
    if (NXLabelTTF* score = getLabelStageScore()) {
        score->setStringWithFormat(record.score);
    }
    // The first stage of every world is open.
    const bool open = record.unlocked || position == 0;
    // Visible and unhighlighted are set here too, so the tile's button starts unfocused whatever
    // the document set.
    if (gx::extension::GxControlButton* button = getButton()) {
        button->setVisible(true);
        button->setHighlighted(false);
        button->setEnabled(open);
    }
    if (NXIconNode* atom = getNodeAtom()) {
        atom->setState(record.atomsBadge);
    }
    if (NXIconNode* time = getNodeTime()) {
        time->setState(record.timeBadge);
    }
    if (NXIconNode* molecule = getNodeMolecule()) {
        molecule->setState(record.moleculesBadge);
    }
    showResults(open);
    setShown(getSpriteLock(), !open);
}

void NXStageNode::onEnterBefore() {
    setVisible(true);
    if (!hasStage()) {
        showNoStage();
    }
}

void NXStageNode::showNoStage() {
    if (gx::extension::GxControlButton* button = getButton()) {
        button->setEnabled(false);
    }
    setShown(getLabelStageName(), false);
    showResults(false);
    setShown(getSpriteLock(), false);
}

// A shut stage shows its lock where an open one shows its badges and best score.
void NXStageNode::showResults(bool shown) {
    for (gx::GxNode* result : {static_cast<gx::GxNode*>(getLabelStageScore()), static_cast<gx::GxNode*>(getNodeAtom()),
                               static_cast<gx::GxNode*>(getNodeTime()), static_cast<gx::GxNode*>(getNodeMolecule())}) {
        setShown(result, shown);
    }
}

gx::GxAction* NXStageNode::createPressButtonAction(unsigned int) {
    if (!hasStage()) {
        return nullptr;
    }
    return NXActions::createShowLevelSceneAction(world_, stageId_, true, true);
}

}  // namespace noxvale
