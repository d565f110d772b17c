#pragma once

#include "engine/content/GxSprite.h"
#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

// The member of a badge icon's document: the one button whose look shows the badge.
class NXIconNodeBase : public NXNode<gx::GxSprite, gx::extension::GxSpriteLoader> {
public:
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    virtual gx::extension::GxControlButton* getButton() { return button_; }
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    virtual gx::GxAction* createPressButtonAction(unsigned int controlEvent) = 0;

private:
    gx::extension::GxControlButton* button_ = nullptr;
};

}  // namespace noxvale
