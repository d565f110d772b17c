#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"

class LVSprite;
namespace gx {
class GxTouch;
}

// What a touch observer learns about one touch on a level object.
class LVTouchInfo : public gx::GxObject {
public:
    static LVTouchInfo* create(const gx::GxPoint& relativePoint, const gx::GxPoint& glPoint, const gx::GxPoint& delta,
                               void* event, gx::GxTouch* touch, LVSprite* sprite);

    gx::GxPoint relativePoint;  // touch point minus the object's position
    gx::GxPoint glPoint;
    gx::GxPoint delta;          // from the previous touch point; zero when the touch begins
    void* event = nullptr;
    gx::GxTouch* touch = nullptr;
    LVSprite* sprite = nullptr;
    gx::GxObject* bezier = nullptr;
};

// A target and its member operation that takes the touch information.
class LVTouchObserver : public gx::GxObject {
public:
    using Selector = void (gx::GxObject::*)(LVTouchInfo*);

    static LVTouchObserver* create(gx::GxObject* target, Selector selector);

    void call(LVTouchInfo* info) { (target_->*selector_)(info); }
    gx::GxObject* target() const { return target_; }

private:
    gx::GxObject* target_ = nullptr;  // not retained: targets remove their observers when they go
    Selector selector_ = nullptr;
};
