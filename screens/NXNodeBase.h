#pragma once

#include "engine/input/GxKeypadDelegate.h"
#include "engine/ui/GuiCallbacks.h"
#include "game/ProgressStore.h"

#include <functional>

namespace gx {
class GxAction;
class GxNode;
class GxObject;
}  // namespace gx

namespace gx::extension {
class GxControlButton;
}

namespace noxvale {

class NXCheckpointEventDispatcher;
class NXItemEventDispatcher;
class NXKeyboardDispatcher;
class NXScene;

// What every node the game builds from a UI document shares: it answers the document reader
// (members, the one button selector, custom properties), receives the progress walk, turns each
// button press into a click and the screen's own action, keeps the focused button, and owns the
// node's three event dispatchers.
class NXNodeBase : public gx::extension::GuiMemberVariableAssigner,
                   public gx::extension::GuiSelectorResolver,
                   public gx::extension::GxNodeLoaderListener,
                   public oruk::user::visitor,
                   public gx::GxKeypadDelegate {
public:
    // The one selector name document buttons may call.
    static constexpr const char* kPressSelectorName = "onPressButton";
    // Touch up inside: the event document buttons fire on.
    static constexpr unsigned kPressControlEvent = 32;
    // The general sound event a press plays.
    static constexpr int kClickSoundEvent = 4;

    NXNodeBase() = default;
    ~NXNodeBase() override;
    NXNodeBase(const NXNodeBase&) = delete;
    NXNodeBase& operator=(const NXNodeBase&) = delete;

    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    // "touchEnabled" switches a layer's touches; never taken.
    bool onAssignGuiCustomProperty(gx::GxObject* target, const char* propertyName,
                                   gx::extension::GuiValue* value) override;
    gx::SEL_MenuHandler onResolveGuiGxMenuItemSelector(gx::GxObject* target, const char* selectorName) override;
    gx::SEL_CallFuncN onResolveGuiGxCallFuncSelector(gx::GxObject* target, const char* selectorName) override;
    gx::extension::SEL_GxControlHandler onResolveGuiGxControlSelector(gx::GxObject* target,
                                                                      const char* selectorName) override;
    void onNodeLoaded(gx::GxNode* node, gx::extension::GxNodeLoader* nodeLoader) override;

    virtual bool isClickSoundEnabled() { return clickSoundEnabled_; }
    virtual void setClickSoundEnabled(bool enabled) { clickSoundEnabled_ = enabled; }
    // The focused button; when none is, a focus handler's default becomes it.
    virtual gx::extension::GxControlButton* getFocusButton();
    // The focus shows as the button's highlight.
    virtual void setFocusButton(gx::extension::GxControlButton* button);
    // The enclosing scene, cached once found.
    virtual NXScene* getScene();

    virtual NXKeyboardDispatcher* getKeyboardDispatcher() { return keyboardDispatcher_; }
    virtual void setKeyboardDispatcher(NXKeyboardDispatcher* dispatcher);
    virtual NXCheckpointEventDispatcher* getCheckpointEventDispatcher() { return checkpointEventDispatcher_; }
    virtual void setCheckpointEventDispatcher(NXCheckpointEventDispatcher* dispatcher);
    virtual NXItemEventDispatcher* getItemEventDispatcher() { return itemEventDispatcher_; }
    virtual void setItemEventDispatcher(NXItemEventDispatcher* dispatcher);

    // The back key reaches the pad observers as a press of the back button.
    virtual void onKeyBackClicked();
    virtual void onKeyMenuClicked() {}

    // A document button's press: the click, then the screen's action for the button. A button
    // takes no second press until its sequence has passed its click.
    virtual void handlePressButton(gx::GxObject* sender, unsigned int controlEvent);
    // The screen's action for the button; null when it has none.
    virtual gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender,
                                                     unsigned int controlEvent) = 0;

    // Makes the node's keyboard, checkpoint-event and item-event dispatchers (disabled).
    bool registerEventDispatchers();
    // Along the screen's focus cycle, passing over disabled buttons.
    void moveFocus(bool forward);
    // The focused button, when enabled, is pressed as by a touch.
    void pressFocusButton();

protected:
    // This document node as an engine node.
    gx::GxNode* asNode();

private:
    bool clickSoundEnabled_ = true;
    gx::extension::GxControlButton* focusButton_ = nullptr;     // not retained
    NXScene* scene_ = nullptr;                                  // not retained
    NXKeyboardDispatcher* keyboardDispatcher_ = nullptr;        // retained
    NXCheckpointEventDispatcher* checkpointEventDispatcher_ = nullptr;  // retained
    NXItemEventDispatcher* itemEventDispatcher_ = nullptr;      // retained
};

// -1 for a node that is no engine node; else its place among its parent's children, counting
// only those before the first null entry (0 when the parent has none). The node must have a
// parent.
int getChildIndex(NXNodeBase* node);

// Runs a call-function action on the document node; null when it is no engine node.
gx::GxAction* runCallFuncAction(NXNodeBase* node, const std::function<void(gx::GxObject*)>& function,
                                gx::GxObject* target);

}  // namespace noxvale
