#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "soundbank/Guid.h"
#include "soundbank/ModelObject.h"

namespace soundkit {
namespace studio {

// Kinds of a stored DSP parameter value; `Empty` marks slots that the file did not fill.
enum class ParameterValueKind : std::uint32_t { Float = 0, Integer = 1, Boolean = 2, Data = 3, Empty = 0xFFFFFFFFu };

struct EffectParameterValue {
    ParameterValueKind kind = ParameterValueKind::Empty;
    float floatValue = 0.0f;
    std::int32_t integerValue = 0;
    bool booleanValue = false;
    std::vector<std::uint8_t> data;
};

constexpr std::uint32_t kMaxEffectParameterValues = 1023;
constexpr std::uint32_t kMaxBuiltinEffectType = 35;
constexpr std::uint32_t kLoudnessMeterEffectType = 30;
constexpr std::uint32_t kPanEffectType = 27;

struct Effect : ModelObject {
    using ModelObject::ModelObject;
    std::uint32_t mode = 0;
    bool flag = false;
};

struct BuiltinEffect : Effect {
    BuiltinEffect() : Effect(ModelKind::BuiltinEffect) {}
    // The low-level DSP type the runtime creates for this effect.
    std::uint32_t effectType = 0;
    ModelVector<EffectParameterValue> parameters;
};

struct PluginEffect : Effect {
    PluginEffect() : Effect(ModelKind::PluginEffect) {}
    std::string pluginName;
    std::string secondString;
    ModelVector<EffectParameterValue> parameters;
};

struct SendEffect : Effect {
    SendEffect() : Effect(ModelKind::SendEffect) {}
    Guid sendTarget;
    float sendValue = 0.0f;
};

struct SCEFEffect : Effect {
    SCEFEffect() : Effect(ModelKind::SCEFEffect) {}
    ModelVector<Guid> guids;
};

}  // namespace studio
}  // namespace soundkit
