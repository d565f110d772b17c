/*
 * Connects a layer to the director's touch dispatcher, accelerometer and keypad dispatcher. Each
 * set*Enabled method stores a flag and, only while the layer is running, registers or removes it
 * at once; otherwise onEnter registers for each set flag and onExit removes them. Touch
 * registration follows the script entry if one exists, then the touch mode and priority, and
 * changing the mode or priority re-registers an enabled layer.
 */
#include "engine/scene/GxLayer.h"

#include "engine/core/GxScriptHandlerEntry.h"
#include "engine/input/GxAccelerometer.h"
#include "engine/input/GxKeypadDispatcher.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxDirector.h"

namespace gx {

namespace {

// Standard delegates register at this priority whatever the layer's touch priority.
constexpr int kStandardDelegatePriority = 0;

GxAccelerometer* directorAccelerometer() {
    return GxDirector::sharedDirector()->getAccelerometer();
}

}  // namespace

GxLayer::GxLayer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(GxPoint(0.5f, 0.5f));
}

GxLayer::~GxLayer() {
    gxReleaseIfHeld(scriptTouchHandlerEntry_);
}

GxLayer* GxLayer::create() {
    GxLayer* layer = new GxLayer();
    return gxAutoreleaseIfInitialized(layer, layer->init());
}

// keypadEnabled_ is not reset here, and the flags are written directly, so nothing registers with
// a dispatcher.
bool GxLayer::init() {
    setContentSize(GxDirector::sharedDirector()->getWinSize());
    touchEnabled_ = false;
    accelerometerEnabled_ = false;
    return true;
}

bool GxLayer::gxTouchBegan(GxTouch* /*touch*/, void* /*event*/) {
    return true;
}

void GxLayer::gxTouchMoved(GxTouch* /*touch*/, void* /*event*/) {}
void GxLayer::gxTouchEnded(GxTouch* /*touch*/, void* /*event*/) {}
void GxLayer::gxTouchCancelled(GxTouch* /*touch*/, void* /*event*/) {}
void GxLayer::gxTouchesBegan(GxSet* /*touches*/, void* /*event*/) {}
void GxLayer::gxTouchesMoved(GxSet* /*touches*/, void* /*event*/) {}
void GxLayer::gxTouchesEnded(GxSet* /*touches*/, void* /*event*/) {}
void GxLayer::gxTouchesCancelled(GxSet* /*touches*/, void* /*event*/) {}
void GxLayer::didAccelerate(GxAcceleration* /*acceleration*/) {}
void GxLayer::keyBackClicked() {}
void GxLayer::keyMenuClicked() {}

// A script entry wins over the layer's own settings: a multi-touch entry registers as a standard
// delegate at priority 0, otherwise as a targeted delegate with the entry's priority and
// swallowing. Without one, all-at-once mode ignores touchPriority_, and one-by-one mode always
// swallows.
void GxLayer::registerWithTouchDispatcher() {
    GxTouchDispatcher* dispatcher = GxDirector::sharedDirector()->getTouchDispatcher();
    if (scriptTouchHandlerEntry_ != nullptr) {
        if (scriptTouchHandlerEntry_->isMultiTouches()) {
            dispatcher->addStandardDelegate(this, kStandardDelegatePriority);
        } else {
            dispatcher->addTargetedDelegate(this, scriptTouchHandlerEntry_->getPriority(),
                                            scriptTouchHandlerEntry_->getSwallowsTouches());
        }
        return;
    }
    if (touchMode_ == kGxTouchesAllAtOnce) {
        dispatcher->addStandardDelegate(this, kStandardDelegatePriority);
    } else {
        dispatcher->addTargetedDelegate(this, touchPriority_, true);
    }
}

void GxLayer::registerScriptTouchHandler(int handler, bool isMultiTouches, int priority,
                                         bool swallowsTouches) {
    // Releasing the old entry first means a second registration replaces the first instead of
    // keeping its retain.
    unregisterScriptTouchHandler();
    scriptTouchHandlerEntry_ =
        GxTouchScriptHandlerEntry::create(handler, isMultiTouches, priority, swallowsTouches);
    // This retain is balanced by the release in unregisterScriptTouchHandler or the destructor.
    scriptTouchHandlerEntry_->retain();
}

