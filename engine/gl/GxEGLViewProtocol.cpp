/*
 * Maps between the device frame and the game's design resolution, and turns platform touch events
 * into engine touches. setDesignResolutionSize derives per-axis scales and a centred viewport
 * rectangle from the frame size and a policy; the viewport, scissor and touch conversions all go
 * through those values. Touches live in process-wide slots. A begin takes the lowest free slot and
 * records the platform id, a move updates that slot's touch, and an end or cancel releases the
 * touch and frees the slot; the delegate hears of each batch.
 */
#include "engine/gl/GxEGLViewProtocol.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxSet.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/input/EGLTouchDelegate.h"
#include "engine/input/GxTouch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gx {

namespace {

// The touch state is process-wide: every view shares the five slots.
struct TouchSlots {
    // Each filled slot holds the touch created at its begin until an end or cancel releases it.
    GxTouch* touches[GxEGLViewProtocol::kMaxTouches] = {};
    // Bit j is set while slot j is in use.
    unsigned int inUseMask = 0;
    // Platform touch id → GxInteger holding its slot index.
    GxDictionary* slotOfTouchId = new GxDictionary();

    ~TouchSlots() {
        for (GxTouch*& touch : touches) {
            gxReleaseIfHeld(touch);
            touch = nullptr;
        }
        slotOfTouchId->release();
    }

    // The lowest free slot, or -1 when all are in use.
    int takeFreeSlot() {
        for (int slot = 0; slot < GxEGLViewProtocol::kMaxTouches; ++slot) {
            // For example with slots 0 and 1 in use (mask 0b11), slot 2 is taken and the mask
            // becomes 0b111.
            const unsigned int bit = 1u << slot;
            if ((inUseMask & bit) == 0) {
                inUseMask |= bit;
                return slot;
            }
        }
        return -1;
    }

    // The slot of a live platform id, or -1.
    int slotOf(intptr_t id) const {
        auto* slot = static_cast<GxInteger*>(slotOfTouchId->objectForKey(id));
        return slot == nullptr ? -1 : slot->getValue();
    }
};

TouchSlots& touchSlots() {
    static TouchSlots slots;
    return slots;
}

// One listener for the whole process, told the design size after every accepted
// setDesignResolutionSize.
GxDesignResolutionListener designResolutionListener = nullptr;

}  // namespace

GxEGLViewProtocol::GxEGLViewProtocol()
    : touchDelegate_(nullptr),
      frameSize_(0.0f, 0.0f),
      designResolutionSize_(0.0f, 0.0f),
      viewPortRect_(0.0f, 0.0f, 0.0f, 0.0f),
      viewName_{},
      scaleX_(1.0f),
      scaleY_(1.0f),
      resolutionPolicy_(kResolutionNotSet) {}

GxEGLViewProtocol::~GxEGLViewProtocol() = default;

void GxEGLViewProtocol::setDesignResolutionListener(GxDesignResolutionListener listener) {
    designResolutionListener = listener;
}

const GxSize& GxEGLViewProtocol::getFrameSize() const {
    return frameSize_;
}

void GxEGLViewProtocol::setFrameSize(float width, float height) {
    // Setting the frame resets the design size to match it, but leaves the scales as they were.
    frameSize_ = GxSize(width, height);
    designResolutionSize_ = GxSize(width, height);
}

