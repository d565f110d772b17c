/*
 * Opens the sample data of a bank waveform as a SampleBankSound. createWaveformSound turns the
 * waveform's loading mode and its bank's flags into open-mode bits. fillSampleBankCreateInfo finds
 * the sound-data entry and chooses where its bytes come from: an already open bank file, the
 * bank's memory, or its path. openSampleBank opens a File over that source and opens the FSB5
 * codec on it, limited to one subsound. The sound owns its file, and on any failure `*sound` is
 * left unchanged.
 */
#include "soundbank/SampleBankSound.h"

#include <limits>
#include <new>

#include "soundbank/BankSystem.h"
#include "soundbank/DiskFile.h"
#include "soundbank/MemoryFile.h"
#include "soundbank/SampleFileView.h"

namespace soundkit {
namespace studio {

namespace {

// Indexed by a waveform's loading mode; createWaveformSound uses 0 for modes at or above
// kLoadingModeNone.
constexpr std::uint32_t kModeByLoadingMode[] = {kModeCompressedSample, kModeDecodedSample, kModeStream};

// Only the path case and an unknown source set a failing result. A null pointer with kResultOk
// means an allocation failed, and openSampleBank turns that into kResultOutOfMemory.
std::unique_ptr<File> openSource(const SampleBankCreateInfo& info, Result* result) {
    *result = kResultOk;
    switch (info.source) {
        case SampleBankCreateInfo::Source::OpenBankFile:
            return std::unique_ptr<File>(new (std::nothrow) SampleFileView(info.openBankFile));
        case SampleBankCreateInfo::Source::Memory:
            return std::unique_ptr<File>(new (std::nothrow) MemoryFile(info.buffer, info.bufferLength));
        case SampleBankCreateInfo::Source::Path: {
            std::unique_ptr<DiskFile> disk;
            *result = DiskFile::open(info.path, &disk);
            return disk;
        }
    }
    *result = kResultInternal;
    return nullptr;
}

}  // namespace

// Rejects an entry index outside the table, a key-slot list of a different length than the
// entries, and a subsound index that does not fit in int32. Example: entryIndex 3 with 3 entries
// returns kResultInternal.
Result fillSampleBankCreateInfo(BankModel& bank, File* openBankFile, std::uint32_t mode, std::int64_t entryIndex,
                                std::int64_t subsoundIndex, SampleBankCreateInfo* info) {
    SoundDataTable& table = bank.soundData;
    if (entryIndex < 0 || static_cast<std::uint64_t>(entryIndex) >= table.entries.size() ||
        table.guidSlots.size() != table.entries.size() || subsoundIndex < 0 ||
        subsoundIndex > std::numeric_limits<std::int32_t>::max()) {
        return kResultInternal;
    }
    const SoundDataTable::Entry& entry = table.entries[static_cast<std::size_t>(entryIndex)];
    info->fileOffset = entry.offset;
    info->length = entry.length;
    info->inclusionList = {static_cast<std::int32_t>(subsoundIndex)};
    info->suggestedSoundType = kSampleBankSoundType;
    // The codec gets a pointer into the bank's table, not a copy of the slot.
    info->containerKeySlot = &table.guidSlots[static_cast<std::size_t>(entryIndex)];
    info->mode = mode;
    // An already open bank file is used in preference to the bank's own source.
    if (openBankFile != nullptr) {
        info->source = SampleBankCreateInfo::Source::OpenBankFile;
        info->openBankFile = openBankFile;
        return kResultOk;
    }
    const BankSource& source = bank.source;
    switch (source.mode) {
        case BankSourceMode::MemoryCopy:
        case BankSourceMode::MemoryInPlace: {
            const std::uint8_t* buffer =
                source.mode == BankSourceMode::MemoryCopy ? source.copiedBytes.data() : source.buffer;
            if (buffer == nullptr || source.length == 0) {
                return kResultInternal;
            }
            // Summed in 64 bits so the end cannot wrap. Example: offset 100 and length 50 in a
            // 120-byte buffer give kResultMalformedData.
            if (static_cast<std::uint64_t>(entry.offset) + entry.length > source.length) {
                return kResultMalformedData;
            }
            info->source = SampleBankCreateInfo::Source::Memory;
            info->buffer = buffer;
            info->bufferLength = source.length;
            // Decoded samples open the memory normally; every other mode opens it in place.
            info->mode |= (mode & kModeDecodedSample) != 0 ? kModeOpenMemory : kModeOpenMemoryInPlace;
            return kResultOk;
        }
        case BankSourceMode::FilePath:
            info->source = SampleBankCreateInfo::Source::Path;
            info->path = source.path;
            return kResultOk;
    }
    return kResultInternal;
}

Result openSampleBank(BankModel& bank, File* openBankFile, std::uint32_t mode, std::int64_t entryIndex,
                      std::int64_t subsoundIndex, std::uint32_t initialPositionMilliseconds,
                      std::unique_ptr<SampleBankSound>* sound) {
    SampleBankCreateInfo info;
    Result result = fillSampleBankCreateInfo(bank, openBankFile, mode, entryIndex, subsoundIndex, &info);
    if (result != kResultOk) {
        return result;
    }
    std::unique_ptr<SampleBankSound> opened(new (std::nothrow) SampleBankSound);
    if (!opened) {
        return kResultOutOfMemory;
    }
    opened->file_ = openSource(info, &result);
    // openSource reported no error but returned nothing, so the allocation failed.
    if (result == kResultOk && !opened->file_) {
        result = kResultOutOfMemory;
    }
    if (result != kResultOk) {
        return result;
    }
    CodecFSB5::OpenArguments arguments;
    arguments.fileOffset = info.fileOffset;
    arguments.length = info.length;
    arguments.mode = info.mode;
    arguments.containerKeySlot = info.containerKeySlot;
    arguments.inclusionList = info.inclusionList;
    // One subsound per sound, chosen through the inclusion list.
    arguments.subsoundCount = 1;
    result = opened->codec_.open(opened->file_.get(), arguments);
    if (result != kResultOk) {
        return result;
    }
    // The stored mode includes any memory-open bit added by fillSampleBankCreateInfo.
    opened->mode_ = info.mode;
    opened->initialPosition_ = initialPositionMilliseconds;
    *sound = std::move(opened);
    return kResultOk;
}

Result createWaveformSound(const Waveform& waveform, File* openBankFile, std::uint32_t startOffset, bool nonBlocking,
                           std::unique_ptr<SampleBankSound>* sound) {
    std::uint32_t mode = waveform.loadingMode < kLoadingModeNone ? kModeByLoadingMode[waveform.loadingMode] : 0;
    if (nonBlocking) {
        mode |= kModeNonBlocking;
    }
    BankModel* bank = waveform.bank;
    if (bank == nullptr) {
        return kResultInternal;
    }
    mode |= kModeBankWaveform;
    // Example: a compressed-sample mode in a bank loaded with kLoadBankDecompressSamples becomes
    // kModeDecodedSample, which in a memory bank then opens with kModeOpenMemory.
    if ((mode & kModeCompressedSample) != 0 && (bank->loadFlags & kLoadBankDecompressSamples) != 0) {
        mode = (mode & ~kModeCompressedSample) | kModeDecodedSample;
    }
    // Low-memory mode applies unless the bank keeps sample names.
    if ((bank->flags & kBankFlagKeepSampleNames) == 0) {
        mode |= kModeLowMemory;
    }
    // The start offset becomes milliseconds by integer division, so a remainder below one unit per
    // millisecond is dropped.
    return openSampleBank(*bank, openBankFile, mode, waveform.soundDataIndex, waveform.subSoundIndex,
                          startOffset / kStartOffsetUnitsPerMillisecond, sound);
}

}  // namespace studio
}  // namespace soundkit
