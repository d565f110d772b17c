#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "soundbank/BoundedReader.h"
#include "soundbank/ChunkHeader.h"
#include "soundbank/File.h"
#include "soundbank/Guid.h"
#include "soundbank/GuidList.h"
#include "soundbank/ModelArena.h"
#include "soundbank/ModelVector.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// The two words of "FMT ": object readers gate fields on `format`.
struct FormatVersion {
    std::uint32_t format = 0;
    std::uint32_t compatible = 0;
};

constexpr std::uint32_t kMaxStringLength = 1023;
constexpr std::uint32_t kMaxRecordSize = 0xFFFF;
constexpr std::uint64_t kShortArrayLength = 16;

// Reads a RIFF chunk tree. Every open chunk and record bounds the reads inside it: a value that
// would pass the end of its record (or, without one, of its chunk) fails with
// kResultPastReadLimit instead of reading the next chunk's bytes, and closing a chunk or record
// seeks to its stated end so that fields added by newer writers are skipped.
//
// The chunk stack is kept inside the stream (callers get copies of the headers), so a read that
// stops half way leaves nothing dangling; `reset` empties it.
//
// While an arena is in use, what the stream reads into the model's arrays is placed in it; the
// objects read then must share the arena's ownership (see `readObjectList`).
class RiffStream {
public:
    explicit RiffStream(File* file);

    const FormatVersion& formatVersion() const { return formatVersion_; }
    // The format version that every version gate compares.
    std::uint32_t version() const { return formatVersion_.format; }
    const ChunkHeader& form() const { return form_; }
    BoundedReader& reader() { return reader_; }
    std::uint64_t position() const { return reader_.position(); }
    std::uint64_t bytesLeft() const { return reader_.bytesLeft(); }
    // The arena in use, or null: arrays are then made on the heap.
    ModelArena* arena() const { return arenaInUse_; }
    // Puts `arena` (or none) in use and returns the one that was.
    ModelArena* useArena(ModelArena* arena) { return std::exchange(arenaInUse_, arena); }
    // The arena for the objects this stream reads, made on first use.
    const std::shared_ptr<ModelArena>& objectArena();

    // Chunks.
    Result readChunkHeader(ChunkHeader* header);
    Result openForm(ChunkId formType);
    Result findChunk(ChunkKind kind, ChunkId id, ChunkHeader* header);
    Result closeChunk(const ChunkHeader& header);
    Result skipList(ChunkId listType);
    Result readListCount(std::uint32_t* count);
    void reset();

    // Sized records: `size` 0 reads the record's u16 size from the stream.
    Result openRecord(std::uint32_t size = 0);
    Result closeRecord(std::uint32_t* size = nullptr);

    // Values.
    Result readUInt8(std::uint8_t* value);
    Result readBool(bool* value);
    Result readUInt16(std::uint16_t* value);
    Result readUInt32(std::uint32_t* value);
    Result readInt32(std::int32_t* value);
    Result readFloat(float* value);
    Result readGUID(Guid* value);
    Result readPackedCount(std::uint32_t* count);
    Result readString(std::string* value);
    Result readVersionPair(FormatVersion* version);
    Result readUInt32Pair(std::uint32_t* first, std::uint32_t* second);

