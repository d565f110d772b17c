#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "soundbank/Guid.h"
#include "soundbank/GuidRepository.h"
#include "soundbank/ModelObject.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// Told when an object is first registered and when its last registration goes.
class RegistryListener {
public:
    virtual ~RegistryListener() = default;
    virtual void objectAdded(ModelObject& object) = 0;
    virtual void objectRemoved(ModelObject& object) = 0;
};

// One registered object: how many loaded banks registered it, and the runtime's slots for the
// event that refers to it (filled at registration) and for its link.
struct RegisteredObject {
    std::shared_ptr<ModelObject> object;
    std::uint16_t registrations = 0;
    Guid eventSlot;
    Guid linkSlot;
};

// The registered objects of one kind, by GUID. Every operation takes the manager's lock; the
// listeners are told outside it.
class ObjectManager {
public:
    // Registers the object in `slot`, or, when another bank registered one under the same GUID,
    // counts that one again and points `slot` at it (the bank's own copy is dropped).
    Result registerObject(std::shared_ptr<ModelObject>* slot);
    // Lowers the object's registration count; with the last one it leaves the table. `freed` says
    // whether the object is gone from the runtime (also true for an object never registered).
    Result removeObject(const std::shared_ptr<ModelObject>& object, bool* freed);

    std::shared_ptr<ModelObject> find(const Guid& guid) const;
    std::uint16_t registrationCount(const Guid& guid) const;
    std::uint32_t count() const;
    // Runs `change` on the registered entry under the lock; false when there is none.
    template <typename Change>
    bool changeEntry(const Guid& guid, Change&& change);

    void addListener(RegistryListener* listener);
    void removeListener(RegistryListener* listener);

private:
    std::vector<RegistryListener*> listenersCopy() const;

    mutable std::mutex mutex_;
    GuidRepository<RegisteredObject> repository_;
    std::vector<RegistryListener*> listeners_;
};

template <typename Change>
bool ObjectManager::changeEntry(const Guid& guid, Change&& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    RegisteredObject* entry = repository_.find(guid);
    if (entry == nullptr) {
        return false;
    }
    change(*entry);
    return true;
}

// The runtime's managers, one per object kind.
class ObjectRegistry {
public:
    static constexpr std::size_t kKindCount = static_cast<std::size_t>(ModelKind::Bank) + 1;

    ObjectManager* manager(ModelKind kind);
    // The object registered under `guid` in any kind, or null.
    std::shared_ptr<ModelObject> find(const Guid& guid) const;
    ObjectManager* managerHolding(const Guid& guid);

private:
    std::array<ObjectManager, kKindCount> managers_;
};

}  // namespace studio
}  // namespace soundkit
