/*
 * Holds the plain data of a bank's instruments and waveforms, with defaults for fields that older
 * format versions lack. Each instrument kind derives from Instrument, passes its ModelKind to
 * ModelObject, and adds the fields of its own body chunk. Every instrument also carries an
 * InstrumentCommon that the shared "INST" chunk fills. The multi and SPIT kinds add a Playlist.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "soundbank/Guid.h"
#include "soundbank/MixerObjects.h"
#include "soundbank/ModelObject.h"

namespace soundkit {
namespace studio {

// Upper bounds the readers check; a larger value read from a bank is malformed data.
constexpr std::uint32_t kMaxInstrumentKind = 2;
constexpr std::uint32_t kMaxPlayMode = 3;
constexpr std::uint32_t kMaxPlaylistSecondMode = 2;
constexpr std::uint32_t kMaxLoadingMode = 3;
// Loading mode 3: neither compressed, decoded nor streamed; the default of old banks.
constexpr std::uint32_t kLoadingModeNone = 3;
// Default for both floats of SPITInstrument::firstPair when the bank does not supply them.
constexpr float kSPITPairDefault = 0.005f;
// The largest signed 32-bit value, kept until "INST" supplies a limit.
constexpr std::uint32_t kInstrumentLimitDefault = 0x7FFFFFFFu;

// "INST": the part every instrument shares.
struct InstrumentCommon {
    // The fields are declared in the order the "INST" chunk stores them, and the reader fills them
    // in that order.
    Guid firstGuid;
    std::uint32_t values[3] = {};
    bool flag = false;
    std::uint32_t fourthValue = 0;
    float volume = 100.0f;
    std::uint32_t fifthValue = 0;
    std::uint32_t sixthValue = 0;
    // Only 0 to kMaxInstrumentKind are accepted.
    std::uint32_t instrumentKind = 0;
    std::uint32_t kindValue = 0;
    Guid secondGuid;
    float scale = 1.0f;
    std::uint32_t seventhValue = 0;
    std::uint32_t limitValue = kInstrumentLimitDefault;
    RoutingRecord routing;
    // Added by later format versions, in order: above 52, 70, 71 and 79.
    std::uint32_t laterValues[4] = {};
};

// One playlist item: a GUID and a u32, read in that order.
struct PlaylistEntry {
    Guid guid;
    std::uint32_t value = 0;
};

// "PLST" of multi and "SPIT" instruments.
struct Playlist {
    // Both modes start at their largest allowed values until "PLST" is read.
    std::uint32_t playMode = kMaxPlayMode;
    std::uint32_t secondMode = kMaxPlaylistSecondMode;
    ModelVector<PlaylistEntry> entries;
};

// Base of the instrument kinds; each kind's constructor supplies the ModelKind.
struct Instrument : ModelObject {
    using ModelObject::ModelObject;
    InstrumentCommon common;
};

struct MultiInstrument : Instrument {
    MultiInstrument() : Instrument(ModelKind::MultiInstrument) {}
    Playlist playlist;
};

struct SPITInstrument : Instrument {
    SPITInstrument() : Instrument(ModelKind::SPITInstrument) {}
    std::uint32_t firstValue = 0;
    std::uint32_t secondValue = 0;
    // Two floats read one after the other from the SPIT body, between the two u32 pairs.
    float firstPair[2] = {kSPITPairDefault, kSPITPairDefault};
    std::uint32_t secondPair[2] = {};
    std::uint32_t lastValue = 0;
    Playlist playlist;
};

struct ProgrammerInstrument : Instrument {
    ProgrammerInstrument() : Instrument(ModelKind::ProgrammerInstrument) {}
    std::string text;
};

// One property setting of an event instrument. Reading it also makes sure the instrument has a
// property node for `propertyId`. The value defaults to the largest float.
struct PropertyReference {
    std::uint32_t propertyId = 0;
    Guid guid;
    float value = std::numeric_limits<float>::max();
};

struct EventInstrument : Instrument {
    EventInstrument() : Instrument(ModelKind::EventInstrument) {}
    Guid secondGuid;
    float value = 100.0f;
    ModelVector<PropertyReference> references;
};

struct WaveformInstrument : Instrument {
    WaveformInstrument() : Instrument(ModelKind::WaveformInstrument) {}
    // Present in the instrument body only up to version 69; from version 70 on it is read into
    // Waveform::loadingMode instead.
    std::uint32_t loadingMode = kLoadingModeNone;
    Guid waveform;
};

struct EffectInstrument : Instrument {
    EffectInstrument() : Instrument(ModelKind::EffectInstrument) {}
    Guid secondGuid;
};

struct BankModel;

// A waveform record that locates the audio by table entry and sub-sound, with a pointer back to
// the reading bank.
struct Waveform : ModelObject {
    Waveform() : ModelObject(ModelKind::Waveform) {}
    // Entry of the bank's sample-bank table ("SNDH") and the sub-sound inside that sample bank.
    std::uint32_t soundDataIndex = 0;
    std::uint32_t subSoundIndex = 0;
    std::uint32_t loadingMode = kLoadingModeNone;
    // The bank that read it; not owned.
    BankModel* bank = nullptr;
};

}  // namespace studio
}  // namespace soundkit