    // Arrays. Every count is checked against the bytes left before anything is sized from it.
    // `readElement(index)` reads one element with its sized record open; the record is closed
    // after it, so unknown trailing fields are skipped.
    template <typename ElementReader>
    Result readRecordArray(ElementReader&& readElement);
    // A record array appended to `elements`, one element per record, room made once for the count.
    template <typename Elements, typename FieldReader>
    Result readRecordVector(Elements& elements, FieldReader&& readFields);
    // Into a std::vector, a GuidList or a ModelVector of GUIDs, replacing what it held.
    template <typename Guids>
    Result readGUIDArray(Guids* values) {
        values->clear();
        return readRecordVector(*values, [&](Guid& guid) { return readGUID(&guid); });
    }
    Result readUInt32Array(std::vector<std::uint32_t>* values);
    Result readByteArray(std::vector<std::uint8_t>* values);
    Result readCharacterArray(std::vector<char>* values);
    Result readBlob(std::vector<std::uint8_t>* values);
    Result readUInt24Array(std::vector<std::uint32_t>* values);
    Result readUInt64Array(std::vector<std::uint64_t>* values);
    Result skipRecordArray();
    Result skipArray();

private:
    bool isInnermost(const ChunkHeader& header) const;
    Result checkValueRead() const;
    Result beginRecord(std::uint32_t size);
    // Reads the packed count word of a record array and checks its element count against the data.
    Result readRecordArrayHead(std::uint32_t* count, bool* uniform);
    template <typename ElementReader>
    Result readRecords(std::uint32_t count, bool uniform, ElementReader&& readElement);
    Result readElementRecordSize(std::uint32_t index, bool uniform, std::uint32_t* size);
    // A packed count of values `elementWidth` bytes wide, checked against the bytes left.
    Result readSizedArrayHead(std::uint32_t elementWidth, std::uint32_t* count);
    // A packed count, then that many little-endian values of `width` bytes each, decoded as they
    // are read (no copy of the raw bytes is kept).
    template <typename Value>
    Result readFixedWidthArray(std::uint32_t width, Value (*decode)(const std::uint8_t*), std::vector<Value>* values);
    template <typename Byte>
    Result readBytes(std::vector<Byte>* values);
    void restoreReadLimit();
    template <typename Element>
    void makeRoom(std::vector<Element>& elements, std::size_t count) {
        elements.reserve(count);
    }
    void makeRoom(GuidList& guids, std::size_t count) { guids.reserve(count); }
    template <typename Element>
    void makeRoom(ModelVector<Element>& elements, std::size_t count) {
        elements.reserve(count, arenaInUse_);
    }

    BoundedReader reader_;
    std::vector<ChunkHeader> openChunks_;
    bool recordOpen_ = false;
    std::uint64_t recordStart_ = 0;
    std::uint32_t recordSize_ = 0;
    ChunkHeader form_;
    FormatVersion formatVersion_;
    std::shared_ptr<ModelArena> objectArena_;
    ModelArena* arenaInUse_ = nullptr;
};

template <typename ElementReader>
Result RiffStream::readRecordArray(ElementReader&& readElement) {
    std::uint32_t count = 0;
    bool uniform = false;
    const Result result = readRecordArrayHead(&count, &uniform);
    return result == kResultOk ? readRecords(count, uniform, readElement) : result;
}

template <typename Elements, typename FieldReader>
Result RiffStream::readRecordVector(Elements& elements, FieldReader&& readFields) {
    using Element = typename Elements::value_type;
    std::uint32_t count = 0;
    bool uniform = false;
    const Result result = readRecordArrayHead(&count, &uniform);
    if (result != kResultOk) {
        return result;
    }
    // A damaged count cannot make room beyond the size of the bytes left; a short array, whose
    // elements may well be larger than their records, gets its room at once.
    const std::uint64_t affordable = std::max<std::uint64_t>(reader_.bytesLeft() / sizeof(Element), kShortArrayLength);
    makeRoom(elements, elements.size() + static_cast<std::size_t>(std::min<std::uint64_t>(count, affordable)));
    return readRecords(count, uniform, [&](std::uint32_t) {
        elements.emplace_back();
        return readFields(elements.back());
    });
}

template <typename ElementReader>
Result RiffStream::readRecords(std::uint32_t count, bool uniform, ElementReader&& readElement) {
    Result result = kResultOk;
    std::uint32_t size = 0;
    for (std::uint32_t index = 0; result == kResultOk && index < count; ++index) {
        result = readElementRecordSize(index, uniform, &size);
        if (result == kResultOk) {
            result = beginRecord(size);
        }
        if (result == kResultOk) {
            result = readElement(index);
        }
        if (result == kResultOk) {
            result = closeRecord();
        }
    }
    return result;
}

}  // namespace studio
}  // namespace soundkit
