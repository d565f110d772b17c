#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "soundbank/EventObjects.h"
#include "soundbank/Guid.h"
#include "soundbank/ModelObject.h"

namespace soundkit {
namespace studio {

struct PMLO : ModelObject {
    PMLO() : ModelObject(ModelKind::PMLO) {}
    Guid secondGuid;
    Guid thirdGuid;
    ModelVector<GuidItem> entries;
    // "CTRO".
    ModelVector<Guid> controlGuids;
};

constexpr std::uint32_t kMaxParameterType = 6;
// A stored default of the largest finite float means "unset": the runtime uses the minimum.
constexpr float kUnsetParameterDefault = std::numeric_limits<float>::max();

struct Parameter : ModelObject {
    Parameter() : ModelObject(ModelKind::Parameter) {}
    bool firstFlag = false;
    std::uint32_t type = 0;
    std::string name = "unnamed";
    float minimum = 0.0f;
    float maximum = 0.0f;
    float defaultValue = kUnsetParameterDefault;
    std::uint32_t firstValue = 0;
    std::uint32_t secondValue = 0;
    bool secondFlag = false;
    ModelVector<Guid> guids;

    // The default the runtime plays with: the minimum when the stored default is unset.
    float effectiveDefaultValue() const { return defaultValue == kUnsetParameterDefault ? minimum : defaultValue; }
};

constexpr std::uint32_t kNoControllerValue = 0xFFFFFFFFu;

struct Controller : ModelObject {
    Controller() : ModelObject(ModelKind::Controller) {}
    Guid secondGuid;
    Guid thirdGuid;
    Guid fourthGuid;
    std::uint32_t value = kNoControllerValue;
};

struct CurvePoint {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    float shapeParameter = 0.0f;
    std::uint32_t shape = 0;
    // Not stored in the file: derived from the shape and its parameter when the point is read.
    float derivedValue = 0.0f;
};

struct Curve : ModelObject {
    Curve() : ModelObject(ModelKind::Curve) {}
    Guid secondGuid;
    ModelVector<CurvePoint> points;
};

struct MappingPair {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

struct Mapping : ModelObject {
    Mapping() : ModelObject(ModelKind::Mapping) {}
    ModelVector<MappingPair> pairs;
};

// Modulator layouts by kind: kind 0 holds ten values, kind 1 two, kind 2 four and a GUID.
constexpr std::uint32_t kModulatorLayoutCount = 3;
constexpr std::array<std::uint32_t, kModulatorLayoutCount> kModulatorValueCounts = {10, 2, 4};

struct Modulator : ModelObject {
    Modulator() : ModelObject(ModelKind::Modulator) {}
    Guid secondGuid;
    std::uint32_t value = 0;
    std::uint32_t modulatorKind = 0;
    // The first kModulatorValueCounts[modulatorKind] entries are used.
    std::array<std::uint32_t, 10> values{};
    // Kind 2 only.
    Guid target;
};

}  // namespace studio
}  // namespace soundkit
