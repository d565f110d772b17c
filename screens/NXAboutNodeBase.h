/*
 * Declares the base of the about panel: a loaded node that holds pointers to its buttons, labels
 * and subnodes, each returned by a virtual getter, and one pure virtual press-action factory per
 * button. The `.cpp` fills the pointers as the document loads and routes presses to the factories;
 * a subclass decides what each press does. Every pointer starts null and stays null for any member
 * the document does not name.
 */
#pragma once

#include "engine/ui/GxClassLoaders.h"
#include "screens/NXNode.h"

namespace noxvale {

// Forward declarations are enough here because the class holds only pointers to these types.
class NXCreditsNode;
class NXLabelTTF;

// The members of the about panel's document: Rate, Credits and Ok, the links to the makers' other apps and
// pages, their texts, the credits panel and the main content it covers.
class NXAboutNodeBase : public NXNode<gx::GxNode, gx::extension::GxNodeLoader> {
public:
    // Sends a pressed button to its factory below; gives null for a sender that matches no bound
    // button.
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                             unsigned int controlEvent) override;
    // The getters are virtual, so a subclass may substitute a member. Each returns null until the
    // document has loaded and bound that member.
    virtual gx::extension::GxControlButton* getButtonAboutCredits() { return buttonAboutCredits_; }
    virtual gx::extension::GxControlButton* getButtonAboutOk() { return buttonAboutOk_; }
    virtual gx::extension::GxControlButton* getButtonAboutRate() { return buttonAboutRate_; }
    virtual gx::extension::GxControlButton* getButtonAppsOvelin() { return buttonAppsOvelin_; }
    virtual gx::extension::GxControlButton* getButtonAppsQT5() { return buttonAppsQT5_; }
    virtual gx::extension::GxControlButton* getButtonAppsSarrowix() { return buttonAppsSarrowix_; }
    virtual gx::extension::GxControlButton* getButtonAppsTembla() { return buttonAppsTembla_; }
    virtual gx::extension::GxControlButton* getButtonAppsGlimvor() { return buttonAppsGlimvor_; }
    virtual gx::extension::GxControlButton* getButtonFollowFacebook() { return buttonFollowFacebook_; }
    virtual gx::extension::GxControlButton* getButtonFollowTwitter() { return buttonFollowTwitter_; }
    virtual gx::extension::GxControlButton* getButtonFollowWeb() { return buttonFollowWeb_; }
    virtual NXLabelTTF* getLabelAboutApps() { return labelAboutApps_; }
    virtual NXLabelTTF* getLabelAboutCredits() { return labelAboutCredits_; }
    virtual NXLabelTTF* getLabelAboutFollow() { return labelAboutFollow_; }
    virtual NXLabelTTF* getLabelAboutOk() { return labelAboutOk_; }
    virtual NXLabelTTF* getLabelAboutRate() { return labelAboutRate_; }
    virtual NXLabelTTF* getLabelAboutTitle() { return labelAboutTitle_; }
    // Typed as `NXCreditsNode` rather than a plain node, so the subclass can call the credits
    // panel's focus and hidden-node methods.
    virtual NXCreditsNode* getNodeCredits() { return nodeCredits_; }
    // The content the credits panel covers; the subclass switches its visibility.
    virtual gx::GxNode* getNodeMain() { return nodeMain_; }
    // Called for each named member while the document loads; returns true when the name belongs to
    // this class.
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    // Empty, because all the members are already set by the assignments that came before.
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {}
    // One factory per button; each gets the press's control event and returns the action that the
    // press performs.
    virtual gx::GxAction* createPressButtonAboutCreditsAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonAboutOkAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonAboutRateAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonAppsOvelinAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonAppsQT5Action(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonAppsSarrowixAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonAppsTemblaAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonAppsGlimvorAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonFollowFacebookAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonFollowTwitterAction(unsigned int controlEvent) = 0;
    virtual gx::GxAction* createPressButtonFollowWebAction(unsigned int controlEvent) = 0;

private:
    // Filled by `onAssignGuiMemberVariable` and compared by pointer in
    // `createPressActionForButton`.
    gx::extension::GxControlButton* buttonAboutCredits_ = nullptr;
    gx::extension::GxControlButton* buttonAboutOk_ = nullptr;
    gx::extension::GxControlButton* buttonAboutRate_ = nullptr;
    gx::extension::GxControlButton* buttonAppsOvelin_ = nullptr;
    gx::extension::GxControlButton* buttonAppsQT5_ = nullptr;
    gx::extension::GxControlButton* buttonAppsSarrowix_ = nullptr;
    gx::extension::GxControlButton* buttonAppsTembla_ = nullptr;
    gx::extension::GxControlButton* buttonAppsGlimvor_ = nullptr;
    gx::extension::GxControlButton* buttonFollowFacebook_ = nullptr;
    gx::extension::GxControlButton* buttonFollowTwitter_ = nullptr;
    gx::extension::GxControlButton* buttonFollowWeb_ = nullptr;
    // Text labels, bound from the document; press dispatch never consults them.
    NXLabelTTF* labelAboutApps_ = nullptr;
    NXLabelTTF* labelAboutCredits_ = nullptr;
    NXLabelTTF* labelAboutFollow_ = nullptr;
    NXLabelTTF* labelAboutOk_ = nullptr;
    NXLabelTTF* labelAboutRate_ = nullptr;
    NXLabelTTF* labelAboutTitle_ = nullptr;
    // The credits panel and the main content; `onEnterBefore` and the Credits press set their
    // visibility.
    NXCreditsNode* nodeCredits_ = nullptr;
    gx::GxNode* nodeMain_ = nullptr;
};

}  // namespace noxvale