GxSize GxEGLViewProtocol::getVisibleSize() const {
    if (resolutionPolicy_ == kResolutionNoBorder) {
        // With no border the scaled design overflows the frame, so only the frame divided by the
        // scale is visible; a 1024x768 frame at scale 2.4 shows 426.67x320 of a 480x320 design.
        return GxSize(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designResolutionSize_;
}

GxPoint GxEGLViewProtocol::getVisibleOrigin() const {
    if (resolutionPolicy_ == kResolutionNoBorder) {
        // The visible part is centred: in that example the origin is ((480 - 426.67) / 2, 0) =
        // (26.67, 0).
        return GxPoint((designResolutionSize_.width - frameSize_.width / scaleX_) / 2,
                       (designResolutionSize_.height - frameSize_.height / scaleY_) / 2);
    }
    return GxPoint(0.0f, 0.0f);
}

void GxEGLViewProtocol::setDesignResolutionSize(float width, float height,
                                                ResolutionPolicy resolutionPolicy) {
    // A zero width or height would divide by zero, so the call is ignored and nothing changes.
    if (width == 0.0f || height == 0.0f) {
        return;
    }
    designResolutionSize_ = GxSize(width, height);
    // For example a 1024x768 frame with a 480x320 design gives scales 2.133 and 2.4.
    scaleX_ = frameSize_.width / width;
    scaleY_ = frameSize_.height / height;

    switch (resolutionPolicy) {
    case kResolutionNoBorder:
        // No border takes the larger scale, 2.4 in the example, filling the frame and cropping the
        // other axis.
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
        break;
    case kResolutionShowAll:
        // Show all takes the smaller scale, 2.133, so the whole design fits, with bars along the
        // other axis.
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
        break;
    case kResolutionFixedHeight:
        scaleX_ = scaleY_;
        // The design width is widened to fill the frame at the height's scale: ceil(1024 / 2.4) =
        // 427.
        designResolutionSize_.width = std::ceil(frameSize_.width / scaleX_);
        break;
    case kResolutionFixedWidth:
        scaleY_ = scaleX_;
        // The design height is grown to fill the frame at the width's scale: ceil(768 / 2.133) =
        // 360.
        designResolutionSize_.height = std::ceil(frameSize_.height / scaleY_);
        break;
    // Any other policy value keeps the two scales as computed, stretching the design to the frame.
    default:
        break;
    }

    const float viewPortWidth = designResolutionSize_.width * scaleX_;
    const float viewPortHeight = designResolutionSize_.height * scaleY_;
    // The viewport is centred in the frame: show all in the example gives a 1024x682.67 viewport
    // at (0, 42.67), and no border a 1152x768 one at (-64, 0).
    viewPortRect_ = GxRect((frameSize_.width - viewPortWidth) / 2,
                           (frameSize_.height - viewPortHeight) / 2, viewPortWidth, viewPortHeight);
    resolutionPolicy_ = resolutionPolicy;

    if (designResolutionListener != nullptr) {
        designResolutionListener(getDesignResolutionSize());
    }
}

const GxSize& GxEGLViewProtocol::getDesignResolutionSize() const {
    return designResolutionSize_;
}

void GxEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* delegate) {
    touchDelegate_ = delegate;
}

void GxEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h) {
    // Point coordinates are scaled and offset by the viewport origin, then truncated toward zero
    // to GL's integer pixels.
    gxGL().Viewport(static_cast<GLint>(std::fmaf(x, scaleX_, viewPortRect_.origin.x)),
               static_cast<GLint>(std::fmaf(y, scaleY_, viewPortRect_.origin.y)),
               static_cast<GLsizei>(w * scaleX_), static_cast<GLsizei>(h * scaleY_));
}

void GxEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h) {
    gxGL().Scissor(static_cast<GLint>(std::fmaf(x, scaleX_, viewPortRect_.origin.x)),
              static_cast<GLint>(std::fmaf(y, scaleY_, viewPortRect_.origin.y)),
              static_cast<GLsizei>(w * scaleX_), static_cast<GLsizei>(h * scaleY_));
}

bool GxEGLViewProtocol::isScissorEnabled() {
    return gxGL().IsEnabled(GL_SCISSOR_TEST) != GL_FALSE;
}

GxRect GxEGLViewProtocol::getScissorRect() {
    GLfloat box[4] = {};
    gxGL().GetFloatv(GL_SCISSOR_BOX, box);
    // Undoes setScissorInPoints, turning pixels back into points, up to the truncation made when
    // the box was set.
    return GxRect((box[0] - viewPortRect_.origin.x) / scaleX_,
                  (box[1] - viewPortRect_.origin.y) / scaleY_, box[2] / scaleX_, box[3] / scaleY_);
}

void GxEGLViewProtocol::setViewName(const char* viewName) {
    if (viewName == nullptr || viewName[0] == '\0') {
        return;
    }
    // Longer names are cut to kViewNameLength characters and the byte after them is always a
    // terminator; a null or empty name keeps the previous one.
    std::strncpy(viewName_, viewName, kViewNameLength);
    viewName_[kViewNameLength] = '\0';
}

GxPoint GxEGLViewProtocol::convertFromPixels(float x, float y) const {
    return GxPoint((x - viewPortRect_.origin.x) / scaleX_, (y - viewPortRect_.origin.y) / scaleY_);
}

