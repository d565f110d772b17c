/*
 * Opens an FSB5 sample container that lies at an offset within a file, and gives per-sample
 * information and raw sample bytes. `open` checks the bounds, then looks up a parsed header shared
 * between instances by key, offset and length. Only when no shared header is found does it read
 * the fixed header, validate the sample header block and the optional name table, and insert the
 * result into SharedHeaderList. `getSampleInfo` decodes a sample's packed 64-bit word and its
 * extra chunks from that shared copy, and `readSampleData` reads bytes at the position it yields.
 * `close`, which open and the destructor both call first, hands the shared header back to the
 * list.
 */
#include "soundbank/CodecFSB5.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "soundbank/BoundedReader.h"
#include "soundbank/SharedHeaderList.h"

namespace soundkit {

namespace {

using studio::decodeUInt16;
using studio::decodeUInt32;
using studio::decodeUInt64;

constexpr std::uint8_t kMagic[4] = {'F', 'S', 'B', '5'};
constexpr std::uint8_t kOldMagic[4] = {'F', 'S', 'B', '4'};
constexpr std::uint32_t kSupportedVersion = 1;
constexpr std::uint32_t kBigEndianFlag = 1u << 0;
constexpr std::uint32_t kUnsupportedFlag = 1u << 1;
// Only the Vorbis format carries a format detail, and it must equal kRequiredFormatDetail.
constexpr std::uint32_t kFormatWithDetail = CodecFSB5::kFormatVorbis;
constexpr std::uint32_t kRequiredFormatDetail = 1;
constexpr std::uint32_t kKeyOffset = 44;
constexpr std::uint32_t kSampleWordSize = 8;
constexpr std::uint32_t kChunkHeadSize = 4;
constexpr std::uint32_t kNameOffsetSize = 4;
constexpr std::uint64_t kDataOffsetUnit = 32;

// Indexed by the 4-bit frequency field of a sample word.
constexpr std::uint32_t kFrequencies[] = {4000, 8000, 11000, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 96000};
// Indexed by the 2-bit channel field, so every stored value has an entry.
constexpr std::uint32_t kChannelCounts[] = {1, 2, 6, 8};
// Channel order codes of a type-8 chunk, by stored value.
constexpr std::uint32_t kChannelOrders[] = {3, 4, 2};
// Peak volumes below this floor are raised to it.
constexpr float kMinimumPeakVolume = 1.1920929e-7f;

// Type codes of the extra chunks that follow a sample word; the type is the top 7 bits of each
// 32-bit chunk head.
enum ChunkType : std::uint32_t {
    kChunkLength = 0,
    kChunkChannels = 1,
    kChunkFrequency = 2,
    kChunkLoop = 3,
    kChunkSwappedSetup = 6,
    kChunkChannelOrder = 8,
    kChunkSetup = 9,
    kChunkSetupAlternative = 11,
    kChunkPeakVolume = 13,
};

// One decoded sample header word.
struct SampleWord {
    bool hasChunks;
    std::uint32_t frequencyIndex;
    std::uint32_t channelIndex;
    std::uint64_t dataOffset;
    std::uint32_t lengthInSamples;
};

// Bit 0 flags chunks, bits 1-4 the frequency index, bits 5-6 the channel index, bits 7-33 the data
// offset in 32-byte units, bits 34-63 the length. E.g. 0x0000000400000111 gives chunks present,
// index 8 (44100 Hz), index 0 (mono), offset 2 × 32 = 64 and length 1.
SampleWord decodeSampleWord(std::uint64_t word) {
    SampleWord decoded;
    decoded.hasChunks = (word & 1u) != 0;
    decoded.frequencyIndex = static_cast<std::uint32_t>((word >> 1) & 0xFu);
    decoded.channelIndex = static_cast<std::uint32_t>((word >> 5) & 0x3u);
    decoded.dataOffset = ((word >> 7) & ((1ull << 27) - 1)) * kDataOffsetUnit;
    decoded.lengthInSamples = static_cast<std::uint32_t>(word >> 34);
    return decoded;
}

Guid decodeGuid(const std::uint8_t* bytes) {
    Guid guid;
    guid.data1 = decodeUInt32(bytes);
    guid.data2 = decodeUInt16(bytes + 4);
    guid.data3 = decodeUInt16(bytes + 6);
    std::memcpy(guid.data4.data(), bytes + 8, guid.data4.size());
    return guid;
}

// Smallest payload each known chunk type needs for getSampleInfo to decode it; unknown types need
// none and are skipped.
std::uint32_t minimumPayload(std::uint32_t type) {
    switch (type) {
        case kChunkChannels:
        case kChunkChannelOrder:
            return 1;
        case kChunkLength:
        case kChunkFrequency:
        case kChunkSetup:
        case kChunkSetupAlternative:
        case kChunkPeakVolume:
        case kChunkSwappedSetup:
            return 4;
        case kChunkLoop:
            return 8;
        default:
            return 0;
    }
}

// Walks the extra chunks of the sample whose header starts at `start`, calling
// `visit(type, payload, size)` for each; the block was bounds-checked when it was read.
template <typename Visitor>
void forEachChunk(const std::vector<std::uint8_t>& block, std::size_t start, Visitor&& visit) {
    std::size_t position = start;
    // A clear bit 0 in the sample word means that no chunks follow it.
    if ((decodeUInt64(block.data() + position) & 1u) == 0) {
        return;
    }
    position += kSampleWordSize;
    bool more = true;
    while (more) {
        // Bit 0 says another chunk follows, bits 1-24 give the payload size and bits 25-31 the
        // type; e.g. head 0x1200000B means more follow, size 5, type 9 (setup).
        const std::uint32_t head = decodeUInt32(block.data() + position);
        more = (head & 1u) != 0;
        const std::uint32_t size = (head >> 1) & 0xFFFFFFu;
        const std::uint32_t type = head >> 25;
        position += kChunkHeadSize;
        visit(type, block.data() + position, size);
        position += size;
    }
}

// Sorts format codes into those refused as unsupported sample formats, those refused as
// unsupported versions, and the rest, which pass, unknown codes included.
Result checkFormat(const CodecFSB5::FileHeader& header) {
    switch (header.format) {
        case 10:
        case 13:
            return kResultUnsupportedSampleFormat;
        case 1:
        case 3:
        case 4:
        case 5:
        case 6:
        case 8:
        case 9:
        case 12:
        case 14:
            return kResultUnsupportedVersion;
        default:
            break;
    }
    if (header.format == kFormatWithDetail && header.formatDetail != kRequiredFormatDetail) {
        return kResultUnsupportedVersion;
    }
    return kResultOk;
}

Result readExactly(File* file, void* buffer, std::size_t size) {
    std::size_t bytesRead = 0;
    return file->read(buffer, size, &bytesRead);
}

// Block length reported per format code; formats not listed report 0.
std::uint32_t blockLengthOf(std::uint32_t format) {
    switch (format) {
        case 7:
            return 64;
        case 10:
            return 512;
        case 11:
            return 1152;
        case 16:
            return 256;
        default:
            return 0;
    }
}

}  // namespace

// Closing on destruction hands any shared header back to the list.
CodecFSB5::~CodecFSB5() { close(); }

// Reads the fixed header at the file's current position, which the caller has set to the container
// start. The older magic is told apart from a foreign file, the fields are little-endian u32
// values at fixed offsets, and the key sits at offset 44.
Result CodecFSB5::readFileHeader(File* file, FileHeader* header, std::uint64_t* dataStart) {
    std::uint8_t bytes[kHeaderSize];
    const Result result = readExactly(file, bytes, sizeof bytes);
    if (result != kResultOk) {
        return result;
    }
    if (std::memcmp(bytes, kOldMagic, sizeof kOldMagic) == 0) {
        return kResultUnsupportedVersion;
    }
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
        return kResultWrongFormat;
    }
    header->version = decodeUInt32(bytes + 4);
    header->sampleCount = decodeUInt32(bytes + 8);
    header->sampleHeaderSize = decodeUInt32(bytes + 12);
    header->nameTableSize = decodeUInt32(bytes + 16);
    header->dataSize = decodeUInt32(bytes + 20);
    header->format = decodeUInt32(bytes + 24);
    header->formatDetail = decodeUInt32(bytes + 28);
    header->flags = decodeUInt32(bytes + 32);
    header->key = decodeGuid(bytes + kKeyOffset);
    if (header->version != kSupportedVersion || (header->flags & kUnsupportedFlag) != 0) {
        return kResultUnsupportedVersion;
    }
    const Result format = checkFormat(*header);
    if (format != kResultOk) {
        return format;
    }
    *dataStart = static_cast<std::uint64_t>(kHeaderSize) + header->sampleHeaderSize + header->nameTableSize;
    return kResultOk;
}

