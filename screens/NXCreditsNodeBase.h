/*
 * Declares the credits panel's Back button and text label, each null until the document member of
 * its name binds.
 */
#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

class NXLabelTTF;

// The members of the credits panel's document and the press of its Back button.
class NXCreditsNodeBase : public NXNode<gx::GxLayer, gx::extension::GxLayerLoader> {
public:
    // Only Back is routed; any other sender gets null.
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual gx::extension::GxControlButton* getButtonBack() { return buttonBack_; }
    virtual NXLabelTTF* getLabelCreditsText() { return labelCreditsText_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // Builds the action for one press of Back, so the subclass decides what Back does.
    virtual gx::GxAction* createPressButtonBackAction(unsigned int controlEvent) = 0;

private:
    gx::extension::GxControlButton* buttonBack_ = nullptr;
    NXLabelTTF* labelCreditsText_ = nullptr;
};

}  // namespace noxvale
