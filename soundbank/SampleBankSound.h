#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "soundbank/BankModel.h"
#include "soundbank/CodecFSB5.h"
#include "soundbank/File.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// Low-level mode bits that say how a waveform's samples are created.
constexpr std::uint32_t kModeStream = 0x80;
constexpr std::uint32_t kModeDecodedSample = 0x100;
constexpr std::uint32_t kModeCompressedSample = 0x200;
constexpr std::uint32_t kModeOpenMemory = 0x800;
constexpr std::uint32_t kModeNonBlocking = 0x10000;
// Loop, and ignore tags: every waveform in a bank is created so.
constexpr std::uint32_t kModeBankWaveform = 0x2000002;
constexpr std::uint32_t kModeOpenMemoryInPlace = 0x10000000;
// Bank flag: keep sample names (no low-memory mode).
constexpr std::uint32_t kBankFlagKeepSampleNames = 0x2;
// A waveform's start offset is stored in 1/48 ms.
constexpr std::uint32_t kStartOffsetUnitsPerMillisecond = 48;

// Where the codec reads a sample bank from, and what it is asked to open.
struct SampleBankCreateInfo {
    enum class Source { OpenBankFile, Memory, Path };

    Source source = Source::Path;
    File* openBankFile = nullptr;
    const std::uint8_t* buffer = nullptr;
    std::uint64_t bufferLength = 0;
    std::string path;
    std::uint64_t fileOffset = 0;
    std::uint64_t length = 0;
    std::uint32_t mode = 0;
    std::vector<std::int32_t> inclusionList;
    std::uint32_t suggestedSoundType = kSampleBankSoundType;
    Guid* containerKeySlot = nullptr;
};

// One sample bank of a bank opened as a sound: the bytes it reads, the codec over them, the mode it
// was created with and where playback starts.
class SampleBankSound {
public:
    CodecFSB5& codec() { return codec_; }
    std::uint32_t mode() const { return mode_; }
    std::uint32_t initialPositionMilliseconds() const { return initialPosition_; }

private:
    friend Result openSampleBank(BankModel& bank, File* openBankFile, std::uint32_t mode, std::int64_t entryIndex,
                                 std::int64_t subsoundIndex, std::uint32_t initialPositionMilliseconds,
                                 std::unique_ptr<SampleBankSound>* sound);

    std::unique_ptr<File> file_;
    CodecFSB5 codec_;
    std::uint32_t mode_ = 0;
    std::uint32_t initialPosition_ = 0;
};

// kResultInternal for an entry index out of range or a bank without a usable source,
// kResultMalformedData when the entry passes the end of the bank's buffer.
Result fillSampleBankCreateInfo(BankModel& bank, File* openBankFile, std::uint32_t mode, std::int64_t entryIndex,
                                std::int64_t subsoundIndex, SampleBankCreateInfo* info);
Result openSampleBank(BankModel& bank, File* openBankFile, std::uint32_t mode, std::int64_t entryIndex,
                      std::int64_t subsoundIndex, std::uint32_t initialPositionMilliseconds,
                      std::unique_ptr<SampleBankSound>* sound);
// The mode for a waveform's loading mode and its bank's flags, then `openSampleBank` of its entry.
Result createWaveformSound(const Waveform& waveform, File* openBankFile, std::uint32_t startOffset, bool nonBlocking,
                           std::unique_ptr<SampleBankSound>* sound);

}  // namespace studio
}  // namespace soundkit
