/*
 * Binds the settings screen's two panels, About and Options, as its document's members are
 * assigned, and answers every button press with no action, since the screen has no buttons.
 */
#include "screens/NXSettingsLayerBase.h"

#include "screens/NXAboutNode.h"
#include "screens/NXMemberBinding.h"
#include "screens/NXOptionsNode.h"

namespace noxvale {

gx::GxAction* NXSettingsLayerBase::createPressActionForButton(gx::extension::GxControlButton*, unsigned int) {
    return nullptr;
}

bool NXSettingsLayerBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    return bindMember(name, "nodeAbout", node, nodeAbout_) || bindMember(name, "nodeOptions", node, nodeOptions_);
}

}  // namespace noxvale
