/*
 * Keeps one container node inside a clipped layer and moves it by touch. One tracked finger drags
 * the container through setContentOffset; on release, deaccelerateScrolling runs each frame,
 * adding a shrinking scrollDistance_ until the step is small or a bound is reached, and
 * relocateContainer then springs it back between minContainerOffset and maxContainerOffset. Two
 * fingers change the container's scale from the ratio of finger distances while holding the pinch
 * midpoint still. Offset changes reach the listener through tellMoved. Drawing clips to the view
 * rectangle in world space with the GL scissor, narrowed by any scissor a parent already set and
 * restored afterwards.
 */
#include "engine/ui/GxScrollView.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDevice.h"
#include "engine/gl/GxEGLViewProtocol.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGridBase.h"
#include "engine/gl/mxGLMatrix.h"
#include "engine/input/GxTouch.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxCallFuncN.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxMoveTo.h"
#include "engine/scene/GxSequence.h"
#include "engine/ui/GxScrollViewListener.h"

#include <algorithm>
#include <cmath>

namespace gx::extension {
namespace {

constexpr float kDefaultViewSide = 200.0f;
// A decelerating step this small or smaller ends the flick.
constexpr float kStopStep = 1.0f;


}  // namespace

GxScrollView::GxScrollView() = default;

GxScrollView::~GxScrollView() { gxReleaseIfHeld(touches_); }

GxScrollView* GxScrollView::create() {
    auto* view = new GxScrollView();
    return gxAutoreleaseIfInitialized(view, view->init());
}

bool GxScrollView::init() { return initWithViewSize(GxSize(kDefaultViewSide, kDefaultViewSide), nullptr); }

// initWithViewSize has to run before any touch arrives, because the touch handlers use touches_
// and container_ without checking them for null.
bool GxScrollView::initWithViewSize(const GxSize& size, GxNode* container) {
    if (!GxLayer::init()) {
        return false;
    }
    container_ = container;
    if (container_ == nullptr) {
        // The container is anchored at its bottom-left corner, so its position is the content
        // offset, which the offset range in minContainerOffset assumes.
        container_ = GxLayer::create();
        container_->ignoreAnchorPointForPosition(false);
        container_->setAnchorPoint(GxPointZero);
    }
    setViewSize(size);
    setTouchEnabled(true);
    gxReleaseIfHeld(touches_);
    touches_ = new GxArray();
    delegate_ = nullptr;
    bounceable_ = true;
    clippingToBounds_ = true;
    direction_ = kGxScrollViewDirectionBoth;
    container_->setPosition(GxPoint(0, 0));
    touchLength_ = 0.0f;
    // This goes through the class's own addChild, which sends the node to GxNode::addChild only
    // because it equals container_, so container_ must be assigned first.
    addChild(container_);
    // With both limits at 1, setZoomScale clamps every pinch back to 1 until setMinScale or
    // setMaxScale widens the range.
    minScale_ = 1.0f;
    maxScale_ = 1.0f;
    return true;
}

void GxScrollView::setViewSize(const GxSize& size) {
    viewSize_ = size;
    GxNode::setContentSize(size);
}

// A null container is ignored. The new container is retained across removeAllChildrenWithCleanup
// so it survives even when it was already a child; all old children, the old container included,
// are removed.
void GxScrollView::setContainer(GxNode* container) {
    if (container == nullptr) {
        return;
    }
    container->retain();
    removeAllChildrenWithCleanup(true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(GxPointZero);
    addChild(container_);
    container->release();
    setViewSize(viewSize_);
}

GxPoint GxScrollView::maxContainerOffset() { return GxPoint(0, 0); }

// With a 200-wide view and a 500-wide container at scale 1, min.x is -300, so x ranges over [-300,
// 0]. A container smaller than the view gives a min above the max.
GxPoint GxScrollView::minContainerOffset() {
    const GxSize& size = container_->getContentSize();
    return GxPoint(viewSize_.width - size.width * container_->getScaleX(),
                   viewSize_.height - size.height * container_->getScaleY());
}

void GxScrollView::updateInset() {
    if (container_ == nullptr) {
        return;
    }
    // Only setContentSize calls this, so the insets stay at zero until then. A 200 × 300 view
    // gives a margin of 40 × 60, so maxInset_ becomes (40, 60).
    const GxPoint margin(viewSize_.width * kBounceMargin, viewSize_.height * kBounceMargin);
    maxInset_ = maxContainerOffset() + margin;
    minInset_ = minContainerOffset() - margin;
}

void GxScrollView::setContentSize(const GxSize& size) {
    if (container_ != nullptr) {
        container_->setContentSize(size);
        updateInset();
    }
}

const GxSize& GxScrollView::getContentSize() const {
    return container_ != nullptr ? container_->getContentSize() : GxNode::getContentSize();
}

void GxScrollView::addChild(GxNode* child) { addChild(child, child->getZOrder(), child->getTag()); }

void GxScrollView::addChild(GxNode* child, int32_t zOrder) { addChild(child, zOrder, child->getTag()); }

// Every child gets a bottom-left anchor, including children placed inside the container.
void GxScrollView::addChild(GxNode* child, int32_t zOrder, int32_t tag) {
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(GxPointZero);
    if (child == container_) {
        GxNode::addChild(child, zOrder, tag);
    } else {
        container_->addChild(child, zOrder, tag);
    }
}

GxPoint GxScrollView::getContentOffset() const { return container_->getPosition(); }

void GxScrollView::tellMoved() {
    if (delegate_ != nullptr) {
        delegate_->scrollViewMoved(this);
    }
}

// A bounceable view takes any offset; otherwise each axis is clamped into the range, so x = 50
// with range [-300, 0] becomes 0.
void GxScrollView::setContentOffset(const GxPoint& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollDuration);
        return;
    }
    GxPoint placed = offset;
    if (!bounceable_) {
        const GxPoint min = minContainerOffset();
        const GxPoint max = maxContainerOffset();
        placed.x = std::max(min.x, std::min(max.x, placed.x));
        placed.y = std::max(min.y, std::min(max.y, placed.y));
    }
    container_->setPosition(placed);
    tellMoved();
}

