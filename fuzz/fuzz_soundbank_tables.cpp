// The string table and the embedded sample banks: any bytes read as a bank whose path table is then
// walked both ways and whose sample banks are opened, or (starting with "FSB5") as one sample bank.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "soundbank/BankFileReader.h"
#include "soundbank/BankModel.h"
#include "soundbank/CodecFSB5.h"
#include "soundbank/MemoryFile.h"

namespace {

constexpr std::size_t kPathBufferSize = 1024;
// Fixed paths looked up in every table besides its own: an empty one, a single letter, bare
// prefixes and a prefix in other case.
const char* const kProbePaths[] = {"event:/General/click", "BUS:/bruitage", "bus:/", "", "e", "event:/"};

// Every subsound's sample has its info read and up to 256 bytes read from its start, with the
// results unchecked; then the in-place playability check runs once.
void walkSamples(soundkit::CodecFSB5& codec) {
    std::uint8_t buffer[256];
    for (std::uint32_t subsound = 0; subsound < codec.subsoundCount(); ++subsound) {
        const std::uint32_t sample = codec.sampleOfSubsound(subsound);
        soundkit::CodecFSB5::SampleInfo info;
        std::uint64_t position = 0;
        codec.getSampleInfo(sample, &info, &position);
        std::size_t bytesRead = 0;
        codec.readSampleData(sample, 0, buffer, sizeof buffer, &bytesRead);
    }
    codec.checkPlayableInPlace();
}

// Each index is read as a path and guid; a path read with kResultOk is looked up back to a guid,
// and the guid is searched for at every index, even when the read failed.
void walkPathTable(const soundkit::studio::PathTable& table) {
    char path[kPathBufferSize];
    for (std::size_t index = 0; index < table.guids.size(); ++index) {
        soundkit::Guid guid;
        std::size_t needed = 0;
        const soundkit::Result result =
            soundkit::studio::getPathFromStringTable(table, static_cast<int>(index), &guid, path, sizeof path, &needed);
        if (result == soundkit::kResultOk) {
            soundkit::Guid found;
            soundkit::studio::lookupPathInStringTable(table, path, &found);
        }
        soundkit::studio::findGUIDInStringTable(table, guid);
    }
    for (const char* probe : kProbePaths) {
        soundkit::Guid found;
        soundkit::studio::lookupPathInStringTable(table, probe, &found);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One memory view of the input serves the sample-bank branch and every embedded sample bank
    // below.
    soundkit::MemoryFile file(data, size);
    // Input starting with FSB5 is opened as a single sample bank spanning all of it and is never
    // read as a bank.
    if (size >= 4 && std::memcmp(data, "FSB5", 4) == 0) {
        soundkit::Guid slot;
        soundkit::CodecFSB5::OpenArguments arguments;
        arguments.length = size;
        arguments.containerKeySlot = &slot;
        soundkit::CodecFSB5 codec;
        if (codec.open(&file, arguments) == soundkit::kResultOk) {
            walkSamples(codec);
        }
        return 0;
    }
    soundkit::studio::BankModel bank;
    bank.source.mode = soundkit::studio::BankSourceMode::MemoryInPlace;
    bank.source.buffer = data;
    bank.source.length = size;
    if (soundkit::studio::readBank(bank) != soundkit::kResultOk) {
        return 0;
    }
    if (bank.pathTable) {
        walkPathTable(*bank.pathTable);
    }
    // Each sound-data entry opens its own codec on the same memory view, at the entry's offset and
    // length, with the entry's key slot.
    for (std::size_t entry = 0; entry < bank.soundData.entries.size(); ++entry) {
        soundkit::CodecFSB5::OpenArguments arguments;
        arguments.fileOffset = bank.soundData.entries[entry].offset;
        arguments.length = bank.soundData.entries[entry].length;
        arguments.containerKeySlot = &bank.soundData.guidSlots[entry];
        soundkit::CodecFSB5 codec;
        if (codec.open(&file, arguments) == soundkit::kResultOk) {
            walkSamples(codec);
        }
    }
    return 0;
}
