#pragma once

namespace gx {

class GxSet;
class GxTouch;

// Receiver of touches. A targeted delegate gets one touch at a time and claims it by answering true
// when it begins; a standard delegate gets the set of touches that nobody swallowed. Every delegate is
// also a GxObject, which its registration retains. The event is opaque and handed on unchanged.
class GxTouchDelegate {
public:
    virtual ~GxTouchDelegate() = default;

    virtual bool gxTouchBegan(GxTouch* touch, void* event);
    virtual void gxTouchMoved(GxTouch* touch, void* event);
    virtual void gxTouchEnded(GxTouch* touch, void* event);
    virtual void gxTouchCancelled(GxTouch* touch, void* event);

    virtual void gxTouchesBegan(GxSet* touches, void* event);
    virtual void gxTouchesMoved(GxSet* touches, void* event);
    virtual void gxTouchesEnded(GxSet* touches, void* event);
    virtual void gxTouchesCancelled(GxSet* touches, void* event);
};

// Markers for the two ways of registering.
class GxTargetedTouchDelegate : public GxTouchDelegate {};
class GxStandardTouchDelegate : public GxTouchDelegate {};

}  // namespace gx
