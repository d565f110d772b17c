/*
 * Connects the about panel's document to code. While the document loads, the loader hands over
 * each named member, and `onAssignGuiMemberVariable` stores it in the matching field. When a
 * button is pressed, `createPressActionForButton` compares the sender with those fields and calls
 * the subclass's factory for that button. The pointer fields link the two steps: a button whose
 * name was never bound stays null, and its presses match nothing.
 */
#include "screens/NXAboutNodeBase.h"

#include "screens/NXCreditsNode.h"
#include "screens/NXMemberBinding.h"

namespace noxvale {

gx::GxAction* NXAboutNodeBase::createPressActionForButton(gx::extension::GxControlButton* sender,
                                                          unsigned int controlEvent) {
    // The sender is compared by identity with the stored pointers, and `controlEvent` is passed
    // through unchanged. If two fields held the same button, the first test would win.
    if (sender == buttonAboutCredits_) {
        return createPressButtonAboutCreditsAction(controlEvent);
    }
    if (sender == buttonAboutOk_) {
        return createPressButtonAboutOkAction(controlEvent);
    }
    if (sender == buttonAboutRate_) {
        return createPressButtonAboutRateAction(controlEvent);
    }
    if (sender == buttonAppsOvelin_) {
        return createPressButtonAppsOvelinAction(controlEvent);
    }
    if (sender == buttonAppsQT5_) {
        return createPressButtonAppsQT5Action(controlEvent);
    }
    if (sender == buttonAppsSarrowix_) {
        return createPressButtonAppsSarrowixAction(controlEvent);
    }
    if (sender == buttonAppsTembla_) {
        return createPressButtonAppsTemblaAction(controlEvent);
    }
    if (sender == buttonAppsGlimvor_) {
        return createPressButtonAppsGlimvorAction(controlEvent);
    }
    if (sender == buttonFollowFacebook_) {
        return createPressButtonFollowFacebookAction(controlEvent);
    }
    if (sender == buttonFollowTwitter_) {
        return createPressButtonFollowTwitterAction(controlEvent);
    }
    if (sender == buttonFollowWeb_) {
        return createPressButtonFollowWebAction(controlEvent);
    }
    // A sender that is not one of the bound buttons gets no action; null tells the caller there is
    // nothing to run.
    return nullptr;
}

bool NXAboutNodeBase::onAssignGuiMemberVariable(gx::GxObject* target, const char* name, gx::GxNode* node) {
    // Only assignments aimed at this node are taken; returning false leaves the name unclaimed.
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    // `||` stops at the first `bindMember` that returns true, so each name binds at most one
    // field. A name that none of them claims gives false.
    return bindMember(name, "buttonAboutCredits", node, buttonAboutCredits_) ||
           bindMember(name, "buttonAboutOk", node, buttonAboutOk_) ||
           bindMember(name, "buttonAboutRate", node, buttonAboutRate_) ||
           bindMember(name, "buttonAppsOvelin", node, buttonAppsOvelin_) ||
           bindMember(name, "buttonAppsQT5", node, buttonAppsQT5_) ||
           bindMember(name, "buttonAppsSarrowix", node, buttonAppsSarrowix_) ||
           bindMember(name, "buttonAppsTembla", node, buttonAppsTembla_) ||
           bindMember(name, "buttonAppsGlimvor", node, buttonAppsGlimvor_) ||
           bindMember(name, "buttonFollowFacebook", node, buttonFollowFacebook_) ||
           bindMember(name, "buttonFollowTwitter", node, buttonFollowTwitter_) ||
           bindMember(name, "buttonFollowWeb", node, buttonFollowWeb_) ||
           bindMember(name, "labelAboutApps", node, labelAboutApps_) ||
           bindMember(name, "labelAboutCredits", node, labelAboutCredits_) ||
           bindMember(name, "labelAboutFollow", node, labelAboutFollow_) ||
           bindMember(name, "labelAboutOk", node, labelAboutOk_) ||
           bindMember(name, "labelAboutRate", node, labelAboutRate_) ||
           bindMember(name, "labelAboutTitle", node, labelAboutTitle_) ||
           bindMember(name, "nodeCredits", node, nodeCredits_) || bindMember(name, "nodeMain", node, nodeMain_);
}

}  // namespace noxvale
