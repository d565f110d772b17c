#pragma once

#include "engine/core/GxObject.h"
#include "engine/input/EGLTouchDelegate.h"

#include <vector>

namespace gx {

class GxArray;
class GxTouchDelegate;
class GxTouchHandler;

// Routes each phase of the GL view's touches: targeted delegates first, one touch at a time in
// ascending priority (newest first among equals), where a claim and a swallow hide the touch from
// later delegates; then standard delegates get the remaining set. Registration changes made while
// a pass runs wait until it ends.
class GxTouchDispatcher : public GxObject, public EGLTouchDelegate {
public:
    GxTouchDispatcher() = default;
    ~GxTouchDispatcher() override;

    bool init();

    bool isDispatchEvents() const { return dispatchEvents_; }
    void setDispatchEvents(bool dispatchEvents) { dispatchEvents_ = dispatchEvents; }

    // A null delegate is logged and refused.
    void addStandardDelegate(GxTouchDelegate* delegate, int priority);
    void addTargetedDelegate(GxTouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(GxTouchDelegate* delegate);
    void removeAllDelegates();

    // Inserts in priority order unless the array already holds the handler's delegate.
    void forceAddHandler(GxTouchHandler* handler, GxArray* handlers);
    // Removes the delegate's first standard and first targeted handler.
    void forceRemoveDelegate(GxTouchDelegate* delegate);
    GxTouchHandler* findHandler(GxArray* handlers, GxTouchDelegate* delegate) const;

    void touchesBegan(GxSet* touches, void* event) override;
    void touchesMoved(GxSet* touches, void* event) override;
    void touchesEnded(GxSet* touches, void* event) override;
    void touchesCancelled(GxSet* touches, void* event) override;

    GxArray* getTargetedHandlers() const { return targetedHandlers_; }
    GxArray* getStandardHandlers() const { return standardHandlers_; }

private:
    enum Phase { kPhaseBegan, kPhaseMoved, kPhaseEnded, kPhaseCancelled };

    void touches(GxSet* touches, void* event, Phase phase);
    void deliverToTargeted(GxSet* touches, GxSet* remaining, bool remainingIsCopy, void* event, Phase phase);
    void deliverToStandard(GxSet* touches, void* event, Phase phase);
    void applyPendingChanges();
    void addHandler(GxTouchHandler* handler, GxArray* handlers);

    GxArray* targetedHandlers_ = nullptr;
    GxArray* standardHandlers_ = nullptr;
    // Deliveries in progress; a delivery started from inside another one leaves the pending changes
    // to the outermost, so no walk sees its array change under it.
    int deliveryDepth_ = 0;
    GxArray* handlersToAdd_ = nullptr;
    std::vector<GxTouchDelegate*> delegatesToRemove_;  // not retained
    bool toQuit_ = false;
    bool dispatchEvents_ = true;
};

}  // namespace gx
