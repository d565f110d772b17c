/*
 * Runs a closing screen: the music given at construction plays on entry, and the document's
 * buttonBack and text members bind by name. A press of Back, by touch or by the validate or back
 * key, yields the action that shows the welcome scene.
 */
#include "screens/NXClosingLayer.h"

#include "screens/NXActions.h"
#include "screens/NXBackButton.h"
#include "screens/NXMemberBinding.h"

namespace noxvale {

NXClosingLayer::NXClosingLayer(NXScreenMusic music, const char* textMemberName)
    : music_(music), textMemberName_(textMemberName) {}

void NXClosingLayer::onEnterBefore() {
    playScreenMusic(*this, music_);
}

gx::GxAction* NXClosingLayer::createPressActionForButton(gx::extension::GxControlButton* sender, unsigned int) {
    return sender == buttonBack_ ? NXActions::createShowWelcomeSceneAction() : nullptr;
}

// Members meant for other targets are left to other handlers, and the || chain stops at the first
// name that binds.
bool NXClosingLayer::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "buttonBack", node, buttonBack_) || bindMember(name, textMemberName_, node, text_);
}

void NXClosingLayer::onKeyValidate(bool pressed) {
    if (pressed) {
        pressIfEnabled(getButtonBack());
    }
}

void NXClosingLayer::onKeyBack(bool pressed) {
    if (pressed) {
        pressIfEnabled(getButtonBack());
    }
}

}  // namespace noxvale
