/*
 * Keeps a list of observer registrations, each keyed by target and name, and delivers posts to
 * them synchronously through each observer's member-function selector. addObserver and
 * removeObserver edit the observers_ array. postNotification walks a copy of that array, so
 * handlers can change registrations mid-post, and it skips any observer whose removed_ flag this
 * class has set through friendship. The process-wide instance is made on first request, and purge
 * hands it back through its reference count.
 */
#include "engine/core/GxNotificationCenter.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxNotificationObserver.h"

#include <cstring>

namespace gx {

namespace {

// Null until the first request, and null again after a purge.
GxNotificationCenter* sharedCenter = nullptr;

constexpr uint32_t kInitialObserverCapacity = 3;

// Names compare by content, so a post matches a registration even when its name is a different
// pointer to equal text.
bool sameName(GxNotificationObserver* observer, const char* name) {
    return std::strcmp(observer->getName(), name) == 0;
}

}  // namespace

GxNotificationCenter::GxNotificationCenter() : observers_(new GxArray(kInitialObserverCapacity)) {}

GxNotificationCenter::~GxNotificationCenter() {
    // A post still running holds its own references: tell it these registrations are gone.
    for (GxObject* observer : *observers_) {
        static_cast<GxNotificationObserver*>(observer)->removed_ = true;
    }
    observers_->release();
}

GxNotificationCenter* GxNotificationCenter::sharedNotificationCenter() {
    if (sharedCenter == nullptr) {
        sharedCenter = new GxNotificationCenter();
    }
    return sharedCenter;
}

void GxNotificationCenter::purgeNotificationCenter() {
    GxNotificationCenter* center = sharedCenter;
    // The global is cleared before the release, so the accessor never hands out the centre while
    // that release runs; the next request builds a new one.
    sharedCenter = nullptr;
    gxReleaseIfHeld(center);
}

bool GxNotificationCenter::observerExisted(GxObject* target, const char* name) {
    for (GxObject* item : *observers_) {
        auto* observer = static_cast<GxNotificationObserver*>(item);
        if (observer->getTarget() == target && sameName(observer, name)) {
            return true;
        }
    }
    return false;
}

void GxNotificationCenter::addObserver(GxObject* target, SEL_CallFuncO selector, const char* name,
                                       GxObject* object) {
    // A second registration of the same target and name is ignored even with another selector or
    // sender filter, so each pair has at most one observer.
    if (name == nullptr || observerExisted(target, name)) {
        return;
    }
    auto* observer = new GxNotificationObserver(target, selector, name, object);
    observers_->addObject(observer);
    // Gives up the creation reference now that the array holds the observer.
    observer->release();
}

void GxNotificationCenter::removeObserver(GxObject* target, const char* name) {
    if (name == nullptr) {
        return;
    }
    for (uint32_t index = 0; index < observers_->count(); ++index) {
        auto* observer = static_cast<GxNotificationObserver*>(observers_->objectAtIndex(index));
        if (observer->getTarget() == target && sameName(observer, name)) {
            // Flagged before it leaves the array, whose removal may drop the last reference; a
            // post still holding it in its snapshot then skips it.
            observer->removed_ = true;
            observers_->removeObjectAtIndex(index);
            // Stopping at the first match is enough because addObserver never registers a pair
            // twice.
            return;
        }
    }
}

void GxNotificationCenter::postNotification(const char* name, GxObject* object) {
    if (name == nullptr) {
        return;
    }
    // Handlers may add or remove observers, or purge the centre: walk a retained snapshot and touch
    // nothing of the centre after the first call.
    GxArray* snapshot = new GxArray(observers_->count());
    snapshot->addObjectsFromArray(observers_);
    for (GxObject* item : *snapshot) {
        auto* observer = static_cast<GxNotificationObserver*>(item);
        if (observer->isRemoved() || !sameName(observer, name)) {
            continue;
        }
        GxObject* filter = observer->getObject();
        // A sender filter narrows delivery only when both sides are set: filter A with post A is
        // delivered, filter A with post B is skipped, and a null filter or a null posted object
        // matches anything.
        if (filter != object && object != nullptr && filter != nullptr) {
            continue;
        }
        // Only registrations whose handler is 0 are called here; this loop never delivers to any
        // other handler value.
        if (observer->getHandler() == 0) {
            observer->performSelector(object);
        }
    }
    snapshot->release();
}

void GxNotificationCenter::postNotification(const char* name) {
    postNotification(name, nullptr);
}

uint32_t GxNotificationCenter::getObserverCount() const {
    return observers_->count();
}

}  // namespace gx
