#include "screens/NXNodeBase.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxLog.h"
#include "engine/scene/GxCallFunc.h"
#include "engine/scene/GxFiniteTimeAction.h"
#include "engine/scene/GxLayer.h"
#include "engine/scene/GxSequence.h"
#include "engine/ui/GuiValue.h"
#include "engine/ui/GxControlButton.h"
#include "game/NXAudioNode.h"
#include "game/NXEventDispatchers.h"
#include "game/PadNotification.h"
#include "screens/NXFocusButtonHandler.h"
#include "screens/NXFunctionalAction.h"
#include "screens/NXScene.h"

#include <cstring>
#include <memory>

namespace noxvale {

namespace {

constexpr const char* kTouchEnabledProperty = "touchEnabled";
// Bounds the walk over disabled buttons, whatever a screen's cycle answers.
constexpr int kMaxFocusSteps = 64;

// Buttons from their press to the second step of its sequence, process-wide; retained while in it.
class PressedButtons {
public:
    static gx::GxArray* array() {
        static PressedButtons pressed;
        return pressed.array_;
    }

private:
    PressedButtons() : array_(new gx::GxArray()) { array_->init(); }
    ~PressedButtons() { array_->release(); }

    gx::GxArray* array_;
};

// One press, from the press until its sequence is gone. The button is pressed (held in the pressed
// buttons) until the sequence's second step, so a screen may remove it in between; and when the
// sequence ends before its steps ran (its node's actions stopped, the node gone), the press takes
// back the guard and the pressed mark, which would otherwise turn away every later press.
class Press {
public:
    Press(gx::extension::GxControlButton* button, gx::GxNode* guard) : button_(button), guard_(guard) {
        PressedButtons::array()->addObject(button_);
    }
    ~Press() {
        if (!clicked_ && button_->getUserData() == guard_) {
            button_->setUserData(nullptr);
        }
        if (!released_) {
            PressedButtons::array()->removeObject(button_, true);
        }
    }
    Press(const Press&) = delete;
    Press& operator=(const Press&) = delete;

    gx::extension::GxControlButton* button() const { return button_; }
    void click() { clicked_ = true; }
    void release() {
        released_ = true;
        PressedButtons::array()->removeObject(button_, true);
    }

private:
    gx::extension::GxControlButton* button_;  // held by the pressed buttons until released
    gx::GxNode* guard_;
    bool clicked_ = false;
    bool released_ = false;
};

// The press action as a step of the press sequence: a copy, so an action a screen hands out more
// than once never runs in two sequences at the same time. Null when there is none to run.
gx::GxFiniteTimeAction* pressStep(gx::GxAction* pressAction) {
    if (pressAction == nullptr) {
        return nullptr;
    }
    auto* finite = dynamic_cast<gx::GxFiniteTimeAction*>(pressAction);
    if (finite == nullptr) {
        gx::GxLog("NXNodeBase: a press action without an end is not run");
        return nullptr;
    }
    auto* copy = static_cast<gx::GxFiniteTimeAction*>(finite->copy());
    copy->autorelease();
    return copy;
}

}  // namespace

NXNodeBase::~NXNodeBase() {
    if (focusButton_ != nullptr) {
        focusButton_->setHighlighted(false);
        // Off stage the button's zoom back never runs; left queued, the action would keep the
        // button, and the tree it holds, alive for good.
        if (!focusButton_->isRunning()) {
            if (gx::GxAction* zoom = focusButton_->getActionByTag(gx::extension::GxControlButton::kZoomActionTag)) {
                focusButton_->stopAction(zoom);
            }
        }
    }
    setItemEventDispatcher(nullptr);
    setCheckpointEventDispatcher(nullptr);
    setKeyboardDispatcher(nullptr);
}

gx::GxNode* NXNodeBase::asNode() {
    return dynamic_cast<gx::GxNode*>(this);
}

bool NXNodeBase::onAssignGuiMemberVariable(gx::GxObject*, const char*, gx::GxNode*) {
    return false;
}

bool NXNodeBase::onAssignGuiCustomProperty(gx::GxObject*, const char* propertyName, gx::extension::GuiValue* value) {
    auto* layer = dynamic_cast<gx::GxLayer*>(this);
    if (layer != nullptr && value != nullptr && std::strcmp(propertyName, kTouchEnabledProperty) == 0) {
        layer->setTouchEnabled(value->getBoolValue());
    }
    return false;
}

gx::SEL_MenuHandler NXNodeBase::onResolveGuiGxMenuItemSelector(gx::GxObject*, const char*) {
    return nullptr;
}

gx::SEL_CallFuncN NXNodeBase::onResolveGuiGxCallFuncSelector(gx::GxObject*, const char*) {
    return nullptr;
}

gx::extension::SEL_GxControlHandler NXNodeBase::onResolveGuiGxControlSelector(gx::GxObject*, const char*) {
    return nullptr;
}

void NXNodeBase::onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) {}

gx::extension::GxControlButton* NXNodeBase::getFocusButton() {
    if (focusButton_ != nullptr) {
        return focusButton_;
    }
    auto* handler = dynamic_cast<NXFocusButtonHandler*>(this);
    if (handler == nullptr) {
        return nullptr;
    }
    setFocusButton(handler->getDefaultFocusButton());
    return focusButton_;
}

void NXNodeBase::setFocusButton(gx::extension::GxControlButton* button) {
    if (button == focusButton_) {
        return;
    }
    if (focusButton_ != nullptr) {
        focusButton_->setHighlighted(false);
    }
    focusButton_ = button;
    if (focusButton_ != nullptr) {
        focusButton_->setHighlighted(true);
    }
}

