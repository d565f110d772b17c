/*
 * Reads a RIFF-style bank through a byte reader. It keeps a stack of open chunks and at most one
 * open record, and after each change sets the reader's read limit to the innermost one's end.
 * openForm opens the outer RIFF form and reads the "FMT " version pair. findChunk then opens named
 * chunks inside the innermost container, and closeChunk seeks past them. Value reads are allowed
 * only while a plain chunk is innermost. Records narrow the limit further, and array heads check
 * their counts against the bytes left before any room is reserved.
 */
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

namespace {

constexpr ChunkId kFormatChunkId = chunkId("FMT ");
constexpr ChunkId kListCountChunkId = chunkId("LCNT");
// A container's data begins with its four-byte type word.
constexpr std::uint32_t kContainerTypeSize = 4;

}  // namespace

RiffStream::RiffStream(File* file) : reader_(file) {}

// Created on first use; later calls return the same shared arena.
const std::shared_ptr<ModelArena>& RiffStream::objectArena() {
    if (!objectArena_) {
        objectArena_ = std::make_shared<ModelArena>();
    }
    return objectArena_;
}

// All four fields are compared, so a copy of the header pushed by findChunk matches. Nothing
// matches when the stack is empty.
bool RiffStream::isInnermost(const ChunkHeader& header) const {
    if (openChunks_.empty()) {
        return false;
    }
    const ChunkHeader& top = openChunks_.back();
    return top.id == header.id && top.size == header.size && top.dataStart == header.dataStart &&
           top.kind == header.kind;
}

// An open record takes precedence over the innermost chunk. The limit is 0 when nothing is open.
void RiffStream::restoreReadLimit() {
    if (recordOpen_) {
        reader_.setReadLimit(recordStart_ + recordSize_);
    } else {
        reader_.setReadLimit(openChunks_.empty() ? 0 : openChunks_.back().end());
    }
}

// dataStart is taken right after the id and size words. For RIFF and LIST headers the id is then
// replaced by the container's type word, which lies inside the data. A container too small to hold
// that type word is malformed.
Result RiffStream::readChunkHeader(ChunkHeader* header) {
    if (reader_.file() == nullptr) {
        return kResultInternal;
    }
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    Result result = reader_.readUInt32(&id);
    if (result == kResultOk) {
        result = reader_.readUInt32(&size);
    }
    if (result != kResultOk) {
        return result;
    }
    header->size = size;
    header->dataStart = reader_.position();
    header->kind = ChunkKind::Plain;
    header->id = id;
    if (id == kRiffChunkId || id == kListChunkId) {
        if (size < kContainerTypeSize) {
            return kResultMalformedData;
        }
        header->kind = id == kRiffChunkId ? ChunkKind::Riff : ChunkKind::List;
        result = reader_.readUInt32(&header->id);
    }
    return result;
}

// Allowed only with no chunk open. The form must be a RIFF of the requested type, and its padded
// end must lie within the file. Its first task is to find and read "FMT ", which sets the version
// used by the readers that follow.
Result RiffStream::openForm(ChunkId formType) {
    if (!openChunks_.empty()) {
        return kResultInternal;
    }
    ChunkHeader form;
    Result result = readChunkHeader(&form);
    if (result != kResultOk) {
        return result;
    }
    if (form.kind != ChunkKind::Riff || form.id != formType) {
        return kResultWrongFormat;
    }
    if (reader_.file()->size() < form.paddedEnd()) {
        return kResultMalformedData;
    }
    form_ = form;
    openChunks_.push_back(form);
    restoreReadLimit();

    ChunkHeader format;
    result = findChunk(ChunkKind::Plain, kFormatChunkId, &format);
    if (result == kResultOk) {
        result = readVersionPair(&formatVersion_);
    }
    // After reading the version pair, "FMT " must still be the innermost open chunk before it is
    // closed.
    if (result == kResultOk && !isInnermost(format)) {
        result = kResultInternal;
    }
    if (result == kResultOk) {
        result = closeChunk(format);
    }
    return result;
}

