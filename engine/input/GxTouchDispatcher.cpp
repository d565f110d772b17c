/*
 * Delivers touch sets to two priority-ordered lists of handlers. Targeted handlers come first:
 * each claims single touches when they begin and may swallow them. Standard handlers then get
 * whatever touches were left. Registration changes made during a delivery are queued (additions as
 * handlers, removals as delegates, a full clear as a flag) and applied in that order by the
 * outermost delivery when it ends. init must run before any other call, because it creates the
 * arrays.
 */
#include "engine/input/GxTouchDispatcher.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxSet.h"
#include "engine/input/GxTouch.h"
#include "engine/input/GxTouchDelegate.h"
#include "engine/input/GxTouchHandler.h"

#include <algorithm>

namespace gx {

namespace {

constexpr uint32_t kTargetedCapacity = 8;
constexpr uint32_t kStandardCapacity = 4;
constexpr uint32_t kPendingCapacity = 8;

// Releases the array when held and nulls the pointer, so init and the destructor can both run on
// any state.
void releaseArray(GxArray*& array) {
    gxReleaseIfHeld(array);
    array = nullptr;
}

}  // namespace

GxTouchDispatcher::~GxTouchDispatcher() {
    releaseArray(targetedHandlers_);
    releaseArray(standardHandlers_);
    releaseArray(handlersToAdd_);
}

bool GxTouchDispatcher::init() {
    // A second init drops the previous arrays rather than leaking them, and discards any queued
    // changes.
    releaseArray(targetedHandlers_);
    releaseArray(standardHandlers_);
    releaseArray(handlersToAdd_);
    targetedHandlers_ = new GxArray(kTargetedCapacity);
    standardHandlers_ = new GxArray(kStandardCapacity);
    handlersToAdd_ = new GxArray(kPendingCapacity);
    delegatesToRemove_.clear();
    delegatesToRemove_.reserve(kPendingCapacity);
    deliveryDepth_ = 0;
    toQuit_ = false;
    // While this is false, every phase entry drops its touches without delivering them.
    dispatchEvents_ = true;
    return true;
}

void GxTouchDispatcher::addHandler(GxTouchHandler* handler, GxArray* handlers) {
    if (deliveryDepth_ == 0) {
        forceAddHandler(handler, handlers);
        return;
    }
    GxTouchDelegate* delegate = handler->getDelegate();
    auto pendingRemoval = std::find(delegatesToRemove_.begin(), delegatesToRemove_.end(), delegate);
    // Removed and added again in the same pass: the registration simply stays. That holds only when
    // the removal will take just this array's registration; one that will find nothing here must not
    // swallow the addition.
    GxArray* otherHandlers = handlers == targetedHandlers_ ? standardHandlers_ : targetedHandlers_;
    // Example: a targeted delegate removed in this pass and added again as targeted cancels the
    // removal. If it is registered only as standard, the removal would take that standard
    // registration, so the targeted addition is queued instead.
    if (pendingRemoval != delegatesToRemove_.end() && findHandler(handlers, delegate) != nullptr &&
        findHandler(otherHandlers, delegate) == nullptr) {
        delegatesToRemove_.erase(pendingRemoval);
        return;
    }
    // The queue holds handlers, so applyPendingChanges can tell by type which array each one
    // belongs to.
    handlersToAdd_->addObject(handler);
}

void GxTouchDispatcher::addStandardDelegate(GxTouchDelegate* delegate, int priority) {
    if (delegate == nullptr) {
        GxLog("GxTouchDispatcher::addStandardDelegate: refused a null delegate");
        return;
    }
    // The handler is built before addHandler decides whether it is registered now or queued.
    addHandler(GxStandardTouchHandler::handlerWithDelegate(delegate, priority), standardHandlers_);
}

void GxTouchDispatcher::addTargetedDelegate(GxTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (delegate == nullptr) {
        GxLog("GxTouchDispatcher::addTargetedDelegate: refused a null delegate");
        return;
    }
    addHandler(GxTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches), targetedHandlers_);
}

