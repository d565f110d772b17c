/*
 * Reads the four effect kinds of a bank into model objects. Builtin, plugin and send effects are a
 * list chunk holding a plain body chunk, followed by their parameter and property data; an SCEF
 * effect is a single plain chunk. Fields added in later bank versions are read only once
 * stream.version() reaches the version named by the constants, and each reader closes its chunks
 * innermost first. The list readers hand each per-object reader to readObjectList.
 */
#include "soundbank/EffectReader.h"

#include "soundbank/BankChunkIds.h"
#include "soundbank/MixerReader.h"
#include "soundbank/ObjectListReader.h"
#include "soundbank/PropertyList.h"
#include "soundbank/ReaderSteps.h"

namespace soundkit {
namespace studio {

namespace {

constexpr std::uint32_t kFirstVersionWithEffectFlag = 61;
constexpr std::uint32_t kFirstVersionWithPluginSecondString = 54;
constexpr std::uint32_t kFirstVersionWithSCEFMode = 74;
constexpr std::uint32_t kLegacyPanValueCount = 20;
// The property that old pan effects carried and newer runtimes no longer know.
constexpr std::uint32_t kLegacyPanPropertyId = 1000;

// Before version 61 no flag is stored, and the effect's flag is left as it was.
Result readEffectFlag(Effect& effect, RiffStream& stream) {
    return stream.version() >= kFirstVersionWithEffectFlag ? stream.readBool(&effect.flag) : kResultOk;
}

}  // namespace

Result readParameterValueCount(RiffStream& stream, std::uint32_t* count) {
    SOUNDBANK_TRY(stream.readUInt32(count));
    // Caps the count at 1023 values before the caller sizes a vector from it.
    return *count > kMaxEffectParameterValues ? kResultMalformedData : kResultOk;
}

// `parameters` must already hold a slot at `index`; readEffectParameters sizes it from the count
// first.
Result readParameterValue(ModelVector<EffectParameterValue>& parameters, RiffStream& stream, std::uint32_t index) {
    std::uint32_t kind = 0;
    SOUNDBANK_TRY(stream.readUInt32(&kind));
    EffectParameterValue value;
    value.kind = static_cast<ParameterValueKind>(kind);
    switch (value.kind) {
        case ParameterValueKind::Float:
            SOUNDBANK_TRY(stream.readFloat(&value.floatValue));
            break;
        case ParameterValueKind::Integer:
            SOUNDBANK_TRY(stream.readInt32(&value.integerValue));
            break;
        case ParameterValueKind::Boolean:
            SOUNDBANK_TRY(stream.readBool(&value.booleanValue));
            break;
        case ParameterValueKind::Data:
            SOUNDBANK_TRY(stream.readBlob(&value.data));
            break;
        // Any other kind word, Empty included, makes the file malformed.
        default:
            return kResultMalformedData;
    }
    parameters[index] = std::move(value);
    return kResultOk;
}

Result readEffectParameters(Effect& effect, ModelVector<EffectParameterValue>& parameters, RiffStream& stream) {
    ChunkHeader chunk;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kEffectParameters, &chunk));
    std::uint32_t count = 0;
    SOUNDBANK_TRY(readParameterValueCount(stream, &count));
    // Sizing comes first because readParameterValue writes each value by index.
    parameters.resize(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        SOUNDBANK_TRY(readParameterValue(parameters, stream, index));
    }
    SOUNDBANK_TRY(stream.closeChunk(chunk));
    // The property list follows the closed "PMEF" chunk, still inside the effect's object chunk.
    return readPropertyList(effect, stream);
}

Result convertLegacyEffectParameters(BuiltinEffect& effect, RiffStream& stream) {
    SOUNDBANK_TRY(readEffectParameters(effect, effect.parameters, stream));
    // Legacy pan data must be exactly 20 values with a float first; any other shape is malformed
    // rather than passed on.
    if (effect.parameters.size() != kLegacyPanValueCount ||
        effect.parameters[0].kind != ParameterValueKind::Float) {
        return kResultMalformedData;
    }
    EffectParameterValue& first = effect.parameters[0];
    // Truncation is only defined for floats that fit an int32; anything else is not a pan mode.
    static constexpr float kInt32Bound = 2147483648.0f;
    // NaN fails both comparisons and is refused as well.
    if (!(first.floatValue > -kInt32Bound - 1.0f && first.floatValue < kInt32Bound)) {
        return kResultMalformedData;
    }
    first.kind = ParameterValueKind::Integer;
    // The cast truncates toward zero: 2.7 gives 2 and -1.5 gives -1.
    first.integerValue = static_cast<std::int32_t>(first.floatValue);
    return removeProperty(effect, kLegacyPanPropertyId);
}

