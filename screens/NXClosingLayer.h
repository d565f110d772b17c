#pragma once

#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "game/NXEventListeners.h"
#include "screens/NXNode.h"
#include "screens/NXScreenMusic.h"

namespace noxvale {

class NXLabelTTF;

// A closing screen: one text under its own music, with Back to the welcome screen. The credits and
// the final words are the same screen but for these two. No button here takes the focus.
class NXClosingLayer : public NXNode<gx::GxLayer, gx::extension::GxLayerLoader>, public NXKeyboardListener {
public:
    void onEnterBefore() override;
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}

    gx::extension::GxControlButton* getButtonBack() { return buttonBack_; }

    // Validate and back both press Back while it is enabled.
    void onKeyValidate(bool pressed) override;
    void onKeyBack(bool pressed) override;

protected:
    // The document member named textMemberName holds the screen's text.
    NXClosingLayer(NXScreenMusic music, const char* textMemberName);

    NXLabelTTF* getText() { return text_; }

private:
    NXScreenMusic music_;
    const char* textMemberName_;
    gx::extension::GxControlButton* buttonBack_ = nullptr;
    NXLabelTTF* text_ = nullptr;
};

}  // namespace noxvale