// Requires a container as the innermost chunk and no open record. The search runs from the current
// position to the parent's end, skipping other chunks, so a chunk behind the position is never
// found. A chunk with the right id but the wrong kind is malformed rather than skipped. A chunk
// that reaches past its parent is malformed too.
Result RiffStream::findChunk(ChunkKind kind, ChunkId id, ChunkHeader* header) {
    if (reader_.file() == nullptr || openChunks_.empty() || openChunks_.back().kind == ChunkKind::Plain ||
        recordOpen_) {
        return kResultInternal;
    }
    const ChunkHeader parent = openChunks_.back();
    while (reader_.position() < parent.end()) {
        ChunkHeader candidate;
        Result result = readChunkHeader(&candidate);
        if (result != kResultOk) {
            return result;
        }
        if (candidate.end() > parent.end()) {
            return kResultMalformedData;
        }
        if (candidate.id == id) {
            if (candidate.kind != kind) {
                return kResultMalformedData;
            }
            openChunks_.push_back(candidate);
            restoreReadLimit();
            *header = candidate;
            return kResultOk;
        }
        // Other chunks are skipped whole, including their pad byte.
        result = reader_.seek(candidate.paddedEnd());
        if (result != kResultOk) {
            return result;
        }
    }
    // The position is then at the end of the parent. A later search in the same parent finds
    // nothing until the parent is closed.
    return kResultChunkNotFound;
}

// The header must be the innermost open chunk, with no record open. Seeking to its padded end
// skips whatever was not read, and the parent's limit is restored.
Result RiffStream::closeChunk(const ChunkHeader& header) {
    if (!isInnermost(header) || recordOpen_) {
        return kResultInternal;
    }
    const Result result = reader_.seek(header.paddedEnd());
    if (result != kResultOk) {
        return result;
    }
    openChunks_.pop_back();
    restoreReadLimit();
    return kResultOk;
}

// Opens and closes the list without reading it. kResultChunkNotFound passes through when the list
// is absent.
Result RiffStream::skipList(ChunkId listType) {
    ChunkHeader list;
    const Result result = findChunk(ChunkKind::List, listType, &list);
    return result == kResultOk ? closeChunk(list) : result;
}

// "LCNT" holds a signed 32-bit value; a negative one is malformed. *count is written only when the
// whole chunk was read and closed.
Result RiffStream::readListCount(std::uint32_t* count) {
    ChunkHeader countChunk;
    Result result = findChunk(ChunkKind::Plain, kListCountChunkId, &countChunk);
    std::int32_t value = 0;
    if (result == kResultOk) {
        result = readInt32(&value);
    }
    if (result == kResultOk && value < 0) {
        result = kResultMalformedData;
    }
    if (result == kResultOk) {
        result = closeChunk(countChunk);
    }
    if (result == kResultOk) {
        *count = static_cast<std::uint32_t>(value);
    }
    return result;
}

// Forgets every open chunk and record without moving the reader's position.
void RiffStream::reset() {
    openChunks_.clear();
    recordOpen_ = false;
    recordStart_ = 0;
    recordSize_ = 0;
    reader_.setReadLimit(0);
}

// The size is checked against the bytes left under the current limit, so a record never reaches
// past its chunk.
Result RiffStream::beginRecord(std::uint32_t size) {
    if (recordOpen_) {
        return kResultInternal;
    }
    const std::uint64_t start = reader_.position();
    if (size > reader_.bytesLeft()) {
        return kResultPastReadLimit;
    }
    recordOpen_ = true;
    recordStart_ = start;
    recordSize_ = size;
    restoreReadLimit();
    return kResultOk;
}

// A size of 0 means the record's size is stored in the stream as a 16-bit word just before it.
Result RiffStream::openRecord(std::uint32_t size) {
    if (size > kMaxRecordSize || recordOpen_) {
        return kResultInternal;
    }
    if (size == 0) {
        std::uint16_t storedSize = 0;
        const Result result = readUInt16(&storedSize);
        if (result != kResultOk) {
            return result;
        }
        size = storedSize;
    }
    return beginRecord(size);
}

// Seeks to the record's end however much of it was read, then reports its size and restores the
// chunk's limit.
Result RiffStream::closeRecord(std::uint32_t* size) {
    if (!recordOpen_) {
        return kResultInternal;
    }
    const Result result = reader_.seek(recordStart_ + recordSize_);
    if (result != kResultOk) {
        return result;
    }
    if (size != nullptr) {
        *size = recordSize_;
    }
    recordOpen_ = false;
    recordStart_ = 0;
    recordSize_ = 0;
    restoreReadLimit();
    return kResultOk;
}

