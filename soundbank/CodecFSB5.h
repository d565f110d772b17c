#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "soundbank/File.h"
#include "soundbank/Guid.h"
#include "soundbank/Result.h"

namespace soundkit {

// The codec answers this when asked to play samples straight from a memory image it cannot play
// in place (anything but little-endian 16-bit PCM).
constexpr Result kResultNotPlayableInPlace = 39;

// Mode bit of the low-level kit: keep no sample names in memory.
constexpr std::uint32_t kModeLowMemory = 0x08000000u;
// Suggested sound type that selects this codec.
constexpr std::uint32_t kSampleBankSoundType = 5;

// Reader of the sample-bank containers ("FSB5") embedded in a bank file: the 60-byte header, the
// per-sample header words with their extra chunks, the name table and where each sample's data
// lies. Decoding the samples is the kit's; this gives it their format and bytes.
//
// Every size and offset in a container comes from the file: each is checked (in 64-bit
// arithmetic) against the container and the file before it is used.
class CodecFSB5 {
public:
    static constexpr const char* kName = "FSB Codec";
    static constexpr std::uint32_t kHeaderSize = 60;
    static constexpr std::uint32_t kMaxNameLength = 256;

    // Formats that pass the header check and decide the decoder.
    static constexpr std::uint32_t kFormatPcm16 = 2;
    static constexpr std::uint32_t kFormatAdpcm = 7;
    static constexpr std::uint32_t kFormatMpeg = 11;
    static constexpr std::uint32_t kFormatVorbis = 15;

    struct FileHeader {
        std::uint32_t version = 0;
        std::uint32_t sampleCount = 0;
        std::uint32_t sampleHeaderSize = 0;
        std::uint32_t nameTableSize = 0;
        std::uint32_t dataSize = 0;
        std::uint32_t format = 0;
        std::uint32_t formatDetail = 0;
        std::uint32_t flags = 0;
        // Identifies the container; all zero means none.
        Guid key;

        bool bigEndian() const { return (flags & 1u) != 0; }
    };

    // Parsed headers of one container, shared by every sound opened on it.
    struct SharedHeader {
        Guid key;
        // Where the container lies in its file: with the key, its identity in the shared list.
        std::uint64_t containerPosition = 0;
        std::uint64_t containerLength = 0;
        std::uint32_t sampleCount = 0;
        bool bigEndian = false;
        std::uint32_t format = 0;
        // Offset of the sample data from the container's start.
        std::uint64_t dataStart = 0;
        std::uint32_t dataSize = 0;
        std::vector<std::uint8_t> sampleHeaders;
        std::vector<std::uint32_t> sampleHeaderOffsets;
        // Absent in low-memory mode.
        std::vector<std::uint8_t> nameTable;
    };

    struct SampleInfo {
        std::string name;
        std::uint32_t channels = 0;
        std::uint32_t frequency = 0;
        std::uint32_t lengthInSamples = 0;
        std::uint32_t lengthInBytes = 0;
        // Samples per decoder block; 0 when the format has none.
        std::uint32_t blockLength = 0;
        bool hasLoop = false;
        std::uint32_t loopStart = 0;
        std::uint32_t loopEnd = 0;
        std::uint32_t channelOrder = 0;
        float peakVolume = 0.0f;
    };

    // What `open` needs to know about the container and the sound made from it.
    struct OpenArguments {
        // The container's place in `file`.
        std::uint64_t fileOffset = 0;
        std::uint64_t length = 0;
        std::uint32_t mode = 0;
        // The bank's GUID slot for this container: read first, filled after the open.
        Guid* containerKeySlot = nullptr;
        // Sub-sounds to offer, in order; used only when their number equals `subsoundCount`.
        std::vector<std::int32_t> inclusionList;
        std::int32_t subsoundCount = 0;
    };

    CodecFSB5() = default;
    ~CodecFSB5();
    CodecFSB5(const CodecFSB5&) = delete;
    CodecFSB5& operator=(const CodecFSB5&) = delete;

    // Reads and checks the 60-byte header at the file's current position.
    static Result readFileHeader(File* file, FileHeader* header, std::uint64_t* dataStart);
    // Reads the sample-header block that follows the header, records where each sample's header
    // starts and puts the big-endian payload words of type-6 chunks in native order.
    static Result readSampleHeaders(File* file, const FileHeader& header, std::vector<std::uint8_t>* block,
                                    std::vector<std::uint32_t>* offsets);

    // Opens the container for a sound, sharing parsed headers with earlier opens of it. The file
    // must outlive the codec.
    Result open(File* file, const OpenArguments& arguments);
    void close();

    const SharedHeader* sharedHeader() const { return shared_.get(); }
    std::uint32_t subsoundCount() const { return static_cast<std::uint32_t>(offered_.size()); }
    std::uint32_t sampleOfSubsound(std::uint32_t subsound) const { return offered_.at(subsound); }
    bool bigEndian() const { return shared_ && shared_->bigEndian; }

    // Format information of one sample of the container and the position of its data relative to
    // the container's start.
    Result getSampleInfo(std::uint32_t sample, SampleInfo* info, std::uint64_t* dataPosition) const;
    // Reads up to `size` bytes of a sample's data from `position` (bytes into the sample) on; never
    // past the sample's end.
    Result readSampleData(std::uint32_t sample, std::uint64_t position, void* buffer, std::size_t size,
                          std::size_t* bytesRead);
    // kResultOk when the samples can be played from a memory image as they are, else
    // kResultNotPlayableInPlace.
    Result checkPlayableInPlace() const;

private:
    Result createSharedHeader(const FileHeader& header, std::uint64_t dataStart, const OpenArguments& arguments,
                              std::shared_ptr<const SharedHeader>* created);

    File* file_ = nullptr;
    std::uint64_t containerPosition_ = 0;
    std::shared_ptr<const SharedHeader> shared_;
    std::vector<std::uint32_t> offered_;
};

}  // namespace soundkit