void GxTouchDispatcher::removeDelegate(GxTouchDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    if (deliveryDepth_ == 0) {
        forceRemoveDelegate(delegate);
        return;
    }
    // Only the pending addition is withdrawn: a registration the delegate already holds stays, and
    // only the delegate's first queued handler is found.
    GxTouchHandler* pendingAddition = findHandler(handlersToAdd_, delegate);
    if (pendingAddition != nullptr) {
        // Added and removed in the same pass: it never gets registered.
        handlersToAdd_->removeObject(pendingAddition);
        return;
    }
    delegatesToRemove_.push_back(delegate);
}

void GxTouchDispatcher::removeAllDelegates() {
    if (deliveryDepth_ > 0) {
        // Deferred to the end of the outermost delivery, after the queued removals and additions.
        toQuit_ = true;
        return;
    }
    standardHandlers_->removeAllObjects();
    targetedHandlers_->removeAllObjects();
}

void GxTouchDispatcher::forceAddHandler(GxTouchHandler* handler, GxArray* handlers) {
    uint32_t lowerPriorityCount = 0;
    for (GxObject* element : *handlers) {
        auto* present = static_cast<GxTouchHandler*>(element);
        if (present->getDelegate() == handler->getDelegate()) {
            // One registration per delegate per array: a second add keeps the first handler and
            // its priority.
            return;
        }
        // Counts strictly lower values, which sort first; example: priorities -1, 0, 0, 5 and a
        // new 0 give a count of 1, so it goes in at index 1, ahead of both zeros.
        if (present->getPriority() < handler->getPriority()) {
            ++lowerPriorityCount;
        }
    }
    // Before every handler of equal priority: the newest registration is served first.
    handlers->insertObject(handler, lowerPriorityCount);
}

void GxTouchDispatcher::forceRemoveDelegate(GxTouchDelegate* delegate) {
    // Removes from both arrays, taking at most one handler from each, since forceAddHandler keeps
    // one per delegate per array.
    for (GxArray* handlers : {standardHandlers_, targetedHandlers_}) {
        GxTouchHandler* handler = findHandler(handlers, delegate);
        if (handler != nullptr) {
            handlers->removeObject(handler);
        }
    }
}

GxTouchHandler* GxTouchDispatcher::findHandler(GxArray* handlers, GxTouchDelegate* delegate) const {
    for (GxObject* element : *handlers) {
        auto* handler = static_cast<GxTouchHandler*>(element);
        if (handler->getDelegate() == delegate) {
            return handler;
        }
    }
    return nullptr;
}

void GxTouchDispatcher::touchesBegan(GxSet* set, void* event) {
    if (dispatchEvents_) {
        touches(set, event, kPhaseBegan);
    }
}

void GxTouchDispatcher::touchesMoved(GxSet* set, void* event) {
    if (dispatchEvents_) {
        touches(set, event, kPhaseMoved);
    }
}

void GxTouchDispatcher::touchesEnded(GxSet* set, void* event) {
    if (dispatchEvents_) {
        touches(set, event, kPhaseEnded);
    }
}

void GxTouchDispatcher::touchesCancelled(GxSet* set, void* event) {
    if (dispatchEvents_) {
        touches(set, event, kPhaseCancelled);
    }
}

void GxTouchDispatcher::touches(GxSet* set, void* event, Phase phase) {
    // Depth counts nested deliveries, so a delegate can trigger another touch dispatch while the
    // arrays stay unchanged until the outermost one ends.
    ++deliveryDepth_;

    const uint32_t targetedCount = targetedHandlers_->count();
    const uint32_t standardCount = standardHandlers_->count();
    // Swallowed touches are taken out of a copy only when standard delegates will see the rest.
    const bool remainingIsCopy = targetedCount > 0 && standardCount > 0;
    // With only one kind of handler present, the caller's set is used as is and never modified;
    // the copy is released below.
    GxSet* remaining = remainingIsCopy ? set->mutableCopy() : set;

    if (targetedCount > 0) {
        deliverToTargeted(set, remaining, remainingIsCopy, event, phase);
    }
    // Standard delegates are skipped when targeted ones swallowed every touch.
    if (standardCount > 0 && remaining->count() > 0) {
        deliverToStandard(remaining, event, phase);
    }
    if (remainingIsCopy) {
        remaining->release();
    }

    if (--deliveryDepth_ == 0) {
        applyPendingChanges();
    }
}

