/*
 * Links a read bank's objects to the shared object registry. Registration walks the arrays through
 * forEachObjectArray and replaces each slot with whatever the kind's manager returns.
 * Unregistration removes events first. partitionEvents reorders events so that the primary ones
 * come first.
 */
#include "soundbank/BankRegistration.h"

#include <algorithm>

namespace soundkit {
namespace studio {

namespace {

template <typename Object>
Result registerObjectsOfKind(ObjectArray<Object>& objects, ObjectRegistry& registry) {
    for (std::shared_ptr<Object>& slot : objects) {
        ObjectManager* manager = registry.manager(slot->kind());
        if (manager == nullptr) {
            return kResultInternal;
        }
        // The manager may hand back an object that another bank registered, so the slot is
        // rewritten with the result; if the returned object has another type, the call fails with
        // kResultInternal.
        std::shared_ptr<ModelObject> registered = slot;
        const Result result = manager->registerObject(&registered);
        if (result != kResultOk) {
            return result;
        }
        std::shared_ptr<Object> shared = std::dynamic_pointer_cast<Object>(registered);
        if (!shared) {
            return kResultInternal;
        }
        slot = std::move(shared);
    }
    return kResultOk;
}

template <typename Object>
Result unregisterArray(ObjectArray<Object>& objects, ObjectRegistry& registry) {
    for (const std::shared_ptr<Object>& object : objects) {
        ObjectManager* manager = registry.manager(object->kind());
        if (manager == nullptr) {
            return kResultInternal;
        }
        bool freed = false;
        const Result result = manager->removeObject(object, &freed);
        if (result != kResultOk) {
            return result;
        }
    }
    return kResultOk;
}

}  // namespace

Result registerObjects(BankModel& bank, ObjectRegistry& registry) {
    Result result = kResultOk;
    // The lambda is generic because each array holds a different type; after a failure, the later
    // arrays are still visited but skipped.
    forEachObjectArray(bank, [&](auto& objects) {
        if (result == kResultOk) {
            result = registerObjectsOfKind(objects, registry);
        }
    });
    return result;
}

Result unregisterObjects(BankModel& bank, ObjectRegistry& registry) {
    Result result = unregisterArray(bank.events, registry);
    forEachObjectArray(bank, [&](auto& objects) {
        // Events were already handed back before this loop, so their array is recognized by
        // address and skipped.
        if (result == kResultOk && static_cast<const void*>(&objects) != &bank.events) {
            result = unregisterArray(objects, registry);
        }
    });
    return result;
}

Result partitionEvents(BankModel& bank, ObjectRegistry& registry) {
    ObjectArray<Event> primary;
    ObjectArray<Event> moved;
    for (const std::shared_ptr<Event>& event : bank.events) {
        bool linked = false;
        if (!event->fourthGuid.isZero()) {
            ObjectManager* manager = registry.managerHolding(event->fourthGuid);
            if (manager != nullptr) {
                manager->changeEntry(event->fourthGuid,
                                     [&](RegisteredObject& entry) { linked = entry.linkSlot.isZero(); });
            }
        }
        (linked ? moved : primary).push_back(event);
    }
    // For example, if two of five events move, primaryEventCount is 3 and the moved two follow at
    // indices 3 and 4, with each group keeping its file order.
    bank.primaryEventCount = static_cast<std::uint32_t>(primary.size());
    primary.insert(primary.end(), moved.begin(), moved.end());
    bank.events = std::move(primary);
    return kResultOk;
}

}  // namespace studio
}  // namespace soundkit
