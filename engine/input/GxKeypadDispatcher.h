#pragma once

#include "engine/core/GxObject.h"

#include <vector>

namespace gx {

class GxArray;
class GxKeypadDelegate;

// Message types of dispatchKeypadMSG.
enum GxKeypadMessageType {
    kKeypadBackKey = 1,
    kKeypadMenuKey = 2,
};

// Delivers the back and menu keys to every registered delegate in the order of registration.
// Registration changes made during a delivery wait until it ends; an addition and a removal of the
// same delegate within one delivery cancel each other when together they would change nothing.
class GxKeypadDispatcher : public GxObject {
public:
    GxKeypadDispatcher();
    ~GxKeypadDispatcher() override;

    void addDelegate(GxKeypadDelegate* delegate);
    void removeDelegate(GxKeypadDelegate* delegate);
    // No duplicate test: a delegate added twice is served twice.
    void forceAddDelegate(GxKeypadDelegate* delegate);
    // Removes the delegate's first registration only.
    void forceRemoveDelegate(GxKeypadDelegate* delegate);

    bool dispatchKeypadMSG(int messageType);

    GxArray* getDelegates() const { return delegates_; }

private:
    void applyPendingChanges();
    // Whether the last pending removal of the delegate will find a registration to take.
    bool pendingRemovalTakesRegistration(GxKeypadDelegate* delegate) const;

    GxArray* delegates_;
    // Deliveries in progress; a delivery started from inside another one leaves the pending changes
    // to the outermost, so no walk sees its array change under it.
    int deliveryDepth_ = 0;
    std::vector<GxKeypadDelegate*> delegatesToAdd_;     // not retained
    std::vector<GxKeypadDelegate*> delegatesToRemove_;  // not retained
};

}  // namespace gx