Result readBuiltinEffect(BuiltinEffect& effect, RiffStream& stream) {
    ChunkHeader object;
    ChunkHeader body;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, chunks::kBuiltinEffect, &object));
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kBuiltinEffectBody, &body));
    SOUNDBANK_TRY(stream.readGUID(&effect.id));
    SOUNDBANK_TRY(readMode(stream, &effect.mode));
    SOUNDBANK_TRY(stream.readUInt32(&effect.effectType));
    // Only types 0 to 35 are accepted.
    if (effect.effectType > kMaxBuiltinEffectType) {
        return kResultMalformedData;
    }
    SOUNDBANK_TRY(readEffectFlag(effect, stream));
    // A loudness meter's flag is set to true whatever the file stored, and also in banks too old
    // to store one.
    if (effect.effectType == kLoudnessMeterEffectType) {
        effect.flag = true;
    }
    SOUNDBANK_TRY(stream.closeChunk(body));
    // Only pan effects from banks at or below kLastOldModeCodingVersion take the conversion path;
    // every other builtin effect reads its parameters unchanged.
    if (effect.effectType == kPanEffectType && stream.version() <= kLastOldModeCodingVersion) {
        SOUNDBANK_TRY(convertLegacyEffectParameters(effect, stream));
    } else {
        SOUNDBANK_TRY(readEffectParameters(effect, effect.parameters, stream));
    }
    return stream.closeChunk(object);
}

Result readPluginEffect(PluginEffect& effect, RiffStream& stream) {
    ChunkHeader object;
    ChunkHeader body;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, chunks::kPluginEffect, &object));
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kPluginEffectBody, &body));
    SOUNDBANK_TRY(stream.readGUID(&effect.id));
    SOUNDBANK_TRY(readMode(stream, &effect.mode));
    SOUNDBANK_TRY(stream.readString(&effect.pluginName));
    // From version 54 a second string follows the plugin name; earlier banks leave secondString as
    // it was.
    if (stream.version() >= kFirstVersionWithPluginSecondString) {
        SOUNDBANK_TRY(stream.readString(&effect.secondString));
    }
    SOUNDBANK_TRY(readEffectFlag(effect, stream));
    SOUNDBANK_TRY(stream.closeChunk(body));
    SOUNDBANK_TRY(readEffectParameters(effect, effect.parameters, stream));
    return stream.closeChunk(object);
}

Result readSendEffect(SendEffect& effect, RiffStream& stream) {
    ChunkHeader object;
    ChunkHeader body;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, chunks::kSendEffect, &object));
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kSendEffectBody, &body));
    SOUNDBANK_TRY(stream.readGUID(&effect.id));
    SOUNDBANK_TRY(readMode(stream, &effect.mode));
    SOUNDBANK_TRY(stream.readGUID(&effect.sendTarget));
    SOUNDBANK_TRY(stream.readFloat(&effect.sendValue));
    SOUNDBANK_TRY(readEffectFlag(effect, stream));
    SOUNDBANK_TRY(stream.closeChunk(body));
    // Send effects carry no "PMEF" chunk, only their property list.
    SOUNDBANK_TRY(readPropertyList(effect, stream));
    return stream.closeChunk(object);
}

Result readSCEFEffect(SCEFEffect& effect, RiffStream& stream) {
    ChunkHeader chunk;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kSCEFEffect, &chunk));
    SOUNDBANK_TRY(stream.readGUID(&effect.id));
    // Unlike the other effects, SCEF stores its flag in every version, ahead of its GUID array,
    // and has no readMode step; its mode word comes last and only from version 74.
    SOUNDBANK_TRY(stream.readBool(&effect.flag));
    SOUNDBANK_TRY(stream.readGUIDArray(&effect.guids));
    if (stream.version() >= kFirstVersionWithSCEFMode) {
        SOUNDBANK_TRY(stream.readUInt32(&effect.mode));
    }
    return stream.closeChunk(chunk);
}

Result readBuiltinEffectList(RiffStream& stream, ObjectArray<BuiltinEffect>& effects, ChunkId listType, BankModel&) {
    return readObjectList(stream, effects, listType, readBuiltinEffect);
}

Result readPluginEffectList(RiffStream& stream, ObjectArray<PluginEffect>& effects, ChunkId listType, BankModel&) {
    return readObjectList(stream, effects, listType, readPluginEffect);
}

Result readSendEffectList(RiffStream& stream, ObjectArray<SendEffect>& effects, ChunkId listType, BankModel&) {
    return readObjectList(stream, effects, listType, readSendEffect);
}

Result readSCEFEffectList(RiffStream& stream, ObjectArray<SCEFEffect>& effects, ChunkId listType, BankModel&) {
    return readObjectList(stream, effects, listType, readSCEFEffect);
}

}  // namespace studio
}  // namespace soundkit
