/*
 * Declares the pointers the level document's reader fills and the accessors NXLevelLayer reaches
 * them through. Every pointer starts null, stays null for a member the document lacks, and is not
 * retained here. The two pure press actions make each subclass decide what its debug and pause
 * buttons do. Loading ends without further work, since onNodeLoaded does nothing.
 */
#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace gx {
// Only declared, because this header handles the fade layer by pointer alone.
class GxLayerColor;
}

namespace noxvale {

// Declared only; each is held here by pointer, so the full classes are not needed.
class NXControllerNode;
class NXLabelTTF;
class NXLeveleditorNode;
class NXPauseNode;

// The members of the level screen's document: the stage, the on-screen pad, the counters with the
// pause button, the pause panel, the debug button and the fade layer; the press of its two buttons.
class NXLevelLayerBase : public NXNode<gx::GxLayer, gx::extension::GxLayerLoader> {
public:
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual gx::extension::GxControlButton* getButtonDebug() { return buttonDebug_; }
    virtual gx::extension::GxControlButton* getButtonPause() { return buttonPause_; }
    virtual NXLabelTTF* getLabelLevelAtom() { return labelLevelAtom_; }
    virtual NXLabelTTF* getLabelLevelMolecule() { return labelLevelMolecule_; }
    virtual NXLabelTTF* getLabelLevelTime() { return labelLevelTime_; }
    virtual NXControllerNode* getNodeController() { return nodeController_; }
    virtual gx::GxNode* getNodeInformations() { return nodeInformations_; }
    virtual NXLeveleditorNode* getNodeLeveleditor() { return nodeLeveleditor_; }
    virtual NXPauseNode* getNodePause() { return nodePause_; }
    virtual gx::GxLayerColor* getNodeTransition() { return nodeTransition_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // Called from createPressActionForButton when the matching button sends a press.
    virtual gx::GxAction* createPressButtonDebugAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonPauseAction(unsigned int controlEvent) = 0;

private:
    gx::extension::GxControlButton* buttonDebug_ = nullptr;
    gx::extension::GxControlButton* buttonPause_ = nullptr;
    NXLabelTTF* labelLevelAtom_ = nullptr;
    NXLabelTTF* labelLevelMolecule_ = nullptr;
    NXLabelTTF* labelLevelTime_ = nullptr;
    NXControllerNode* nodeController_ = nullptr;
    // Any node class; the other members have typed pointers.
    gx::GxNode* nodeInformations_ = nullptr;
    NXLeveleditorNode* nodeLeveleditor_ = nullptr;
    NXPauseNode* nodePause_ = nullptr;
    gx::GxLayerColor* nodeTransition_ = nullptr;
};

}  // namespace noxvale