// Value reads need a file and a plain chunk as the innermost open chunk.
Result RiffStream::checkValueRead() const {
    if (reader_.file() == nullptr || openChunks_.empty() || openChunks_.back().kind != ChunkKind::Plain) {
        return kResultInternal;
    }
    return kResultOk;
}

Result RiffStream::readUInt8(std::uint8_t* value) {
    const Result result = checkValueRead();
    return result == kResultOk ? reader_.readUInt8(value) : result;
}

Result RiffStream::readBool(bool* value) {
    std::uint8_t byte = 0;
    const Result result = readUInt8(&byte);
    if (result == kResultOk) {
        *value = byte != 0;
    }
    return result;
}

Result RiffStream::readUInt16(std::uint16_t* value) {
    const Result result = checkValueRead();
    return result == kResultOk ? reader_.readUInt16(value) : result;
}

Result RiffStream::readUInt32(std::uint32_t* value) {
    const Result result = checkValueRead();
    return result == kResultOk ? reader_.readUInt32(value) : result;
}

// The 32 bits are reinterpreted, so 0xFFFFFFFF reads as -1.
Result RiffStream::readInt32(std::int32_t* value) {
    std::uint32_t bits = 0;
    const Result result = readUInt32(&bits);
    if (result == kResultOk) {
        *value = static_cast<std::int32_t>(bits);
    }
    return result;
}

Result RiffStream::readFloat(float* value) {
    const Result result = checkValueRead();
    return result == kResultOk ? reader_.readFloat(value) : result;
}

Result RiffStream::readGUID(Guid* value) {
    const Result result = checkValueRead();
    return result == kResultOk ? reader_.readGUID(value) : result;
}

// A clear top bit makes the 16-bit word the whole count. Otherwise a second word supplies the
// higher bits: low 0x8005 and high 2 give 2 << 15 | 5 = 65541.
Result RiffStream::readPackedCount(std::uint32_t* count) {
    // A packed count may stand right after a container header, so only the file is required.
    if (reader_.file() == nullptr) {
        return kResultInternal;
    }
    static constexpr std::uint16_t kLongFormBit = 0x8000;
    static constexpr std::uint32_t kLowBits = 15;
    std::uint16_t low = 0;
    Result result = reader_.readUInt16(&low);
    if (result != kResultOk || (low & kLongFormBit) == 0) {
        *count = low;
        return result;
    }
    std::uint16_t high = 0;
    result = reader_.readUInt16(&high);
    if (result == kResultOk) {
        *count = static_cast<std::uint32_t>(high) << kLowBits | (low & (kLongFormBit - 1u));
    }
    return result;
}

// The length is checked against kMaxStringLength before anything is read into the stack buffer of
// that size.
Result RiffStream::readString(std::string* value) {
    std::uint32_t length = 0;
    Result result = readPackedCount(&length);
    if (result != kResultOk) {
        return result;
    }
    if (length > kMaxStringLength) {
        return kResultMalformedData;
    }
    result = checkValueRead();
    char text[kMaxStringLength];
    if (result == kResultOk) {
        result = reader_.read(text, length);
    }
    if (result == kResultOk) {
        value->assign(text, length);
    }
    return result;
}

// The compatible version is optional: it falls back to the format version when the chunk ends
// after the first word.
Result RiffStream::readVersionPair(FormatVersion* version) {
    Result result = readUInt32(&version->format);
    if (result != kResultOk) {
        return result;
    }
    result = readUInt32(&version->compatible);
    if (result == kResultPastReadLimit) {
        // A four-byte "FMT " names only the format version.
        version->compatible = version->format;
        result = kResultOk;
    }
    return result;
}

Result RiffStream::readUInt32Pair(std::uint32_t* first, std::uint32_t* second) {
    const Result result = readUInt32(first);
    return result == kResultOk ? readUInt32(second) : result;
}

// The low bit of the packed word is the uniform flag and the rest is the count: 7 gives 3
// elements, uniform.
Result RiffStream::readRecordArrayHead(std::uint32_t* count, bool* uniform) {
    std::uint32_t word = 0;
    const Result result = readPackedCount(&word);
    if (result != kResultOk) {
        return result;
    }
    *count = word >> 1;
    *uniform = (word & 1u) != 0;
    // Every element holds at least one byte, so a count above the bytes left cannot be true.
    return *count > reader_.bytesLeft() ? kResultMalformedData : kResultOk;
}

