/*
 * Keeps the keypad registrations as handler objects in an array and walks them for each key
 * message. While a delivery is running, additions and removals are queued instead of changing the
 * array. The outermost delivery applies them when it ends, removals first and then additions.
 */
#include "engine/input/GxKeypadDispatcher.h"

#include "engine/core/GxArray.h"
#include "engine/input/GxKeypadDelegate.h"
#include "engine/input/GxKeypadHandler.h"

#include <algorithm>

namespace gx {

namespace {

// Reserved room for the queues, so a few changes per delivery need no reallocation.
constexpr size_t kPendingCapacity = 8;

// Takes one pending entry of the delegate out of the list; false when there is none.
bool takePending(std::vector<GxKeypadDelegate*>& pending, GxKeypadDelegate* delegate) {
    auto found = std::find(pending.begin(), pending.end(), delegate);
    if (found == pending.end()) {
        return false;
    }
    pending.erase(found);
    return true;
}

}  // namespace

GxKeypadDispatcher::GxKeypadDispatcher() : delegates_(new GxArray()) {
    delegatesToAdd_.reserve(kPendingCapacity);
    delegatesToRemove_.reserve(kPendingCapacity);
}

GxKeypadDispatcher::~GxKeypadDispatcher() {
    delegates_->release();
}

void GxKeypadDispatcher::addDelegate(GxKeypadDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    if (deliveryDepth_ == 0) {
        forceAddDelegate(delegate);
        return;
    }
    // Removed and added again in one delivery: the registration keeps its place. Only a removal that
    // will take a registration away can be cancelled so; one that will find nothing must not swallow
    // the addition.
    if (pendingRemovalTakesRegistration(delegate)) {
        takePending(delegatesToRemove_, delegate);
        return;
    }
    delegatesToAdd_.push_back(delegate);
}

bool GxKeypadDispatcher::pendingRemovalTakesRegistration(GxKeypadDelegate* delegate) const {
    const auto pendingRemovals = std::count(delegatesToRemove_.begin(), delegatesToRemove_.end(), delegate);
    // Example: a delegate registered once with one pending removal gives 1 <= 1, so the removal is
    // cancelled. One not registered at all gives 1 > 0, so the addition is queued and the removal
    // will find nothing.
    if (pendingRemovals == 0) {
        return false;
    }
    // Removals are applied in order, each taking one registration while there are any.
    const auto registrations = std::count_if(delegates_->begin(), delegates_->end(), [delegate](GxObject* element) {
        return static_cast<GxKeypadHandler*>(element)->getDelegate() == delegate;
    });
    return pendingRemovals <= registrations;
}

void GxKeypadDispatcher::removeDelegate(GxKeypadDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    if (deliveryDepth_ == 0) {
        forceRemoveDelegate(delegate);
        return;
    }
    // An addition queued in the same delivery is simply withdrawn; otherwise the removal waits.
    if (!takePending(delegatesToAdd_, delegate)) {
        delegatesToRemove_.push_back(delegate);
    }
}

void GxKeypadDispatcher::forceAddDelegate(GxKeypadDelegate* delegate) {
    // Each registration wraps the delegate in a new handler, which retains the delegate's object.
    GxKeypadHandler* handler = GxKeypadHandler::handlerWithDelegate(delegate);
    if (handler != nullptr) {
        delegates_->addObject(handler);
    }
}

void GxKeypadDispatcher::forceRemoveDelegate(GxKeypadDelegate* delegate) {
    for (GxObject* element : *delegates_) {
        if (static_cast<GxKeypadHandler*>(element)->getDelegate() == delegate) {
            // Returns right away: the array has just changed under the walk, and only the first
            // match is to go.
            delegates_->removeObject(element);
            return;
        }
    }
}

bool GxKeypadDispatcher::dispatchKeypadMSG(int messageType) {
    // Counting depth lets a key handler trigger another dispatch; only the outermost one applies
    // queued changes.
    ++deliveryDepth_;
    for (GxObject* element : *delegates_) {
        GxKeypadDelegate* delegate = static_cast<GxKeypadHandler*>(element)->getDelegate();
        switch (messageType) {
            case kKeypadBackKey:
                delegate->keyBackClicked();
                break;
            case kKeypadMenuKey:
                delegate->keyMenuClicked();
                break;
            // Unknown types call nothing, but the walk and the pending changes still run, and the
            // result is true either way.
            default:
                break;
        }
    }
    if (--deliveryDepth_ == 0) {
        applyPendingChanges();
    }
    return true;
}

void GxKeypadDispatcher::applyPendingChanges() {
    // Moved out and then cleared, so the member is surely empty before the forced changes run.
    const std::vector<GxKeypadDelegate*> removals = std::move(delegatesToRemove_);
    delegatesToRemove_.clear();
    for (GxKeypadDelegate* delegate : removals) {
        forceRemoveDelegate(delegate);
    }
    const std::vector<GxKeypadDelegate*> additions = std::move(delegatesToAdd_);
    delegatesToAdd_.clear();
    for (GxKeypadDelegate* delegate : additions) {
        forceAddDelegate(delegate);
    }
}

}  // namespace gx
