#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

class NXAboutNode;
class NXOptionsNode;

// The members of the settings screen's document: its two panels. It has no buttons of its own.
class NXSettingsLayerBase : public NXNode<gx::GxLayer, gx::extension::GxLayerLoader> {
public:
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual NXAboutNode* getNodeAbout() { return nodeAbout_; }
    virtual NXOptionsNode* getNodeOptions() { return nodeOptions_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}

private:
    NXAboutNode* nodeAbout_ = nullptr;
    NXOptionsNode* nodeOptions_ = nullptr;
};

}  // namespace noxvale
