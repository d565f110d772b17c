#pragma once

#include "engine/input/GxAccelerometerDelegate.h"
#include "engine/input/GxKeypadDelegate.h"
#include "engine/input/GxTouchDelegate.h"
#include "engine/scene/GxNode.h"

namespace gx {

class GxTouchScriptHandlerEntry;

// How a touch-enabled layer registers with the touch dispatcher.
enum GxTouchesMode {
    // Standard delegate: the whole set of touches per phase.
    kGxTouchesAllAtOnce = 0,
    // Targeted delegate: one touch at a time, claimed and swallowed.
    kGxTouchesOneByOne = 1,
};

// A full-screen node that receives touches, keypad messages and accelerometer samples while it is
// in the running scene and the matching flag is set.
class GxLayer : public GxNode, public GxTouchDelegate, public GxAccelerometerDelegate, public GxKeypadDelegate {
public:
    GxLayer();
    ~GxLayer() override;

    static GxLayer* create();

    // Content size = the director's window size; touch and accelerometer disabled.
    bool init() override;

    // A targeted layer without an override claims (and swallows) every touch offered to it.
    bool gxTouchBegan(GxTouch* touch, void* event) override;
    void gxTouchMoved(GxTouch* touch, void* event) override;
    void gxTouchEnded(GxTouch* touch, void* event) override;
    void gxTouchCancelled(GxTouch* touch, void* event) override;
    void gxTouchesBegan(GxSet* touches, void* event) override;
    void gxTouchesMoved(GxSet* touches, void* event) override;
    void gxTouchesEnded(GxSet* touches, void* event) override;
    void gxTouchesCancelled(GxSet* touches, void* event) override;
    void didAccelerate(GxAcceleration* acceleration) override;

    // Registers with the director's touch dispatcher by the touch mode (or the script entry).
    virtual void registerWithTouchDispatcher();
    // Script hooks are inert: nothing in the program registers a script handler.
    virtual void registerScriptTouchHandler(int handler, bool isMultiTouches, int priority,
                                            bool swallowsTouches);
    virtual void unregisterScriptTouchHandler();

    virtual bool isTouchEnabled();
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchMode(GxTouchesMode mode);
    virtual GxTouchesMode getTouchMode();
    // Used only in one-by-one mode.
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority();

    // A running, enabled layer is the delegate of the director's accelerometer.
    virtual bool isAccelerometerEnabled();
    virtual void setAccelerometerEnabled(bool enabled);
    // Reaches the accelerometer only while it is enabled and the layer is running.
    virtual void setAccelerometerInterval(double seconds);

    virtual bool isKeypadEnabled();
    virtual void setKeypadEnabled(bool enabled);
    void keyBackClicked() override;
    void keyMenuClicked() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    GxTouchScriptHandlerEntry* getScriptTouchHandlerEntry() { return scriptTouchHandlerEntry_; }

protected:
    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
    bool keypadEnabled_ = false;
    GxTouchScriptHandlerEntry* scriptTouchHandlerEntry_ = nullptr;
    int touchPriority_ = 0;
    GxTouchesMode touchMode_ = kGxTouchesAllAtOnce;

private:
    // An enabled layer registers again, so a new touch mode or priority takes effect.
    void reregisterWithTouchDispatcher();
};

}  // namespace gx
