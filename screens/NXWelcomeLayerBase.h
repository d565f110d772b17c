/*
 * Declares a welcome-screen layer base that a document loader fills in. Its six member pointers
 * start null and are set by name during loading, so the getters read null until then. Presses on
 * the three buttons go to three pure virtual action factories that a concrete subclass must
 * supply.
 */
#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

// Forward declarations are enough because only pointers to these types are held.
class NXConfirmNode;
class NXLabelTTF;

// The members of the welcome screen's document, its quit question among them, and the press of
// its three buttons.
class NXWelcomeLayerBase : public NXNode<gx::GxLayer, gx::extension::GxLayerLoader> {
public:
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual gx::extension::GxControlButton* getButtonAbout() { return buttonAbout_; }
    virtual gx::extension::GxControlButton* getButtonOptions() { return buttonOptions_; }
    virtual gx::extension::GxControlButton* getButtonPlay() { return buttonPlay_; }
    virtual NXLabelTTF* getLabelGameCenter() { return labelGameCenter_; }
    virtual NXLabelTTF* getLabelPlay() { return labelPlay_; }
    virtual NXConfirmNode* getNodeConfirm() { return nodeConfirm_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    // Nothing extra runs once the node has loaded.
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // Each factory receives the press's control event; what it returns, an action or nullptr, goes
    // back out through createPressActionForButton.
    virtual gx::GxAction* createPressButtonAboutAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonOptionsAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonPlayAction(unsigned int controlEvent) = 0;

private:
    gx::extension::GxControlButton* buttonAbout_ = nullptr;
    gx::extension::GxControlButton* buttonOptions_ = nullptr;
    gx::extension::GxControlButton* buttonPlay_ = nullptr;
    NXLabelTTF* labelGameCenter_ = nullptr;
    NXLabelTTF* labelPlay_ = nullptr;
    NXConfirmNode* nodeConfirm_ = nullptr;
};

}  // namespace noxvale
