/*
 * Keeps a followed node centred on screen by moving the action's target each step to half the
 * screen size minus the followed node's position. initWithTarget turns a boundary rectangle into
 * limits on the target's position once, and step clamps to them unless both axes are pinned.
 */
#include "engine/scene/GxFollow.h"

#include "engine/scene/GxCopyTarget.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxNode.h"

namespace gx {

GxFollow::~GxFollow() {
    gxReleaseIfHeld(followedNode_);
}

bool GxFollow::initWithTarget(GxNode* followedNode, const GxRect& boundary) {
    gxReplaceRetained(followedNode_, followedNode);

    boundarySet_ = !boundary.equals(GxRectZero);
    boundaryFullyCovered_ = false;

    const GxSize winSize = GxDirector::sharedDirector()->getWinSize();
    fullScreenSize_ = GxPoint(winSize.width, winSize.height);
    halfScreenSize_ = fullScreenSize_ * 0.5f;
    if (!boundarySet_) {
        return true;
    }

    // Example: a 480-wide screen and a boundary at x 0, width 1000 give left -520 and right 0, so
    // the target's x stays in [-520, 0] and neither boundary edge comes inside the screen.
    leftBoundary_ = -((boundary.origin.x + boundary.size.width) - fullScreenSize_.x);
    rightBoundary_ = -boundary.origin.x;
    topBoundary_ = -boundary.origin.y;
    bottomBoundary_ = -((boundary.origin.y + boundary.size.height) - fullScreenSize_.y);

    // A boundary narrower (or lower) than the screen pins that axis at the middle.
    if (rightBoundary_ < leftBoundary_) {
        // Example: a width of 300 on that screen gives left 180 and right 0, and both are then set
        // to 90.
        rightBoundary_ = leftBoundary_ = (leftBoundary_ + rightBoundary_) / 2.0f;
    }
    if (topBoundary_ < bottomBoundary_) {
        topBoundary_ = bottomBoundary_ = (topBoundary_ + bottomBoundary_) / 2.0f;
    }
    if (topBoundary_ == bottomBoundary_ && leftBoundary_ == rightBoundary_) {
        boundaryFullyCovered_ = true;
    }
    return true;
}

GxObject* GxFollow::copyWithZone(GxZone* zone) {
    GxZone ownZone;
    auto* copy = zoneCopyTarget<GxFollow>(zone, ownZone);
    GxAction::copyWithZone(zone);
    return copy;
}

bool GxFollow::isDone() {
    return followedNode_ == nullptr || !followedNode_->isRunning();
}

void GxFollow::stop() {
    setTarget(nullptr);
}

void GxFollow::step(float) {
    GxNode* target = getTarget();
    if (target == nullptr || followedNode_ == nullptr) {
        return;
    }
    const GxPoint centred = halfScreenSize_ - followedNode_->getPosition();
    if (!boundarySet_) {
        target->setPosition(centred);
        return;
    }
    // The target keeps whatever position it had; it is never placed.
    if (boundaryFullyCovered_) {
        return;
    }
    target->setPosition(GxPoint(clampf(centred.x, leftBoundary_, rightBoundary_),
                                clampf(centred.y, bottomBoundary_, topBoundary_)));
}

}  // namespace gx