// Reads the whole sample header block, records where each sample's word starts, and checks that
// every chunk lies inside the block and is big enough for its type, so later walks over the block
// need no bounds checks.
Result CodecFSB5::readSampleHeaders(File* file, const FileHeader& header, std::vector<std::uint8_t>* block,
                                    std::vector<std::uint32_t>* offsets) {
    const std::uint64_t size = header.sampleHeaderSize;
    // Bytes between the file position and its end; a position past the end counts as 0 instead of
    // wrapping.
    const std::uint64_t left = file->size() - std::min(file->size(), file->tell());
    // Each sample needs at least its 8-byte word, so e.g. 3 samples need a block of at least 24
    // bytes.
    if (static_cast<std::uint64_t>(header.sampleCount) * kSampleWordSize > size || size > left) {
        return kResultMalformedData;
    }
    try {
        block->resize(size);
        offsets->clear();
        offsets->reserve(header.sampleCount);
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    const Result result = readExactly(file, block->data(), block->size());
    if (result != kResultOk) {
        return result;
    }
    std::uint64_t position = 0;
    for (std::uint32_t sample = 0; sample < header.sampleCount; ++sample) {
        if (position + kSampleWordSize > size) {
            return kResultMalformedData;
        }
        offsets->push_back(static_cast<std::uint32_t>(position));
        const SampleWord word = decodeSampleWord(decodeUInt64(block->data() + position));
        // Indices 11 to 15 fit the 4-bit field but have no entry in kFrequencies.
        if (word.frequencyIndex >= sizeof kFrequencies / sizeof kFrequencies[0]) {
            return kResultMalformedData;
        }
        position += kSampleWordSize;
        bool more = word.hasChunks;
        while (more) {
            if (position + kChunkHeadSize > size) {
                return kResultMalformedData;
            }
            const std::uint32_t head = decodeUInt32(block->data() + position);
            more = (head & 1u) != 0;
            const std::uint32_t payloadSize = (head >> 1) & 0xFFFFFFu;
            const std::uint32_t type = head >> 25;
            position += kChunkHeadSize;
            // This sum cannot overflow: position stays within the 32-bit block size plus 4,
            // payloadSize is below 2^24, and both are added in 64 bits.
            if (position + payloadSize > size || payloadSize < minimumPayload(type)) {
                return kResultMalformedData;
            }
            // Type-6 payloads are byte-reversed in place, one 4-byte word at a time; a trailing
            // partial word is left as it is.
            if (type == kChunkSwappedSetup) {
                for (std::uint32_t word32 = 0; word32 + 4 <= payloadSize; word32 += 4) {
                    std::uint8_t* bytes = block->data() + position + word32;
                    std::swap(bytes[0], bytes[3]);
                    std::swap(bytes[1], bytes[2]);
                }
            }
            position += payloadSize;
        }
    }
    return kResultOk;
}

// Builds a header to share, with the file positioned just after the fixed header. It reads and
// checks the sample headers, copies the file header fields, checks data offsets and Vorbis setup
// chunks, and reads the name table unless low-memory mode is set. Nothing is handed out on
// failure.
Result CodecFSB5::createSharedHeader(const FileHeader& header, std::uint64_t dataStart,
                                     const OpenArguments& arguments, std::shared_ptr<const SharedHeader>* created) {
    std::shared_ptr<SharedHeader> shared(new (std::nothrow) SharedHeader);
    if (!shared) {
        return kResultOutOfMemory;
    }
    Result result = readSampleHeaders(file_, header, &shared->sampleHeaders, &shared->sampleHeaderOffsets);
    if (result != kResultOk) {
        return result;
    }
    shared->key = header.key;
    shared->containerPosition = arguments.fileOffset;
    shared->containerLength = arguments.length;
    shared->sampleCount = header.sampleCount;
    shared->bigEndian = (header.flags & kBigEndianFlag) != 0;
    shared->format = header.format;
    shared->dataStart = dataStart;
    shared->dataSize = header.dataSize;

    std::uint64_t previousOffset = 0;
    for (std::uint32_t sample = 0; sample < header.sampleCount; ++sample) {
        const std::size_t start = shared->sampleHeaderOffsets[sample];
        const SampleWord word = decodeSampleWord(decodeUInt64(shared->sampleHeaders.data() + start));
        // Lengths in bytes are differences of consecutive offsets: they must not go backwards.
        if (word.dataOffset > header.dataSize || word.dataOffset < previousOffset) {
            return kResultMalformedData;
        }
        previousOffset = word.dataOffset;
        // Every Vorbis sample must carry one of the three setup chunk types, or the container is
        // refused as the wrong format.
        if (header.format == kFormatVorbis) {
            bool hasSetup = false;
            forEachChunk(shared->sampleHeaders, start, [&](std::uint32_t type, const std::uint8_t*, std::uint32_t) {
                hasSetup = hasSetup || type == kChunkSwappedSetup || type == kChunkSetup || type == kChunkSetupAlternative;
            });
            if (!hasSetup) {
                return kResultWrongFormat;
            }
        }
    }

    // In low-memory mode the name table stays unread, and getSampleInfo then gives no names.
    if ((arguments.mode & kModeLowMemory) == 0 && header.nameTableSize > 0) {
        // The table starts with one 4-byte offset per sample; each must fall inside the table,
        // which lets getSampleInfo index names without further checks.
        if (static_cast<std::uint64_t>(header.sampleCount) * kNameOffsetSize > header.nameTableSize) {
            return kResultMalformedData;
        }
        try {
            shared->nameTable.resize(header.nameTableSize);
        } catch (const std::bad_alloc&) {
            return kResultOutOfMemory;
        }
        result = readExactly(file_, shared->nameTable.data(), shared->nameTable.size());
        if (result != kResultOk) {
            return result;
        }
        for (std::uint32_t sample = 0; sample < header.sampleCount; ++sample) {
            if (decodeUInt32(shared->nameTable.data() + sample * kNameOffsetSize) >= header.nameTableSize) {
                return kResultMalformedData;
            }
        }
    }
    *created = std::move(shared);
    return kResultOk;
}

// Opens the container at [fileOffset, fileOffset + length). The first lookup uses the key held in
// the caller's slot, when one is given. If that misses, the header is read and the lookup repeated
// with the file's own key, and only when that also misses is a new shared header built and
// inserted.
Result CodecFSB5::open(File* file, const OpenArguments& arguments) {
    close();
    if (file == nullptr) {
        return kResultInternal;
    }
    // An end that wraps past 64 bits or passes the file is refused, e.g. offset 2^64 - 16 with
    // length 32.
    const std::uint64_t end = arguments.fileOffset + arguments.length;
    if (end < arguments.fileOffset || end > file->size() || arguments.length < kHeaderSize) {
        return kResultMalformedData;
    }
    file_ = file;
    containerPosition_ = arguments.fileOffset;
    SharedHeaderList& list = SharedHeaderList::instance();
    const Guid slotKey = arguments.containerKeySlot != nullptr ? *arguments.containerKeySlot : Guid{};
    std::shared_ptr<const SharedHeader> shared =
        list.acquire(SharedHeaderList::Identity{slotKey, arguments.fileOffset, arguments.length});
    if (!shared) {
        Result result = file->seek(arguments.fileOffset);
        FileHeader header;
        std::uint64_t dataStart = 0;
        if (result == kResultOk) {
            result = readFileHeader(file, &header, &dataStart);
        }
        // The data region must fit inside the container's length.
        if (result == kResultOk && dataStart + header.dataSize > arguments.length) {
            result = kResultMalformedData;
        }
        if (result == kResultOk) {
            shared = list.acquire(SharedHeaderList::Identity{header.key, arguments.fileOffset, arguments.length});
        }
        if (result == kResultOk && !shared) {
            std::shared_ptr<const SharedHeader> created;
            result = createSharedHeader(header, dataStart, arguments, &created);
            if (result == kResultOk) {
                shared = list.insert(std::move(created));
            }
        }
        // Clearing file_ on failure leaves the codec as close would.
        if (result != kResultOk) {
            file_ = nullptr;
            return result;
        }
    }
    shared_ = std::move(shared);
    // The slot receives the key of the header now in use, so a later open of the same container
    // finds it on the first lookup.
    if (arguments.containerKeySlot != nullptr) {
        *arguments.containerKeySlot = shared_->key;
    }
    // An inclusion list counts only when its size equals subsoundCount; e.g. {4, 1} offers samples
    // 4 and 1 in that order. Otherwise every sample is offered in order, and an out-of-range index
    // closes the container again.
    offered_.clear();
    if (!arguments.inclusionList.empty() &&
        arguments.inclusionList.size() == static_cast<std::size_t>(arguments.subsoundCount)) {
        for (const std::int32_t index : arguments.inclusionList) {
            if (index < 0 || static_cast<std::uint32_t>(index) >= shared_->sampleCount) {
                close();
                return kResultInvalidArgument;
            }
            offered_.push_back(static_cast<std::uint32_t>(index));
        }
    } else {
        for (std::uint32_t sample = 0; sample < shared_->sampleCount; ++sample) {
            offered_.push_back(sample);
        }
    }
    return kResultOk;
}

// Works on an unopened or already closed codec too: with no shared header, only the offered list
// and the file are cleared.
void CodecFSB5::close() {
    if (shared_) {
        SharedHeaderList::instance().release(shared_.get());
        shared_.reset();
    }
    offered_.clear();
    file_ = nullptr;
}

// Starts from the values packed in the sample word and lets chunks override them. The byte length
// runs to the next sample's data offset, or to dataSize for the last sample; e.g. offsets 0 and
// 4096 with dataSize 6144 give 4096 and 2048.
Result CodecFSB5::getSampleInfo(std::uint32_t sample, SampleInfo* info, std::uint64_t* dataPosition) const {
    if (!shared_ || sample >= shared_->sampleCount || info == nullptr) {
        return kResultInvalidArgument;
    }
    const SharedHeader& shared = *shared_;
    const std::size_t start = shared.sampleHeaderOffsets[sample];
    const SampleWord word = decodeSampleWord(decodeUInt64(shared.sampleHeaders.data() + start));
    const std::uint64_t nextOffset = sample + 1 < shared.sampleCount
                                         ? decodeSampleWord(decodeUInt64(shared.sampleHeaders.data() +
                                                                         shared.sampleHeaderOffsets[sample + 1]))
                                               .dataOffset
                                         : shared.dataSize;
    SampleInfo decoded;
    decoded.frequency = kFrequencies[word.frequencyIndex];
    decoded.channels = kChannelCounts[word.channelIndex];
    decoded.lengthInSamples = word.lengthInSamples;
    decoded.lengthInBytes = static_cast<std::uint32_t>(nextOffset - word.dataOffset);
    decoded.blockLength = blockLengthOf(shared.format);
    forEachChunk(shared.sampleHeaders, start, [&](std::uint32_t type, const std::uint8_t* payload, std::uint32_t) {
        switch (type) {
            case kChunkLength:
                decoded.lengthInSamples = decodeUInt32(payload);
                break;
            case kChunkChannels:
                decoded.channels = payload[0];
                break;
            case kChunkFrequency:
                decoded.frequency = decodeUInt32(payload);
                break;
            case kChunkLoop:
                decoded.hasLoop = true;
                decoded.loopStart = decodeUInt32(payload);
                decoded.loopEnd = decodeUInt32(payload + 4);
                break;
            case kChunkChannelOrder:
                // Stored values 0 to 2 map through kChannelOrders; anything larger gives 0.
                decoded.channelOrder = payload[0] < 3 ? kChannelOrders[payload[0]] : 0;
                break;
            case kChunkPeakVolume: {
                const std::uint32_t bits = decodeUInt32(payload);
                float volume = 0.0f;
                std::memcpy(&volume, &bits, sizeof volume);
                // A NaN also gets the floor, because the comparison is then false.
                decoded.peakVolume = volume > kMinimumPeakVolume ? volume : kMinimumPeakVolume;
                break;
            }
            default:
                break;
        }
    });
    // A name ends at its first NUL, at the table's end, or at kMaxNameLength, whichever comes
    // first.
    if (!shared.nameTable.empty()) {
        const std::uint32_t offset = decodeUInt32(shared.nameTable.data() + sample * kNameOffsetSize);
        const char* name = reinterpret_cast<const char*>(shared.nameTable.data()) + offset;
        const std::size_t available = std::min<std::size_t>(shared.nameTable.size() - offset, kMaxNameLength);
        decoded.name.assign(name, strnlen(name, available));
    }
    *info = decoded;
    // The position is relative to the container start; readSampleData adds containerPosition_ to
    // it.
    if (dataPosition != nullptr) {
        *dataPosition = shared.dataStart + word.dataOffset;
    }
    return kResultOk;
}

// Reads up to `size` bytes from `position` within the sample's data, clipped to its byte length;
// e.g. a 2048-byte sample read at 2000 with size 100 reads 48 bytes. At or past the end it returns
// kResultFileEnded with bytesRead 0.
Result CodecFSB5::readSampleData(std::uint32_t sample, std::uint64_t position, void* buffer, std::size_t size,
                                 std::size_t* bytesRead) {
    SampleInfo info;
    std::uint64_t dataPosition = 0;
    Result result = getSampleInfo(sample, &info, &dataPosition);
    if (result != kResultOk) {
        return result;
    }
    *bytesRead = 0;
    if (position >= info.lengthInBytes) {
        return kResultFileEnded;
    }
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, info.lengthInBytes - position));
    result = file_->seek(containerPosition_ + dataPosition + position);
    if (result == kResultOk) {
        result = file_->read(buffer, wanted, bytesRead);
    }
    return result;
}

// Only little-endian 16-bit PCM counts as playable in place; an unopened codec does not.
Result CodecFSB5::checkPlayableInPlace() const {
    if (shared_ && shared_->format == kFormatPcm16 && !shared_->bigEndian) {
        return kResultOk;
    }
    return kResultNotPlayableInPlace;
}

}  // namespace soundkit
