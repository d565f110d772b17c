/*
 * Keeps one GUID-keyed table per object kind and counts how many banks registered each object, so
 * banks that share an object share one instance. registerObject and removeObject change the table
 * under the manager's mutex. They then tell a copy of the listeners, only on the first
 * registration and on the last removal. ObjectRegistry holds one manager per kind and answers
 * cross-kind lookups by asking each manager in turn.
 */
#include "soundbank/ObjectRegistry.h"

#include <algorithm>
#include <limits>

namespace soundkit {
namespace studio {

Result ObjectManager::registerObject(std::shared_ptr<ModelObject>* slot) {
    if (slot == nullptr || !*slot) {
        return kResultInternal;
    }
    const Guid id = (*slot)->id;
    RegisteredObject* existing = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The new entry starts at one registration. A non-null `existing` means an entry under
        // this GUID was already there and nothing was inserted.
        const Result result = repository_.findOrInsert(id, RegisteredObject{*slot, 1, Guid{}, Guid{}}, &existing);
        if (result != kResultOk) {
            return result;
        }
        if (existing != nullptr) {
            // The count stops at the uint16 maximum instead of wrapping, and a GUID shared by
            // objects of different kinds is refused.
            if (existing->registrations == std::numeric_limits<std::uint16_t>::max() ||
                existing->object->kind() != (*slot)->kind()) {
                return kResultInternal;
            }
            ++existing->registrations;
            *slot = existing->object;
            return kResultOk;
        }
    }
    // listenersCopy takes the same mutex, so it runs only after the lock above is released; the
    // listeners are therefore called without the lock held.
    for (RegistryListener* listener : listenersCopy()) {
        listener->objectAdded(**slot);
    }
    return kResultOk;
}

Result ObjectManager::removeObject(const std::shared_ptr<ModelObject>& object, bool* freed) {
    if (!object) {
        return kResultInternal;
    }
    *freed = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        RegisteredObject* entry = repository_.find(object->id);
        // A bank whose registration stopped early holds objects that never entered the table.
        if (entry == nullptr || entry->object != object) {
            return kResultOk;
        }
        // While registrations remain, the entry stays and the caller learns that the object is
        // still in use.
        if (--entry->registrations > 0) {
            *freed = false;
            return kResultOk;
        }
        repository_.remove(object->id);
    }
    for (RegistryListener* listener : listenersCopy()) {
        listener->objectRemoved(*object);
    }
    return kResultOk;
}

std::shared_ptr<ModelObject> ObjectManager::find(const Guid& guid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const RegisteredObject* entry = repository_.find(guid);
    return entry != nullptr ? entry->object : nullptr;
}

std::uint16_t ObjectManager::registrationCount(const Guid& guid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const RegisteredObject* entry = repository_.find(guid);
    return entry != nullptr ? entry->registrations : 0;
}

std::uint32_t ObjectManager::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return repository_.count();
}

void ObjectManager::addListener(RegistryListener* listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.push_back(listener);
}

void ObjectManager::removeListener(RegistryListener* listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

std::vector<RegistryListener*> ObjectManager::listenersCopy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return listeners_;
}

// A kind past the end of the array yields null.
ObjectManager* ObjectRegistry::manager(ModelKind kind) {
    const std::size_t index = static_cast<std::size_t>(kind);
    return index < managers_.size() ? &managers_[index] : nullptr;
}

std::shared_ptr<ModelObject> ObjectRegistry::find(const Guid& guid) const {
    // Each manager locks on its own; the first kind, in enum order, that holds the GUID wins.
    for (const ObjectManager& candidate : managers_) {
        std::shared_ptr<ModelObject> found = candidate.find(guid);
        if (found) {
            return found;
        }
    }
    return nullptr;
}

ObjectManager* ObjectRegistry::managerHolding(const Guid& guid) {
    for (ObjectManager& candidate : managers_) {
        if (candidate.find(guid)) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace studio
}  // namespace soundkit
