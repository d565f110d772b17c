/*
 * Declares the finish panel's base node. Its fifteen document members (three buttons, nine labels
 * and three badge icons) start null and are set through onAssignGuiMemberVariable. The virtual
 * getters hand them out, and createPressActionForButton passes a press to one of three pure
 * factories. A subclass adds the count-up and the choice of scene behind each button.
 */
#pragma once

#include "engine/scene/GxNode.h"
#include "engine/ui/GxNodeLoader.h"
#include "screens/NXNode.h"

namespace noxvale {

// Only pointers to these types appear here, so declarations suffice.
class NXIconNode;
class NXLabelTTF;

// The members of the finish panel's document: its lines of results with their badge icons, the
// stage's name, the record mark, and the buttons Back, Next and Restart with their press.
class NXFinishNodeBase : public NXNode<gx::GxNode, gx::extension::GxNodeLoader> {
public:
    // Compares the sender with the three buttons and calls the matching factory.
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    // The getters are virtual, and the count-up reads members through them, so an override changes
    // what it draws.
    virtual gx::extension::GxControlButton* getButtonBack() { return buttonBack_; }
    virtual gx::extension::GxControlButton* getButtonNext() { return buttonNext_; }
    virtual gx::extension::GxControlButton* getButtonRestart() { return buttonRestart_; }
    virtual NXLabelTTF* getLabelFinishAtom() { return labelFinishAtom_; }
    virtual NXLabelTTF* getLabelFinishBack() { return labelFinishBack_; }
    virtual NXLabelTTF* getLabelFinishMolecule() { return labelFinishMolecule_; }
    virtual NXLabelTTF* getLabelFinishName() { return labelFinishName_; }
    virtual NXLabelTTF* getLabelFinishNext() { return labelFinishNext_; }
    virtual NXLabelTTF* getLabelFinishRecord() { return labelFinishRecord_; }
    virtual NXLabelTTF* getLabelFinishRestart() { return labelFinishRestart_; }
    virtual NXLabelTTF* getLabelFinishScore() { return labelFinishScore_; }
    virtual NXLabelTTF* getLabelFinishTime() { return labelFinishTime_; }
    // The badge icons of the atom, molecule and time lines; the count-up sets their state.
    virtual NXIconNode* getNodeAtom() { return nodeAtom_; }
    virtual NXIconNode* getNodeMolecule() { return nodeMolecule_; }
    virtual NXIconNode* getNodeTime() { return nodeTime_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    // Empty: nothing runs after loading.
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // Back, Next and Restart each need a factory; the control event is passed on unchanged.
    virtual gx::GxAction* createPressButtonBackAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonNextAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonRestartAction(unsigned int controlEvent) = 0;

private:
    // Null until the document binds them.
    gx::extension::GxControlButton* buttonBack_ = nullptr;
    gx::extension::GxControlButton* buttonNext_ = nullptr;
    gx::extension::GxControlButton* buttonRestart_ = nullptr;
    NXLabelTTF* labelFinishAtom_ = nullptr;
    NXLabelTTF* labelFinishBack_ = nullptr;
    NXLabelTTF* labelFinishMolecule_ = nullptr;
    NXLabelTTF* labelFinishName_ = nullptr;
    NXLabelTTF* labelFinishNext_ = nullptr;
    NXLabelTTF* labelFinishRecord_ = nullptr;
    NXLabelTTF* labelFinishRestart_ = nullptr;
    NXLabelTTF* labelFinishScore_ = nullptr;
    NXLabelTTF* labelFinishTime_ = nullptr;
    NXIconNode* nodeAtom_ = nullptr;
    NXIconNode* nodeMolecule_ = nullptr;
    NXIconNode* nodeTime_ = nullptr;
};

}  // namespace noxvale
