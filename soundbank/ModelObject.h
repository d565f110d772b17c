#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "soundbank/Guid.h"
#include "soundbank/ModelVector.h"
#include "soundbank/PropertyMap.h"
#include "soundbank/PropertyNode.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// Kind numbers that every model object carries from its construction; the runtime tells
// objects apart by them.
enum class ModelKind : std::uint32_t {
    InputBus = 0,
    GroupBus = 1,
    ReturnBus = 2,
    MasterBus = 3,
    BuiltinEffect = 4,
    PluginEffect = 5,
    SendEffect = 6,
    SCEFEffect = 7,
    VCA = 8,
    Timeline = 9,
    ProgrammerInstrument = 10,
    EffectInstrument = 11,
    MultiInstrument = 12,
    SPITInstrument = 13,
    EventInstrument = 14,
    WaveformInstrument = 15,
    Waveform = 17,
    Controller = 18,
    Modulator = 19,
    Event = 20,
    Snapshot = 21,
    Parameter = 22,
    PMLO = 23,
    Curve = 24,
    Mapping = 25,
    Bank = 27,
};

constexpr std::uint32_t kLiveObjectMarker = 0xB1E55ED1u;
constexpr std::uint32_t kDeadObjectMarker = 0xDEADF00Du;

class ModelObject;

// Told when a property node is created on or removed from an object. Ids from 1000 on are
// reported through their own pair of operations. A non-zero result stops the notification
// walk and is returned to whoever changed the properties.
class PropertyListener {
public:
    virtual ~PropertyListener() = default;
    virtual Result propertyAdded(ModelObject& owner, PropertyNode& node) = 0;
    virtual Result propertyRemoved(ModelObject& owner, PropertyNode& node) = 0;
    virtual Result extendedPropertyAdded(ModelObject& owner, PropertyNode& node) = 0;
    virtual Result extendedPropertyRemoved(ModelObject& owner, PropertyNode& node) = 0;
};

// An object's two lists of change listeners, the first told before the second. Together they cost
// one pointer while both are empty, as they are for every object a bank read makes.
class PropertyListeners {
public:
    using List = std::vector<PropertyListener*>;

    void assign(std::initializer_list<PropertyListener*> first, std::initializer_list<PropertyListener*> second = {}) {
        lists_ = first.size() == 0 && second.size() == 0 ? nullptr : std::make_unique<Lists>(Lists{first, second});
    }
    const List& first() const { return lists_ ? lists_->first : none(); }
    const List& second() const { return lists_ ? lists_->second : none(); }

private:
    struct Lists {
        List first;
        List second;
    };
    static const List& none() {
        static const List empty;
        return empty;
    }

    std::unique_ptr<Lists> lists_;
};

// Base of every object a bank defines.
class ModelObject {
public:
    explicit ModelObject(ModelKind kind) : kind_(kind) {}
    virtual ~ModelObject() { marker_ = kDeadObjectMarker; }

    ModelObject(const ModelObject&) = delete;
    ModelObject& operator=(const ModelObject&) = delete;

    ModelKind kind() const { return kind_; }
    std::uint32_t marker() const { return marker_; }

    // The first GUID of the object's body: the key under which the object is registered.
    Guid id;
    // Property nodes in ascending order of id, at most one per id.
    PropertyMap properties;
    // Told of property changes; none while a bank is read.
    PropertyListeners listeners;

private:
    std::uint32_t marker_ = kLiveObjectMarker;
    ModelKind kind_;
};

// The bank's arrays hold shared pointers so that registration can point a slot at an object
// that another loaded bank registered first.
template <typename Object>
using ObjectArray = std::vector<std::shared_ptr<Object>>;

}  // namespace studio
}  // namespace soundkit
