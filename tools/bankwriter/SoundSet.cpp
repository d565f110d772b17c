/*
 * Turns a SoundSet description into two bank models and writes them out. buildSoundSet creates the
 * master bus, group buses, waveforms, instruments, timelines, events and parameters. Each gets an
 * id hashed from a path, so equal descriptions give equal GUIDs. Bus, event and bank paths are
 * registered in a StringTableBuilder that becomes the strings bank's path table, and the samples
 * are packed into one sample-bank container. writeBankWithSampleBanks appends such containers in a
 * chunk after the project and writes the bank twice, so the sound-data table can hold the offsets
 * where they landed.
 */
#include "tools/bankwriter/SoundSet.h"

#include <cmath>
#include <map>
#include <memory>

#include "soundbank/ChunkHeader.h"
#include "tools/bankwriter/StringTableBuilder.h"
#include "tools/bankwriter/TableWriter.h"
#include "tools/common/OutputFile.h"

namespace bankwriter {

namespace studio = soundkit::studio;
using soundkit::Guid;

namespace {

constexpr ChunkId kSampleDataChunk = studio::chunkId("SND ");
constexpr std::size_t kSampleBankAlignment = 32;
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;
constexpr std::uint32_t kCompressedSampleMode = 0;
constexpr const char* kBankPathPrefix = "bank:/";
constexpr const char* kStringsSuffix = ".strings";
// The named value that makes an event positional for the sound kit.
constexpr const char* kPositionalValueName = "3d";

// FNV-1a over the bytes of text, starting from hash, so one hash can seed the next.
std::uint64_t fnv1a(const std::string& text, std::uint64_t hash) {
    for (const char character : text) {
        hash ^= static_cast<std::uint8_t>(character);
        hash *= kFnvPrime;
    }
    return hash;
}

// A sine at pitch Hz with amplitude 12000 decaying as e^(-8t). The frame count is frequency ×
// seconds truncated, e.g. 22050 Hz × 0.25 s = 5512 frames.
std::vector<std::int16_t> decayingTone(std::uint32_t frequency, double pitch, double seconds) {
    const std::size_t count = static_cast<std::size_t>(frequency * seconds);
    std::vector<std::int16_t> frames(count);
    constexpr double kTwoPi = 6.283185307179586;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / frequency;
        frames[i] = static_cast<std::int16_t>(12000.0 * std::exp(-time * 8.0) * std::sin(kTwoPi * pitch * time));
    }
    return frames;
}

// Sets the object's id from path and hands the same pointer back, so creation and naming fit in
// one expression.
template <typename Object>
std::shared_ptr<Object> withId(std::shared_ptr<Object> object, const std::string& path) {
    object->id = guidForPath(path);
    return object;
}

}  // namespace

// The first hash gives data1 from its top 32 bits, then data2 and data3. The second hash, seeded
// with first ^ kFnvPrime, fills data4 from its most significant byte down.
Guid guidForPath(const std::string& path) {
    const std::uint64_t first = fnv1a(path, kFnvOffset);
    const std::uint64_t second = fnv1a(path, first ^ kFnvPrime);
    Guid guid;
    guid.data1 = static_cast<std::uint32_t>(first >> 32);
    guid.data2 = static_cast<std::uint16_t>(first >> 16);
    guid.data3 = static_cast<std::uint16_t>(first);
    for (std::size_t i = 0; i < guid.data4.size(); ++i) {
        guid.data4[i] = static_cast<std::uint8_t>(second >> (56 - 8 * i));
    }
    return guid;
}

SoundSet masterSoundSet() {
    SoundSet set;
    // Each of these group buses is routed to the master bus by buildSoundSet.
    set.buses = {"bus:/bruitage", "bus:/music"};
    constexpr std::uint32_t kRate = 22050;
    set.samples = {
        PcmSample{"click", kRate, 1, decayingTone(kRate, 1760.0, 0.08)},
        PcmSample{"badge", kRate, 1, decayingTone(kRate, 880.0, 0.25)},
        PcmSample{"theme", kRate, 1, decayingTone(kRate, 220.0, 1.0)},
    };
    // Each event names its sample and bus by the strings used above; buildSoundSet fails if either
    // is unknown.
    set.events = {
        {"event:/General/click", "click", "bus:/bruitage", false, false, {}},
        {"event:/General/badge", "badge", "bus:/bruitage", false, false, {}},
        {"event:/Music/theme", "theme", "bus:/music", false, false, {}},
    };
    return set;
}

