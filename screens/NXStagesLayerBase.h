/*
 * Declares the stages screen's document members and the three actions a subclass must give for
 * Back, Next and Previous. Each member is a pointer that stays null until
 * onAssignGuiMemberVariable binds it. The getters hand the pointers out as they are, null
 * included.
 */
#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

// Forward declarations suffice because the class only holds and returns pointers to these types.
class NXLabelTTF;
class NXStageNode;

// The members of the stages screen's document: Back, Next and Previous, the world's name, the
// badges that open the next world, the player's totals, and the four stage tiles.
class NXStagesLayerBase : public NXNode<gx::GxLayer, gx::extension::GxLayerLoader> {
public:
    // Compares the sender with the three stored buttons and calls the matching pure virtual below.
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual gx::extension::GxControlButton* getButtonBack() { return buttonBack_; }
    virtual gx::extension::GxControlButton* getButtonNext() { return buttonNext_; }
    virtual gx::extension::GxControlButton* getButtonPrevious() { return buttonPrevious_; }
    virtual NXLabelTTF* getLabelBadgesTotal() { return labelBadgesTotal_; }
    virtual NXLabelTTF* getLabelBadgesUnlock() { return labelBadgesUnlock_; }
    virtual NXLabelTTF* getLabelName() { return labelName_; }
    virtual NXLabelTTF* getLabelScore() { return labelScore_; }
    // The tiles are kept as four separate members rather than a list, so code that walks them
    // names each one in 01 to 04 order.
    virtual NXStageNode* getNodeStage01() { return nodeStage01_; }
    virtual NXStageNode* getNodeStage02() { return nodeStage02_; }
    virtual NXStageNode* getNodeStage03() { return nodeStage03_; }
    virtual NXStageNode* getNodeStage04() { return nodeStage04_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // Reached from createPressActionForButton, which passes the control event on unchanged.
    virtual gx::GxAction* createPressButtonBackAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonNextAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonPreviousAction(unsigned int controlEvent) = 0;

private:
    gx::extension::GxControlButton* buttonBack_ = nullptr;
    gx::extension::GxControlButton* buttonNext_ = nullptr;
    gx::extension::GxControlButton* buttonPrevious_ = nullptr;
    NXLabelTTF* labelBadgesTotal_ = nullptr;
    NXLabelTTF* labelBadgesUnlock_ = nullptr;
    NXLabelTTF* labelName_ = nullptr;
    NXLabelTTF* labelScore_ = nullptr;
    NXStageNode* nodeStage01_ = nullptr;
    NXStageNode* nodeStage02_ = nullptr;
    NXStageNode* nodeStage03_ = nullptr;
    NXStageNode* nodeStage04_ = nullptr;
};

}  // namespace noxvale