// GxMoveTo moves the container directly, bypassing the clamp in setContentOffset.
// animatedScrollStep reports each frame, and animatedScrollEnded stops it and reports the final
// position.
void GxScrollView::setContentOffsetInDuration(const GxPoint& offset, float seconds) {
    container_->runAction(GxSequence::createWithTwoActions(
        GxMoveTo::create(seconds, offset),
        GxCallFuncN::create(this, static_cast<SEL_CallFuncN>(&GxScrollView::animatedScrollEnded))));
    schedule(static_cast<SEL_SCHEDULE>(&GxScrollView::animatedScrollStep));
}

void GxScrollView::animatedScrollEnded(GxNode* /*container*/) {
    unschedule(static_cast<SEL_SCHEDULE>(&GxScrollView::animatedScrollStep));
    tellMoved();
}

// Once a drag starts, the step unschedules itself and stops reporting.
void GxScrollView::animatedScrollStep(float /*delta*/) {
    if (dragging_) {
        unschedule(static_cast<SEL_SCHEDULE>(&GxScrollView::animatedScrollStep));
        return;
    }
    tellMoved();
}

void GxScrollView::setZoomScale(float scale) {
    // This compares the requested scale before clamping, so a request that clamps to the current
    // scale still runs the rest.
    if (container_->getScale() == scale) {
        return;
    }
    // The point to keep fixed, in world space: the view's centre, or the fingers' midpoint (kept in
    // the view's space) during a pinch.
    const GxPoint centre = touchLength_ == 0.0f
                               ? convertToWorldSpace(GxPoint(viewSize_.width / 2, viewSize_.height / 2))
                               : convertToWorldSpace(touchPoint_);
    const GxPoint underCentre = container_->convertToNodeSpace(centre);
    container_->setScale(std::max(minScale_, std::min(maxScale_, scale)));
    if (delegate_ != nullptr) {
        delegate_->scrollViewZoomed(this);
    }
    setContentOffset(container_->getPosition() + (centre - container_->convertToWorldSpace(underCentre)), false);
}