void GxTouchDispatcher::deliverToTargeted(GxSet* set, GxSet* remaining, bool remainingIsCopy, void* event,
                                          Phase phase) {
    for (GxObject* member : *set) {
        auto* touch = static_cast<GxTouch*>(member);
        for (GxObject* element : *targetedHandlers_) {
            auto* handler = static_cast<GxTargetedTouchHandler*>(element);
            GxTouchDelegate* delegate = handler->getDelegate();
            GxSet* claimed = handler->getClaimedTouches();
            if (phase == kPhaseBegan) {
                // A delegate that declines is passed over and cannot swallow, so the touch goes on
                // to the next handler.
                if (!delegate->gxTouchBegan(touch, event)) {
                    continue;
                }
                claimed->addObject(touch);
            } else {
                // Later phases reach only handlers that claimed the touch when it began.
                if (!claimed->containsObject(touch)) {
                    continue;
                }
                switch (phase) {
                    case kPhaseMoved:
                        delegate->gxTouchMoved(touch, event);
                        break;
                    case kPhaseEnded:
                        delegate->gxTouchEnded(touch, event);
                        // Ended and cancelled touches leave the claimed set, so it does not keep
                        // them.
                        claimed->removeObject(touch);
                        break;
                    case kPhaseCancelled:
                        delegate->gxTouchCancelled(touch, event);
                        claimed->removeObject(touch);
                        break;
                    case kPhaseBegan:
                        break;
                }
            }
            // A swallowing handler that took the touch stops it from reaching lower-priority
            // handlers in this phase. When standard delegates exist, it also removes the touch
            // from their copy, which leaves the walked set intact.
            if (handler->isSwallowsTouches()) {
                if (remainingIsCopy) {
                    remaining->removeObject(touch);
                }
                break;
            }
        }
    }
}

void GxTouchDispatcher::deliverToStandard(GxSet* touches, void* event, Phase phase) {
    // Every standard handler gets the same set, in priority order.
    for (GxObject* element : *standardHandlers_) {
        GxTouchDelegate* delegate = static_cast<GxTouchHandler*>(element)->getDelegate();
        switch (phase) {
            case kPhaseBegan:
                delegate->gxTouchesBegan(touches, event);
                break;
            case kPhaseMoved:
                delegate->gxTouchesMoved(touches, event);
                break;
            case kPhaseEnded:
                delegate->gxTouchesEnded(touches, event);
                break;
            case kPhaseCancelled:
                delegate->gxTouchesCancelled(touches, event);
                break;
        }
    }
}

void GxTouchDispatcher::applyPendingChanges() {
    if (!delegatesToRemove_.empty()) {
        // Moved out and then cleared, so the member is empty before the removals run.
        const std::vector<GxTouchDelegate*> removals = std::move(delegatesToRemove_);
        delegatesToRemove_.clear();
        for (GxTouchDelegate* delegate : removals) {
            forceRemoveDelegate(delegate);
        }
    }
    if (handlersToAdd_->count() > 0) {
        for (GxObject* element : *handlersToAdd_) {
            // The handler's type, not the queue, decides which array it joins; forceAddHandler
            // still refuses a delegate already there.
            GxArray* handlers =
                dynamic_cast<GxTargetedTouchHandler*>(element) != nullptr ? targetedHandlers_ : standardHandlers_;
            forceAddHandler(static_cast<GxTouchHandler*>(element), handlers);
        }
        handlersToAdd_->removeAllObjects();
    }
    // Applied last, so handlers queued in the same delivery are cleared as well.
    if (toQuit_) {
        toQuit_ = false;
        standardHandlers_->removeAllObjects();
        targetedHandlers_->removeAllObjects();
    }
}

}  // namespace gx
