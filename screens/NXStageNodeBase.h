#pragma once

#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace gx {
class GxSprite;
}

namespace noxvale {

class NXIconNode;
class NXLabelTTF;

// The members of a stage tile's document: the button that starts the stage, its name and best
// score, its three badge icons, and the lock it shows while the stage is shut.
class NXStageNodeBase : public NXNode<gx::GxNode, gx::extension::GxNodeLoader> {
public:
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual gx::extension::GxControlButton* getButton() { return button_; }
    virtual NXLabelTTF* getLabelStageName() { return labelStageName_; }
    virtual NXLabelTTF* getLabelStageScore() { return labelStageScore_; }
    virtual NXIconNode* getNodeAtom() { return nodeAtom_; }
    virtual NXIconNode* getNodeMolecule() { return nodeMolecule_; }
    virtual NXIconNode* getNodeTime() { return nodeTime_; }
    virtual gx::GxSprite* getSpriteLock() { return spriteLock_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    virtual gx::GxAction* createPressButtonAction(unsigned int controlEvent) = 0;

private:
    gx::extension::GxControlButton* button_ = nullptr;
    NXLabelTTF* labelStageName_ = nullptr;
    NXLabelTTF* labelStageScore_ = nullptr;
    NXIconNode* nodeAtom_ = nullptr;
    NXIconNode* nodeMolecule_ = nullptr;
    NXIconNode* nodeTime_ = nullptr;
    gx::GxSprite* spriteLock_ = nullptr;
};

}  // namespace noxvale
