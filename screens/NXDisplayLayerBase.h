/*
 * Declares the base of the display-quality layer, whose seven members (buttons and labels for HQ,
 * LQ and MQ, plus the title label) start null and are set through onAssignGuiMemberVariable as the
 * document loads. A subclass must supply the three pure factories that build each button's press
 * action. The getters are virtual and return null for any member not yet bound.
 */
#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

class NXLabelTTF;

// The members of the display-quality screen's document and the press of its three buttons.
class NXDisplayLayerBase : public NXNode<gx::GxLayer, gx::extension::GxLayerLoader> {
public:
    // The entry point for a press; it receives the sender and its control event.
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual gx::extension::GxControlButton* getButtonHQ() { return buttonHQ_; }
    virtual gx::extension::GxControlButton* getButtonLQ() { return buttonLQ_; }
    virtual gx::extension::GxControlButton* getButtonMQ() { return buttonMQ_; }
    virtual NXLabelTTF* getLabelDisplayTitle() { return labelDisplayTitle_; }
    virtual NXLabelTTF* getLabelHQ() { return labelHQ_; }
    virtual NXLabelTTF* getLabelLQ() { return labelLQ_; }
    virtual NXLabelTTF* getLabelMQ() { return labelMQ_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    // Empty: nothing runs after the members are bound.
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // One factory per button; the control event is passed on as received.
    virtual gx::GxAction* createPressButtonHQAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonLQAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonMQAction(unsigned int controlEvent) = 0;

private:
    // Null until the document binds them.
    gx::extension::GxControlButton* buttonHQ_ = nullptr;
    gx::extension::GxControlButton* buttonLQ_ = nullptr;
    gx::extension::GxControlButton* buttonMQ_ = nullptr;
    NXLabelTTF* labelDisplayTitle_ = nullptr;
    NXLabelTTF* labelHQ_ = nullptr;
    NXLabelTTF* labelLQ_ = nullptr;
    NXLabelTTF* labelMQ_ = nullptr;
};

}  // namespace noxvale
