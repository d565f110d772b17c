/*
 * Declares the per-object readers of the four effect kinds, the parameter helpers they share, and
 * list readers that apply a per-object reader to every object of a list chunk. Each reader
 * consumes its object from the stream's current position and returns the first failing Result.
 */
#pragma once

#include <cstdint>

#include "soundbank/BankModel.h"
#include "soundbank/EffectObjects.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

Result readBuiltinEffect(BuiltinEffect& effect, RiffStream& stream);
Result readPluginEffect(PluginEffect& effect, RiffStream& stream);
Result readSendEffect(SendEffect& effect, RiffStream& stream);
Result readSCEFEffect(SCEFEffect& effect, RiffStream& stream);

// "PMEF" into `parameters`, then the owner's "PRPS".
Result readEffectParameters(Effect& effect, ModelVector<EffectParameterValue>& parameters, RiffStream& stream);
// Fails with kResultMalformedData when the count is above kMaxEffectParameterValues.
Result readParameterValueCount(RiffStream& stream, std::uint32_t* count);
// Writes slot `index`, which must already exist.
Result readParameterValue(ModelVector<EffectParameterValue>& parameters, RiffStream& stream, std::uint32_t index);
// Old pan effects: reads like readEffectParameters, then turns value 0 into an integer and
// drops property 1000.
Result convertLegacyEffectParameters(BuiltinEffect& effect, RiffStream& stream);

Result readBuiltinEffectList(RiffStream& stream, ObjectArray<BuiltinEffect>& effects, ChunkId listType, BankModel& bank);
Result readPluginEffectList(RiffStream& stream, ObjectArray<PluginEffect>& effects, ChunkId listType, BankModel& bank);
Result readSendEffectList(RiffStream& stream, ObjectArray<SendEffect>& effects, ChunkId listType, BankModel& bank);
Result readSCEFEffectList(RiffStream& stream, ObjectArray<SCEFEffect>& effects, ChunkId listType, BankModel& bank);

}  // namespace studio
}  // namespace soundkit