void GxScrollView::relocateContainer(bool animated) {
    const GxPoint old = container_->getPosition();
    const GxPoint min = minContainerOffset();
    const GxPoint max = maxContainerOffset();
    GxPoint target = old;
    // With min above max, x resolves to max and y to min. For a 100-wide and 100-tall container in
    // a 200 × 200 view, x becomes 0 and y becomes 100, so small content sits at the left and top.
    if (direction_ == kGxScrollViewDirectionHorizontal || direction_ == kGxScrollViewDirectionBoth) {
        target.x = std::min(std::max(target.x, min.x), max.x);
    }
    if (direction_ == kGxScrollViewDirectionVertical || direction_ == kGxScrollViewDirectionBoth) {
        target.y = std::max(std::min(target.y, max.y), min.y);
    }
    if (target.x != old.x || target.y != old.y) {
        setContentOffset(target, animated);
    }
}

// Each frame the offset grows by scrollDistance_, which then shrinks by kDeceleration. A step of
// 20 falls to 1 or less after 59 frames, since 20 × 0.95^59 ≈ 0.97.
void GxScrollView::deaccelerateScrolling(float /*delta*/) {
    if (dragging_) {
        unschedule(static_cast<SEL_SCHEDULE>(&GxScrollView::deaccelerateScrolling));
        return;
    }
    container_->setPosition(container_->getPosition() + scrollDistance_);
    const GxPoint reached = container_->getPosition();
    const GxPoint max = bounceable_ ? maxInset_ : maxContainerOffset();
    const GxPoint min = bounceable_ ? minInset_ : minContainerOffset();
    scrollDistance_ = GxPoint(scrollDistance_.x * kDeceleration, scrollDistance_.y * kDeceleration);
    // reached is read before this call, so the stop tests below use the unclamped position even
    // when a non-bounceable view clamps here.
    setContentOffset(reached, false);

    const bool slow = std::fabs(scrollDistance_.x) <= kStopStep && std::fabs(scrollDistance_.y) <= kStopStep;
    const bool outside = reached.x > max.x || reached.x < min.x || reached.y > max.y || reached.y < min.y;
    const bool onBound = reached.x == max.x || reached.x == min.x || reached.y == max.y || reached.y == min.y;
    // The flick stops when both step components are at most kStopStep, any coordinate is outside
    // the bounds, or any coordinate equals a bound; the container then animates back into range.
    if (slow || outside || onBound) {
        unschedule(static_cast<SEL_SCHEDULE>(&GxScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

GxRect GxScrollView::getViewRect() {
    GxPoint origin = convertToWorldSpace(GxPointZero);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    // The view's scale is multiplied by every ancestor's scale to get its on-screen size.
    for (GxNode* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        scaleX *= ancestor->getScaleX();
        scaleY *= ancestor->getScaleY();
    }
    // A negative scale flips the rectangle. With scaleX = -1, width 200 and origin x 300, the
    // origin becomes 100 and the width 200.
    if (scaleX < 0) {
        origin.x += viewSize_.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0) {
        origin.y += viewSize_.height * scaleY;
        scaleY = -scaleY;
    }
    return GxRect(origin.x, origin.y, viewSize_.width * scaleX, viewSize_.height * scaleY);
}

uint32_t GxScrollView::getTrackedTouchCount() const { return touches_ != nullptr ? touches_->count() : 0; }

GxTouch* GxScrollView::trackedTouch(uint32_t index) const {
    return static_cast<GxTouch*>(touches_->objectAtIndex(index));
}

bool GxScrollView::gxTouchBegan(GxTouch* touch, void* /*event*/) {
    // A touch is refused once three are tracked, or after a drag has started moving, so a second
    // finger cannot begin a pinch mid-drag.
    if (!isVisible() || touches_->count() >= kMaxTrackedTouches || touchMoved_) {
        return false;
    }
    const GxPoint inWorld = container_->convertToWorldSpace(container_->convertTouchToNodeSpace(touch));
    if (!getViewRect().containsPoint(inWorld)) {
        return false;
    }
    if (!touches_->containsObject(touch)) {
        touches_->addObject(touch);
    }
    // A second finger ends the drag. Its midpoint in view space becomes the zoom's fixed point,
    // and the finger distance in container space becomes the pinch's reference length. A third
    // finger changes nothing.
    if (touches_->count() == 1) {
        touchPoint_ = convertTouchToNodeSpace(touch);
        touchMoved_ = false;
        dragging_ = true;
        scrollDistance_ = GxPointZero;
        touchLength_ = 0.0f;
    } else if (touches_->count() == 2) {
        const GxPoint first = convertTouchToNodeSpace(trackedTouch(0));
        const GxPoint second = convertTouchToNodeSpace(trackedTouch(1));
        touchPoint_ = GxPoint((first.x + second.x) / 2, (first.y + second.y) / 2);
        touchLength_ = gxpDistance(container_->convertTouchToNodeSpace(trackedTouch(0)),
                                   container_->convertTouchToNodeSpace(trackedTouch(1)));
        dragging_ = false;
    }
    return true;
}

void GxScrollView::gxTouchMoved(GxTouch* touch, void* /*event*/) {
    if (!isVisible() || !touches_->containsObject(touch)) {
        return;
    }
    if (touches_->count() == 1 && dragging_) {
        const GxRect frame = getViewRect();
        const GxPoint point = convertTouchToNodeSpace(trackedTouch(0));
        GxPoint step = point - touchPoint_;
        float distance = gxpLength(step);
        // A direction-locked view measures only the signed component along its axis, which is why
        // fabs is applied below.
        if (direction_ == kGxScrollViewDirectionHorizontal) {
            distance = step.x;
        } else if (direction_ == kGxScrollViewDirectionVertical) {
            distance = step.y;
        }
        if (!touchMoved_) {
            GxEGLViewProtocol* glView = GxDirector::sharedDirector()->getOpenGLView();
            // Points become inches through the GL view's mean scale and the DPI. At scale 1 and
            // 160 DPI, the threshold is 7 points.
            const float inches =
                distance * (glView->getScaleX() + glView->getScaleY()) / 2 / static_cast<float>(GxDevice::getDPI());
            if (std::fabs(inches) < kMoveThresholdInches) {
                return;
            }
            // The travel up to the threshold is not applied.
            step = GxPointZero;
        }
        // touchPoint_ moves with the finger even when it leaves the view, but the content only
        // follows while the finger is inside the view rectangle.
        touchPoint_ = point;
        touchMoved_ = true;
        if (frame.containsPoint(convertToWorldSpace(point))) {
            if (direction_ == kGxScrollViewDirectionHorizontal) {
                step.y = 0;
            } else if (direction_ == kGxScrollViewDirectionVertical) {
                step.x = 0;
            }
            // The last applied step becomes the per-frame velocity of the flick that starts on
            // release.
            scrollDistance_ = step;
            setContentOffset(container_->getPosition() + step, false);
        }
    } else if (touches_->count() == 2 && !dragging_) {
        const float length = gxpDistance(container_->convertTouchToNodeSpace(trackedTouch(0)),
                                         container_->convertTouchToNodeSpace(trackedTouch(1)));
        // The distance is measured in container space, so it shrinks as the scale grows. If
        // fingers start 100 apart at scale 1 and spread to 150, the scale becomes 1.5; the next
        // move then measures 100 and keeps 1.5.
        setZoomScale(container_->getScale() * length / touchLength_);
    }
}

void GxScrollView::gxTouchEnded(GxTouch* touch, void* /*event*/) {
    if (!isVisible()) {
        return;
    }
    if (touches_->containsObject(touch)) {
        // The count is checked before removal, so only the last lifting finger of a moved drag
        // starts the flick.
        if (touches_->count() == 1 && touchMoved_) {
            schedule(static_cast<SEL_SCHEDULE>(&GxScrollView::deaccelerateScrolling));
        }
        touches_->removeObject(touch);
    }
    if (touches_->count() == 0) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

void GxScrollView::gxTouchCancelled(GxTouch* touch, void* /*event*/) {
    if (!isVisible()) {
        return;
    }
    // A cancelled touch never starts a flick.
    touches_->removeObject(touch);
    if (touches_->count() == 0) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

void GxScrollView::registerWithTouchDispatcher() {
    GxDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

void GxScrollView::setTouchEnabled(bool enabled) {
    GxLayer::setTouchEnabled(enabled);
    if (!enabled) {
        dragging_ = false;
        touchMoved_ = false;
        if (touches_ != nullptr) {
            touches_->removeAllObjects();
        }
    }
}

void GxScrollView::setDirection(int direction) { direction_ = direction; }

void GxScrollView::beforeDraw() {
    if (!clippingToBounds_) {
        return;
    }
    scissorRestored_ = false;
    const GxRect frame = getViewRect();
    GxEGLViewProtocol* glView = GxDirector::sharedDirector()->getOpenGLView();
    if (glView->isScissorEnabled()) {
        scissorRestored_ = true;
        parentScissorRect_ = glView->getScissorRect();
        // When the view and the parent's scissor do not overlap, the parent's scissor is left as
        // it is.
        if (frame.intersectsRect(parentScissorRect_)) {
            const float x = std::max(frame.getMinX(), parentScissorRect_.getMinX());
            const float y = std::max(frame.getMinY(), parentScissorRect_.getMinY());
            const float right = std::min(frame.getMaxX(), parentScissorRect_.getMaxX());
            const float top = std::min(frame.getMaxY(), parentScissorRect_.getMaxY());
            glView->setScissorInPoints(x, y, right - x, top - y);
        }
    } else {
        gxGL().Enable(GL_SCISSOR_TEST);
        glView->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

void GxScrollView::afterDraw() {
    if (!clippingToBounds_) {
        return;
    }
    // The parent's scissor is put back when one was active; otherwise scissor testing is switched
    // off again.
    if (scissorRestored_) {
        GxEGLViewProtocol* glView = GxDirector::sharedDirector()->getOpenGLView();
        glView->setScissorInPoints(parentScissorRect_.origin.x, parentScissorRect_.origin.y,
                                   parentScissorRect_.size.width, parentScissorRect_.size.height);
    } else {
        gxGL().Disable(GL_SCISSOR_TEST);
    }
}

void GxScrollView::visit() {
    if (!isVisible()) {
        return;
    }
    mxGLPushMatrix();
    const bool gridActive = grid_ != nullptr && grid_->isActive();
    if (gridActive) {
        grid_->beforeDraw();
        transformAncestors();
    }
    transform();
    beforeDraw();
    // The children are drawn in their array order, without sorting them first.
    if (children_ != nullptr) {
        uint32_t index = 0;
        for (; index < children_->count(); ++index) {
            auto* child = static_cast<GxNode*>(children_->objectAtIndex(index));
            if (child->getZOrder() >= 0) {
                break;
            }
            child->visit();
        }
        draw();
        for (; index < children_->count(); ++index) {
            static_cast<GxNode*>(children_->objectAtIndex(index))->visit();
        }
    } else {
        draw();
    }
    // The scissor is closed before the grid finishes, so the grid's own pass is not clipped.
    afterDraw();
    if (gridActive) {
        grid_->afterDraw(this);
    }
    mxGLPopMatrix();
}

}  // namespace gx::extension