void GxLayer::unregisterScriptTouchHandler() {
    gxReleaseIfHeld(scriptTouchHandlerEntry_);
    scriptTouchHandlerEntry_ = nullptr;
}

bool GxLayer::isTouchEnabled() {
    return touchEnabled_;
}

void GxLayer::setTouchEnabled(bool enabled) {
    // An unchanged value returns early, so enabling twice never registers the layer twice.
    if (touchEnabled_ == enabled) {
        return;
    }
    touchEnabled_ = enabled;
    // When the layer is not running, only the flag changes; onEnter or onExit act on it later.
    if (isRunning()) {
        if (enabled) {
            registerWithTouchDispatcher();
        } else {
            GxDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        }
    }
}

void GxLayer::setTouchMode(GxTouchesMode mode) {
    if (touchMode_ == mode) {
        return;
    }
    touchMode_ = mode;
    reregisterWithTouchDispatcher();
}

void GxLayer::reregisterWithTouchDispatcher() {
    if (touchEnabled_) {
        // The first call sees touchEnabled_ true and removes the delegate; both calls reach the
        // dispatcher only while the layer is running.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

GxTouchesMode GxLayer::getTouchMode() {
    return touchMode_;
}

void GxLayer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) {
        return;
    }
    // The layer re-registers even in all-at-once mode, where this priority is not used.
    touchPriority_ = priority;
    reregisterWithTouchDispatcher();
}

int GxLayer::getTouchPriority() {
    return touchPriority_;
}

bool GxLayer::isAccelerometerEnabled() {
    return accelerometerEnabled_;
}

void GxLayer::setAccelerometerEnabled(bool enabled) {
    if (accelerometerEnabled_ == enabled) {
        return;
    }
    accelerometerEnabled_ = enabled;
    if (isRunning()) {
        // setDelegate replaces the director's accelerometer delegate, so disabling passes null
        // whichever layer was set at the time.
        directorAccelerometer()->setDelegate(enabled ? this : nullptr);
    }
}

void GxLayer::setAccelerometerInterval(double seconds) {
    if (accelerometerEnabled_ && isRunning()) {
        // The interval is not stored, so a call made while disabled or not running has no later
        // effect.
        directorAccelerometer()->setAccelerometerInterval(static_cast<float>(seconds));
    }
}

bool GxLayer::isKeypadEnabled() {
    return keypadEnabled_;
}

void GxLayer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) {
        return;
    }
    keypadEnabled_ = enabled;
    if (isRunning()) {
        GxKeypadDispatcher* dispatcher = GxDirector::sharedDirector()->getKeypadDispatcher();
        if (enabled) {
            dispatcher->addDelegate(this);
        } else {
            dispatcher->removeDelegate(this);
        }
    }
}

void GxLayer::onEnter() {
    // A parent registers before the layers among its children, so children (served first among
    // equal priorities) are offered a touch before their parent.
    if (touchEnabled_) {
        registerWithTouchDispatcher();
    }
    GxNode::onEnter();
    // The accelerometer and keypad are claimed after GxNode::onEnter, so after the children have
    // entered.
    if (accelerometerEnabled_) {
        directorAccelerometer()->setDelegate(this);
    }
    if (keypadEnabled_) {
        GxDirector::sharedDirector()->getKeypadDispatcher()->addDelegate(this);
    }
}

void GxLayer::onEnterTransitionDidFinish() {
    if (accelerometerEnabled_) {
        // The accelerometer delegate is set again here, replacing any layer that set it during the
        // transition.
        directorAccelerometer()->setDelegate(this);
    }
    GxNode::onEnterTransitionDidFinish();
}

void GxLayer::onExit() {
    GxDirector* director = GxDirector::sharedDirector();
    // All three connections are dropped before GxNode::onExit runs, the reverse of onEnter's order
    // for the accelerometer and keypad.
    if (touchEnabled_) {
        director->getTouchDispatcher()->removeDelegate(this);
    }
    if (accelerometerEnabled_) {
        director->getAccelerometer()->setDelegate(nullptr);
    }
    if (keypadEnabled_) {
        director->getKeypadDispatcher()->removeDelegate(this);
    }
    GxNode::onExit();
}

}  // namespace gx
