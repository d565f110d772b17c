#pragma once

#include <cstdint>

#include "soundbank/Guid.h"
#include "soundbank/ModelObject.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

constexpr std::uint32_t kNoRoutingValue = 0xFFFFFFFFu;
constexpr std::uint32_t kBusLimitValueDefault = 0x7FFFFFFFu;

// Where a bus or instrument sends its signal.
struct RoutingRecord {
    Guid target;
    std::uint32_t mode = 0;
    std::uint32_t value = kNoRoutingValue;
};

// The two-word record that buses and VCAs share through their mixer-strip base.
struct MixerStrip : ModelObject {
    using ModelObject::ModelObject;
    std::uint32_t stripFirstValue = 0;
    std::uint32_t stripSecondValue = 0;
};

// Input, group, return and master buses; `kind()` says which.
struct Bus : MixerStrip {
    using MixerStrip::MixerStrip;
    RoutingRecord routing;
    // "BUS " chunk.
    bool busFlag = false;
    std::uint32_t busMode = 0;
    ModelVector<Guid> firstGuids;
    ModelVector<Guid> secondGuids;
    std::uint32_t limitValue = kBusLimitValueDefault;
    std::uint32_t extraValue = 0;

    // The public bus handle's mixer calls, defined with the playback layer (soundkit/), which
    // applies them to the voices routed through the bus at each update.
    Result setFaderLevel(float level);
    Result getFaderLevel(float* level) const;
    Result setPaused(bool paused);
    Result getPaused(bool* paused) const;
    float faderLevel = 1.0f;
    bool paused = false;
};

struct VCA : MixerStrip {
    VCA() : MixerStrip(ModelKind::VCA) {}
    ModelVector<Guid> guids;
};

struct PropertyOverride {
    std::uint32_t propertyId = 0;
    Guid guid;
    std::uint32_t firstValue = 0;
    std::uint32_t secondValue = 0;
};

constexpr std::uint32_t kMaxSnapshotEnumeratedValue = 6;
constexpr float kSnapshotLastValueDefault = 100.0f;

struct Snapshot : ModelObject {
    Snapshot() : ModelObject(ModelKind::Snapshot) {}
    std::uint32_t value = 0;
    ModelVector<PropertyOverride> overrides;
    bool flag = false;
    std::uint32_t enumeratedValue = 0;
    float lastValue = kSnapshotLastValueDefault;
};

}  // namespace studio
}  // namespace soundkit