// Returns false at the first failure, leaving *banks partly filled. paths.add fails on an empty
// path, on a GUID already added, or on a path equal to an earlier one once ASCII case is ignored.
bool buildSoundSet(const SoundSet& set, SoundSetBanks* banks) {
    studio::BankModel& bank = banks->bank;
    StringTableBuilder paths;
    const std::string bankPath = kBankPathPrefix + set.bankName;
    bank.id = guidForPath(bankPath);
    bank.formatVersion = set.formatVersion;
    if (!paths.add(bankPath, bank.id)) {
        return false;
    }

    // The master bus is registered under kMasterBusPath and put in the bus map, so events may
    // target it directly.
    auto master = withId(std::make_shared<studio::Bus>(studio::ModelKind::MasterBus), kMasterBusPath);
    master->busFlag = true;
    bank.masterBuses.push_back(master);
    std::map<std::string, Guid> buses{{kMasterBusPath, master->id}};
    if (!paths.add(kMasterBusPath, master->id)) {
        return false;
    }
    // A repeated bus path overwrites the map entry, but paths.add then rejects it and the build
    // fails.
    for (const std::string& path : set.buses) {
        auto bus = withId(std::make_shared<studio::Bus>(studio::ModelKind::GroupBus), path);
        bus->routing.target = master->id;
        bank.groupBuses.push_back(bus);
        buses[path] = bus->id;
        if (!paths.add(path, bus->id)) {
            return false;
        }
    }

    // All samples go into a single container whose key is derived from the bank path.
    SampleBankBuilder sampleBank(guidForPath(bankPath + "#samples"));
    std::map<std::string, std::uint32_t> sampleIndexes;
    for (const PcmSample& sample : set.samples) {
        // Indexes run 0, 1, 2 in the order samples are added to the container, which is the
        // sub-sound index each waveform uses; a repeated name fails the build.
        if (!sampleIndexes.emplace(sample.name, static_cast<std::uint32_t>(sampleIndexes.size())).second) {
            return false;
        }
        sampleBank.add(sample);
        // Waveform ids come from "sample:" + name and are not put in the path table.
        auto waveform = withId(std::make_shared<studio::Waveform>(), "sample:" + sample.name);
        // Index 0 refers to the one container pushed to sampleBanks below.
        waveform->soundDataIndex = 0;
        waveform->subSoundIndex = sampleIndexes[sample.name];
        waveform->loadingMode = kCompressedSampleMode;
        bank.waveforms.push_back(waveform);
    }
    // With no samples no container is produced, so writeBankWithSampleBanks writes no sample-data
    // chunk.
    if (!set.samples.empty()) {
        banks->sampleBanks.push_back(sampleBank.build());
    }

    for (const SoundSetEvent& description : set.events) {
        const auto sample = sampleIndexes.find(description.sample);
        const auto bus = buses.find(description.bus);
        if (sample == sampleIndexes.end() || bus == buses.end()) {
            return false;
        }
        // Instrument, timeline, mixer and parameter ids all derive from the event path plus a "#"
        // suffix, so each event gets its own.
        auto instrument = withId(std::make_shared<studio::WaveformInstrument>(), description.path + "#instrument");
        // Recomputes the waveform's id from the same string, which matches the waveform made above
        // because the sample name was found in sampleIndexes.
        instrument->waveform = guidForPath("sample:" + description.sample);
        instrument->loadingMode = kCompressedSampleMode;
        instrument->common.routing.target = bus->second;
        instrument->common.flag = description.looping;
        bank.waveformInstruments.push_back(instrument);

        auto timeline = withId(std::make_shared<studio::Timeline>(), description.path + "#timeline");
        // sample->second is also the sample's position in set.samples, because indexes were
        // assigned in order and duplicates stopped the build.
        const PcmSample& pcm = set.samples[sample->second];
        // The timeline item spans frames per channel, e.g. 2000 interleaved values over 2 channels
        // give a length of 1000.
        const std::uint32_t frames = pcm.channels == 0 ? 0 : static_cast<std::uint32_t>(pcm.frames.size() / pcm.channels);
        timeline->firstItems.push_back(studio::GuidItem{instrument->id, 0, frames});
        bank.timelines.push_back(timeline);

        auto event = withId(std::make_shared<studio::Event>(), description.path);
        event->secondGuid = timeline->id;
        event->thirdGuid = guidForPath(description.path + "#mixer");
        event->fifthGuid = bus->second;
        // Positional events get the named value "3d" = 1; the others get none.
        if (description.positional) {
            event->namedValues.push_back(studio::NamedValue{kPositionalValueName, 1});
        }
        for (const SoundSetParameter& wanted : description.parameters) {
            auto parameter = withId(std::make_shared<studio::Parameter>(), description.path + "#parameter:" + wanted.name);
            parameter->name = wanted.name;
            parameter->minimum = wanted.minimum;
            parameter->maximum = wanted.maximum;
            parameter->defaultValue = wanted.defaultValue;
            bank.parameters.push_back(parameter);
            event->guids.push_back(parameter->id);
        }
        bank.events.push_back(event);
        if (!paths.add(description.path, event->id)) {
            return false;
        }
    }
    // Every event built here counts as primary.
    bank.primaryEventCount = static_cast<std::uint32_t>(bank.events.size());

    studio::BankModel& strings = banks->strings;
    // The strings bank registers its own path too, so the path table lists the bank, every bus,
    // every event and itself.
    strings.id = guidForPath(bankPath + kStringsSuffix);
    strings.formatVersion = set.formatVersion;
    if (!paths.add(bankPath + kStringsSuffix, strings.id)) {
        return false;
    }
    StringTableData table;
    // Fails when a trie node would need more than 255 child records.
    if (!paths.build(&table)) {
        return false;
    }
    strings.pathTable = std::make_unique<studio::PathTable>(toPathTable(table));
    strings.stringTableBlock = std::make_unique<studio::StringTableBlock>();
    return true;
}

