#pragma once

#include <cstdint>
#include <memory>

#include "soundbank/BankSource.h"
#include "soundbank/EffectObjects.h"
#include "soundbank/EventObjects.h"
#include "soundbank/InstrumentObjects.h"
#include "soundbank/MixerObjects.h"
#include "soundbank/ModelObject.h"
#include "soundbank/ParameterObjects.h"
#include "soundbank/PathTable.h"
#include "soundbank/SoundDataTable.h"
#include "soundbank/StringTableReader.h"

namespace soundkit {
namespace studio {

class ShadowBank;

// One read sound bank: its information chunk and every object list, in file order.
struct BankModel : ModelObject {
    BankModel() : ModelObject(ModelKind::Bank) {}

    // "BNKI" (the bank's GUID is `id`).
    std::uint64_t infoValue = 0;
    std::uint32_t formatVersion = 0;
    std::uint32_t primaryEventCount = 0;
    std::uint32_t flags = 0;
    // Set by a master bus whose bus flag is true; never cleared.
    std::uint32_t masterBusFlag = 0;

    ObjectArray<Bus> inputBuses;
    ObjectArray<Bus> groupBuses;
    ObjectArray<Bus> returnBuses;
    ObjectArray<Bus> masterBuses;
    ObjectArray<BuiltinEffect> builtinEffects;
    ObjectArray<PluginEffect> pluginEffects;
    ObjectArray<SendEffect> sendEffects;
    ObjectArray<SCEFEffect> scefEffects;
    ObjectArray<VCA> vcas;
    ObjectArray<Event> events;
    ObjectArray<Timeline> timelines;
    ObjectArray<PMLO> pmlos;
    ObjectArray<Parameter> parameters;
    ObjectArray<Controller> controllers;
    ObjectArray<Curve> curves;
    ObjectArray<Mapping> mappings;
    ObjectArray<MultiInstrument> multiInstruments;
    ObjectArray<SPITInstrument> spitInstruments;
    ObjectArray<ProgrammerInstrument> programmerInstruments;
    ObjectArray<EventInstrument> eventInstruments;
    ObjectArray<WaveformInstrument> waveformInstruments;
    ObjectArray<EffectInstrument> effectInstruments;
    ObjectArray<Waveform> waveforms;
    ObjectArray<Snapshot> snapshots;
    ObjectArray<Modulator> modulators;

    // "SNDH", "STDT" and "STBL": where the sample banks lie, the path table and the block after it.
    SoundDataTable soundData;
    std::unique_ptr<PathTable> pathTable;
    std::unique_ptr<StringTableBlock> stringTableBlock;

    // Set by the load pipeline: where the bank is read from, the flags of its load (bit 0
    // non-blocking, bit 1 decompress samples) and the record behind its public handle.
    BankSource source;
    std::uint32_t loadFlags = 0;
    ShadowBank* shadowBank = nullptr;
};

}  // namespace studio
}  // namespace soundkit