// In a uniform array only element 0 stores its size. Later indexes leave *size untouched, so the
// caller keeps the first element's size.
Result RiffStream::readElementRecordSize(std::uint32_t index, bool uniform, std::uint32_t* size) {
    if (index > 0 && uniform) {
        return kResultOk;
    }
    std::uint16_t storedSize = 0;
    const Result result = readUInt16(&storedSize);
    if (result == kResultOk) {
        *size = storedSize;
    }
    return result;
}

// The product is taken in 64 bits so a huge count cannot wrap; for example, 0xFFFFFFFF elements of
// width 8 is rejected.
Result RiffStream::readSizedArrayHead(std::uint32_t elementWidth, std::uint32_t* count) {
    Result result = readPackedCount(count);
    if (result != kResultOk) {
        return result;
    }
    if (static_cast<std::uint64_t>(*count) * elementWidth > reader_.bytesLeft()) {
        return kResultMalformedData;
    }
    return checkValueRead();
}

namespace {

// Large arrays are read through this much stack at a time.
constexpr std::size_t kArrayReadChunk = 4096;

}  // namespace

// Elements are read in batches of 4096 / width; with width 3 that is 1365 per batch, so 3000
// elements take batches of 1365, 1365 and 270. After a failure, values holds the elements of the
// batches already decoded.
template <typename Value>
Result RiffStream::readFixedWidthArray(std::uint32_t width, Value (*decode)(const std::uint8_t*),
                                       std::vector<Value>* values) {
    std::uint32_t count = 0;
    Result result = readSizedArrayHead(width, &count);
    if (result != kResultOk) {
        return result;
    }
    // Reserving the full count is bounded because readSizedArrayHead has already checked it
    // against the bytes left.
    values->clear();
    values->reserve(count);
    std::uint8_t chunk[kArrayReadChunk];
    const std::uint32_t perChunk = static_cast<std::uint32_t>(kArrayReadChunk / width);
    for (std::uint32_t done = 0; done < count && result == kResultOk;) {
        const std::uint32_t now = std::min(perChunk, count - done);
        result = reader_.read(chunk, static_cast<std::size_t>(now) * width);
        for (std::uint32_t i = 0; result == kResultOk && i < now; ++i) {
            values->push_back(decode(chunk + static_cast<std::size_t>(width) * i));
        }
        done += now;
    }
    return result;
}

// Reads like readFixedWidthArray with a width of 1, copying each batch into the vector without
// decoding.
template <typename Byte>
Result RiffStream::readBytes(std::vector<Byte>* values) {
    std::uint32_t count = 0;
    Result result = readSizedArrayHead(1, &count);
    if (result != kResultOk) {
        return result;
    }
    values->clear();
    values->reserve(count);
    Byte chunk[kArrayReadChunk];
    for (std::uint32_t done = 0; done < count && result == kResultOk;) {
        const std::size_t now = std::min<std::size_t>(kArrayReadChunk, count - done);
        result = reader_.read(chunk, now);
        if (result == kResultOk) {
            values->insert(values->end(), chunk, chunk + now);
        }
        done += static_cast<std::uint32_t>(now);
    }
    return result;
}

Result RiffStream::readUInt32Array(std::vector<std::uint32_t>* values) {
    return readFixedWidthArray(4, decodeUInt32, values);
}

Result RiffStream::readByteArray(std::vector<std::uint8_t>* values) { return readBytes(values); }

Result RiffStream::readCharacterArray(std::vector<char>* values) { return readBytes(values); }

Result RiffStream::readBlob(std::vector<std::uint8_t>* values) { return readByteArray(values); }

Result RiffStream::readUInt24Array(std::vector<std::uint32_t>* values) {
    return readFixedWidthArray(3, decodeUInt24, values);
}

Result RiffStream::readUInt64Array(std::vector<std::uint64_t>* values) {
    return readFixedWidthArray(8, decodeUInt64, values);
}

Result RiffStream::skipRecordArray() {
    return readRecordArray([](std::uint32_t) { return kResultOk; });
}

// Behaves exactly like skipRecordArray.
Result RiffStream::skipArray() { return skipRecordArray(); }

}  // namespace studio
}  // namespace soundkit