std::vector<std::uint8_t> writeBankWithSampleBanks(studio::BankModel& bank,
                                                   const std::vector<std::vector<std::uint8_t>>& sampleBanks,
                                                   BankWriterOptions options) {
    // A nonzero formatVersion on the bank overrides the one in options.
    options.formatVersion = bank.formatVersion != 0 ? bank.formatVersion : options.formatVersion;
    // One entry per container, with offset 0 for now, since only the sizes are known before
    // writing.
    bank.soundData.entries.clear();
    for (const auto& container : sampleBanks) {
        bank.soundData.entries.push_back({0, static_cast<std::uint32_t>(container.size())});
    }
    std::vector<std::uint32_t> offsets;
    // Runs inside BankWriter after the project is written. It clears offsets first, so each write
    // records them afresh.
    options.afterProject = [&](ChunkWriter& out) {
        if (sampleBanks.empty()) {
            return;
        }
        offsets.clear();
        out.beginChunk(kSampleDataChunk);
        for (const auto& container : sampleBanks) {
            // Pads with zeros until the writer's current size is a multiple of 32; the offset
            // recorded is that position in the output.
            while (out.size() % kSampleBankAlignment != 0) {
                out.writeUInt8(0);
            }
            offsets.push_back(static_cast<std::uint32_t>(out.size()));
            out.writeBytes(container.data(), container.size());
        }
        out.endChunk();
    };
    // The layout does not depend on the offsets' values: write once to learn them, then again.
    BankWriter(options).write(bank);
    // Entries and offsets line up one to one, in container order.
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        bank.soundData.entries[i].offset = offsets[i];
    }
    return BankWriter(options).write(bank);
}

bool writeSoundSetFiles(const SoundSet& set, const std::string& directory, std::string* error) {
    SoundSetBanks banks;
    if (!buildSoundSet(set, &banks)) {
        *error = "the sound set repeats a path or names an unknown sample or bus";
        return false;
    }
    // The data bank carries the sample containers; the strings bank is written with none, so it
    // gets no sample-data chunk.
    const std::vector<std::uint8_t> bankBytes = writeBankWithSampleBanks(banks.bank, banks.sampleBanks);
    const std::vector<std::uint8_t> stringBytes = writeBankWithSampleBanks(banks.strings, {});
    const std::pair<std::string, const std::vector<std::uint8_t>*> files[] = {
        {directory + "/" + set.bankName + ".bank", &bankBytes},
        {directory + "/" + set.bankName + ".bank.strings", &stringBytes},
    };
    // Stops at the first file that fails, handing error on to writeOutputFile.
    for (const auto& file : files) {
        if (!tools::writeOutputFile(file.first, *file.second, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace bankwriter
