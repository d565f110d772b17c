#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

class NXDesktopHelpNode;
class NXLabelTTF;
class NXMobileHelpNode;

// The members of the loading screen's document: the button that goes on, the wait and ready
// labels, and the help with its background; the press of the button.
class NXLoadingLayerBase : public NXNode<gx::GxLayer, gx::extension::GxLayerLoader> {
public:
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual gx::extension::GxControlButton* getButton() { return button_; }
    virtual NXLabelTTF* getLabelReady() { return labelReady_; }
    virtual NXLabelTTF* getLabelWait() { return labelWait_; }
    virtual gx::GxNode* getNodeBackground() { return nodeBackground_; }
    virtual NXDesktopHelpNode* getNodeHelpDesktop() { return nodeHelpDesktop_; }
    virtual NXMobileHelpNode* getNodeHelpMobile() { return nodeHelpMobile_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    virtual gx::GxAction* createPressButtonAction(unsigned int controlEvent) = 0;

private:
    gx::extension::GxControlButton* button_ = nullptr;
    NXLabelTTF* labelReady_ = nullptr;
    NXLabelTTF* labelWait_ = nullptr;
    gx::GxNode* nodeBackground_ = nullptr;
    NXDesktopHelpNode* nodeHelpDesktop_ = nullptr;
    NXMobileHelpNode* nodeHelpMobile_ = nullptr;
};

}  // namespace noxvale
