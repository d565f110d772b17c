#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "soundbank/BankModel.h"
#include "soundbank/Guid.h"
#include "tools/bankwriter/BankWriter.h"
#include "tools/bankwriter/SampleBankBuilder.h"

namespace bankwriter {

// A parameter of an event, by name, with its range and default.
struct SoundSetParameter {
    std::string name;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
};

// One playable event: its path, the sample it plays and the bus it goes to; whether it loops, is
// placed in 3D, and which parameters it has (the sound kit's conventions, soundkit/Playback.h).
struct SoundSetEvent {
    std::string path;
    std::string sample;
    std::string bus;
    bool looping = false;
    bool positional = false;
    std::vector<SoundSetParameter> parameters;
};

// A whole sound set as the game loads it: one bank with the mixer, the events and their samples
// ("<name>.bank") and one bank with the paths of everything ("<name>.bank.strings"). Every GUID is
// derived from a path, so the same description always gives the same bytes.
struct SoundSet {
    std::string bankName = "Master Bank";
    std::uint32_t formatVersion = 80;
    // Group buses ("bus:/..."), all routed to the master bus "bus:/".
    std::vector<std::string> buses;
    std::vector<PcmSample> samples;
    std::vector<SoundSetEvent> events;
};

struct SoundSetBanks {
    soundkit::studio::BankModel bank;
    soundkit::studio::BankModel strings;
    // The sample-bank containers that `bank`'s waveforms use, in "SNDH" order.
    std::vector<std::vector<std::uint8_t>> sampleBanks;
};

constexpr const char* kMasterBusPath = "bus:/";

// A stable GUID for a path: two 64-bit FNV-1a hashes of it.
soundkit::Guid guidForPath(const std::string& path);

// A small set for tests and seeds: a click, a badge and a theme on the "bruitage" and music buses
// (the game's own set is read from its sound descriptions, GameSoundSet.h).
SoundSet masterSoundSet();

// Builds both banks; false when a path repeats or an event names an unknown sample or bus.
bool buildSoundSet(const SoundSet& set, SoundSetBanks* banks);

// Writes a bank with sample-bank containers placed in a "SND " chunk after the project list,
// each at a 32-byte boundary; the bank's "SNDH" is filled with where they landed.
std::vector<std::uint8_t> writeBankWithSampleBanks(soundkit::studio::BankModel& bank,
                                                   const std::vector<std::vector<std::uint8_t>>& sampleBanks,
                                                   BankWriterOptions options = {});

// Writes "<directory>/<bankName>.bank" and "<directory>/<bankName>.bank.strings".
bool writeSoundSetFiles(const SoundSet& set, const std::string& directory, std::string* error);

}  // namespace bankwriter