void GxEGLViewProtocol::handleTouchesBegin(int count, intptr_t ids[], float xs[], float ys[]) {
    TouchSlots& slots = touchSlots();
    GxSet* touches = new GxSet();
    for (int i = 0; i < count; ++i) {
        // An id that is already down is not begun again.
        if (slots.slotOf(ids[i]) >= 0) {
            continue;
        }
        const int slot = slots.takeFreeSlot();
        // With every slot in use, further fingers are ignored until one of the touches ends.
        if (slot < 0) {
            continue;
        }
        GxTouch* touch = new GxTouch();
        slots.touches[slot] = touch;
        const GxPoint point = convertFromPixels(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        GxInteger* slotValue = new GxInteger(slot);
        slots.slotOfTouchId->setObject(slotValue, ids[i]);
        // The table now holds the slot number, so the reference from new is given up.
        slotValue->release();
        touches->addObject(touch);
    }
    // The delegate hears only of a non-empty batch.
    if (touches->count() > 0 && touchDelegate_ != nullptr) {
        touchDelegate_->touchesBegan(touches, nullptr);
    }
    touches->release();
}

void GxEGLViewProtocol::handleTouchesMove(int count, intptr_t ids[], float xs[], float ys[]) {
    TouchSlots& slots = touchSlots();
    GxSet* touches = new GxSet();
    for (int i = 0; i < count; ++i) {
        const int slot = slots.slotOf(ids[i]);
        // Ids that were never begun, or have already ended, are passed over.
        if (slot < 0) {
            continue;
        }
        GxTouch* touch = slots.touches[slot];
        if (touch == nullptr) {
            // The table and the slots disagree: drop the whole move rather than guess.
            touches->release();
            return;
        }
        const GxPoint point = convertFromPixels(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        touches->addObject(touch);
    }
    if (touches->count() > 0 && touchDelegate_ != nullptr) {
        touchDelegate_->touchesMoved(touches, nullptr);
    }
    touches->release();
}

std::vector<GxTouch*> GxEGLViewProtocol::getLiveTouches() const {
    // A snapshot of the filled slots in slot order; no references are added.
    std::vector<GxTouch*> live;
    for (GxTouch* touch : touchSlots().touches) {
        if (touch != nullptr) {
            live.push_back(touch);
        }
    }
    return live;
}

void GxEGLViewProtocol::getSetOfTouchesEndOrCancel(GxSet* set, int count, intptr_t ids[],
                                                   float xs[], float ys[]) {
    TouchSlots& slots = touchSlots();
    for (int i = 0; i < count; ++i) {
        const int slot = slots.slotOf(ids[i]);
        if (slot < 0) {
            continue;
        }
        GxTouch* touch = slots.touches[slot];
        // A slot without a touch stops the batch, but touches already gathered stay in the set and
        // are still reported.
        if (touch == nullptr) {
            return;
        }
        const GxPoint point = convertFromPixels(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        // The set keeps the touch alive while the delegate hears of its end.
        set->addObject(touch);
        // The slot's reference is dropped only after the set has the touch.
        touch->release();
        slots.touches[slot] = nullptr;
        slots.inUseMask &= ~(1u << slot);
        // Freeing both the bit and the id lets a later begin reuse the slot and the platform id.
        slots.slotOfTouchId->removeObjectForKey(ids[i]);
    }
}

void GxEGLViewProtocol::handleTouchesEnd(int count, intptr_t ids[], float xs[], float ys[]) {
    GxSet* touches = new GxSet();
    getSetOfTouchesEndOrCancel(touches, count, ids, xs, ys);
    // Unlike begin and move, end and cancel reach the delegate even with an empty set.
    if (touchDelegate_ != nullptr) {
        touchDelegate_->touchesEnded(touches, nullptr);
    }
    touches->release();
}

void GxEGLViewProtocol::handleTouchesCancel(int count, intptr_t ids[], float xs[], float ys[]) {
    GxSet* touches = new GxSet();
    getSetOfTouchesEndOrCancel(touches, count, ids, xs, ys);
    if (touchDelegate_ != nullptr) {
        touchDelegate_->touchesCancelled(touches, nullptr);
    }
    touches->release();
}

}  // namespace gx