NXScene* NXNodeBase::getScene() {
    if (scene_ != nullptr) {
        return scene_;
    }
    for (gx::GxNode* node = asNode(); node != nullptr; node = node->getParent()) {
        if (auto* scene = dynamic_cast<NXScene*>(node)) {
            scene_ = scene;
            return scene_;
        }
    }
    return nullptr;
}

void NXNodeBase::setKeyboardDispatcher(NXKeyboardDispatcher* dispatcher) {
    if (dispatcher != keyboardDispatcher_) {
        gx::gxReplaceRetained(keyboardDispatcher_, dispatcher);
    }
}

void NXNodeBase::setCheckpointEventDispatcher(NXCheckpointEventDispatcher* dispatcher) {
    if (dispatcher != checkpointEventDispatcher_) {
        gx::gxReplaceRetained(checkpointEventDispatcher_, dispatcher);
    }
}

void NXNodeBase::setItemEventDispatcher(NXItemEventDispatcher* dispatcher) {
    if (dispatcher != itemEventDispatcher_) {
        gx::gxReplaceRetained(itemEventDispatcher_, dispatcher);
    }
}

void NXNodeBase::onKeyBackClicked() {
    namespace pad = oruk::commons::notification::pad;
    pad::notify(pad::observers(), pad::back, true);
}

void NXNodeBase::handlePressButton(gx::GxObject* sender, unsigned int controlEvent) {
    auto* button = dynamic_cast<gx::extension::GxControlButton*>(sender);
    gx::GxNode* node = asNode();
    if (button == nullptr || node == nullptr) {
        return;
    }
    // Ask before anything of the press happens: a press that is ignored must leave no trace.
    if (button->getUserData() != nullptr || PressedButtons::array()->containsObject(button)) {
        return;
    }
    button->setUserData(clickSoundEnabled_ ? node : nullptr);
    // Pressed from now until the sequence lets go: with the click off there is no user data to
    // turn away a second press of the same frame.
    auto held = std::make_shared<Press>(button, node);

    gx::GxArray* steps = gx::GxArray::create();
    steps->addObject(createCallFuncAction(
        [this, held](gx::GxObject*) {
            held->click();
            gx::extension::GxControlButton* pressed = held->button();
            if (pressed->getUserData() == nullptr) {
                return;
            }
            NXScene* scene = getScene();
            if (scene != nullptr && scene->getAudioNode() != nullptr) {
                scene->getAudioNode()->playEvent(kClickSoundEvent, {});
            }
            pressed->setUserData(nullptr);
        },
        button));
    steps->addObject(createCallFuncAction([held](gx::GxObject*) { held->release(); }, button));
    if (gx::GxFiniteTimeAction* press = pressStep(createPressActionForButton(button, controlEvent))) {
        steps->addObject(press);
    }
    node->runAction(gx::GxSequence::create(steps));
}

bool NXNodeBase::registerEventDispatchers() {
    auto* object = dynamic_cast<gx::GxObject*>(this);
    if (object != nullptr) {
        setKeyboardDispatcher(NXKeyboardDispatcher::create(object));
        setCheckpointEventDispatcher(NXCheckpointEventDispatcher::create(object));
        setItemEventDispatcher(NXItemEventDispatcher::create(object));
    }
    return true;
}

void NXNodeBase::moveFocus(bool forward) {
    auto* handler = dynamic_cast<NXFocusButtonHandler*>(this);
    gx::extension::GxControlButton* current = handler != nullptr ? getFocusButton() : nullptr;
    if (current == nullptr) {
        return;
    }
    // Pass over disabled buttons; a cycle with no other enabled button leaves the focus in place.
    gx::extension::GxControlButton* next = handler->getNextFocusButton(current, forward);
    for (int step = 0; step < kMaxFocusSteps && next != nullptr && next != current && !next->isEnabled(); ++step) {
        gx::extension::GxControlButton* after = handler->getNextFocusButton(next, forward);
        next = after != next ? after : nullptr;
    }
    setFocusButton(next != nullptr && next->isEnabled() ? next : current);
}

void NXNodeBase::pressFocusButton() {
    gx::extension::GxControlButton* button = getFocusButton();
    if (button != nullptr && button->isEnabled()) {
        button->sendActionsForControlEvents(kPressControlEvent);
    }
}

int getChildIndex(NXNodeBase* node) {
    gx::GxNode* child = node != nullptr ? dynamic_cast<gx::GxNode*>(node) : nullptr;
    if (child == nullptr || child->getParent() == nullptr) {
        return -1;
    }
    gx::GxArray* siblings = child->getParent()->getChildren();
    const unsigned count = siblings != nullptr ? siblings->count() : 0;
    unsigned index = 0;
    for (; index < count; ++index) {
        gx::GxObject* sibling = siblings->objectAtIndex(index);
        if (sibling == nullptr || sibling == child) {
            break;
        }
    }
    return static_cast<int>(index);
}

gx::GxAction* runCallFuncAction(NXNodeBase* node, const std::function<void(gx::GxObject*)>& function,
                                gx::GxObject* target) {
    gx::GxNode* engineNode = node != nullptr ? dynamic_cast<gx::GxNode*>(node) : nullptr;
    if (engineNode == nullptr) {
        return nullptr;
    }
    return engineNode->runAction(createCallFuncAction(function, target));
}

}  // namespace noxvale
