/*
 * Declares the pause panel's bound members and its four press hooks; the panel loads as a layer,
 * NXNode over GxLayer with GxLayerLoader. The fields are set during document loading and read
 * through virtual getters. The dispatcher maps each button to its pure virtual hook.
 */
#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

// Only pointers to these types are held, so forward declarations are enough.
class NXFinishNode;
class NXLabelTTF;
class NXOptionsNode;

// The members of the level screen's pause panel: its menu of four buttons, the options panel and
// the finish panel it shows in the menu's place; the press of the four buttons.
class NXPauseNodeBase : public NXNode<gx::GxLayer, gx::extension::GxLayerLoader> {
public:
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    // Each getter returns null when the document had no such member.
    virtual gx::extension::GxControlButton* getButtonExit() { return buttonExit_; }
    virtual gx::extension::GxControlButton* getButtonOptions() { return buttonOptions_; }
    virtual gx::extension::GxControlButton* getButtonRestart() { return buttonRestart_; }
    virtual gx::extension::GxControlButton* getButtonResume() { return buttonResume_; }
    virtual NXLabelTTF* getLabelPauseExit() { return labelPauseExit_; }
    virtual NXLabelTTF* getLabelPauseOptions() { return labelPauseOptions_; }
    virtual NXLabelTTF* getLabelPauseRestart() { return labelPauseRestart_; }
    virtual NXLabelTTF* getLabelPauseResume() { return labelPauseResume_; }
    // The finish panel is bound and exposed here, but nothing in this class uses it.
    virtual NXFinishNode* getNodeFinish() { return nodeFinish_; }
    virtual gx::GxNode* getNodeMenu() { return nodeMenu_; }
    // Typed as the options panel, so the subclass can set its Ok action and visibility directly.
    virtual NXOptionsNode* getNodeOptions() { return nodeOptions_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // Each hook receives the control event; returning null means the press runs no action.
    virtual gx::GxAction* createPressButtonExitAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonOptionsAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonRestartAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonResumeAction(unsigned int controlEvent) = 0;

private:
    // Set only by onAssignGuiMemberVariable and null until then.
    gx::extension::GxControlButton* buttonExit_ = nullptr;
    gx::extension::GxControlButton* buttonOptions_ = nullptr;
    gx::extension::GxControlButton* buttonRestart_ = nullptr;
    gx::extension::GxControlButton* buttonResume_ = nullptr;
    NXLabelTTF* labelPauseExit_ = nullptr;
    NXLabelTTF* labelPauseOptions_ = nullptr;
    NXLabelTTF* labelPauseRestart_ = nullptr;
    NXLabelTTF* labelPauseResume_ = nullptr;
    NXFinishNode* nodeFinish_ = nullptr;
    gx::GxNode* nodeMenu_ = nullptr;
    NXOptionsNode* nodeOptions_ = nullptr;
};

}  // namespace noxvale
