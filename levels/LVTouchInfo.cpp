/*
 * Factories for the autoreleased objects that touch dispatch hands to observers: each fills its
 * fields from the arguments and autoreleases the result, so a caller keeping one past the current
 * pool must retain it.
 */
#include "levels/LVTouchInfo.h"

LVTouchInfo* LVTouchInfo::create(const gx::GxPoint& relativePoint, const gx::GxPoint& glPoint,
                                 const gx::GxPoint& delta, void* event, gx::GxTouch* touch, LVSprite* sprite) {
    auto* info = new LVTouchInfo();
    info->relativePoint = relativePoint;
    info->glPoint = glPoint;
    info->delta = delta;
    info->event = event;
    info->touch = touch;
    info->sprite = sprite;
    info->autorelease();
    return info;
}

LVTouchObserver* LVTouchObserver::create(gx::GxObject* target, Selector selector) {
    auto* observer = new LVTouchObserver();
    observer->target_ = target;
    observer->selector_ = selector;
    observer->autorelease();
    return observer;
}
