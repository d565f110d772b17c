/*
 * Assembles a bank file in a growing byte buffer. Little-endian value writers append to `bytes_`,
 * and three stacks track what is still open: chunks, u16-sized records and record arrays. Chunk
 * and record headers are written with a zero size, and the matching end call back-patches that
 * size from the bytes actually written. A chunk whose id (or, for a container, whose type) is in
 * the omitted set is instead cut off with all its contents. Begins and ends must nest, because
 * each end closes the most recently opened item of its kind.
 */
#include "tools/bankwriter/ChunkWriter.h"

#include <cstring>
#include <stdexcept>

namespace bankwriter {

namespace {

// The largest count that fits the one-word form, leaving the top bit free.
constexpr std::uint32_t kMaxShortPackedCount = 0x7FFF;
// Set in the first word to mark that a second word follows.
constexpr std::uint16_t kLongFormBit = 0x8000;
// The first word carries this many low bits, so the second word holds the count shifted right by
// it.
constexpr std::uint32_t kLowPackedBits = 15;

}  // namespace

// Overwrites two bytes already in the buffer, low byte first; `offset + 1` must already lie inside
// `bytes_`.
void ChunkWriter::patchUInt16(std::size_t offset, std::uint16_t value) {
    bytes_[offset] = static_cast<std::uint8_t>(value);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Overwrites four existing bytes low byte first, matching `writeUInt32`, so a placeholder can be
// replaced in place.
void ChunkWriter::patchUInt32(std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A plain chunk is looked up in the omitted set by its own id.
void ChunkWriter::beginChunk(ChunkId id) { beginChunk(id, id); }

// `start` is kept so that an omitted chunk can be truncated back to before its id, and
// `sizeOffset` points at the zero placeholder written next. Whether the chunk is omitted is
// decided now, from the set as it stands when the chunk begins.
void ChunkWriter::beginChunk(ChunkId id, ChunkId nameForOmission) {
    const std::size_t start = bytes_.size();
    writeUInt32(id);
    openChunks_.push_back(OpenChunk{start, bytes_.size(), omittedChunks_.count(nameForOmission) != 0});
    writeUInt32(0);
}

// The omission check uses the container type rather than the LIST/RIFF id, and the type word sits
// after the size, so the size covers it.
void ChunkWriter::beginContainer(ChunkId id, ChunkId type) {
    beginChunk(id, type);
    writeUInt32(type);
}

void ChunkWriter::beginList(ChunkId listType) { beginContainer(soundkit::studio::kListChunkId, listType); }

void ChunkWriter::beginRiff(ChunkId formType) { beginContainer(soundkit::studio::kRiffChunkId, formType); }

// The stored size counts every byte after the size word, including a container's type word but not
// the pad. Example: a header at 0–7 plus 3 data bytes stores 3, then appends one zero pad byte.
// `sizeAdjust` changes only the stored word; the pad still follows the real size.
void ChunkWriter::endChunk(const ChunkEnd& end) {
    if (openChunks_.empty()) {
        throw std::logic_error("endChunk without an open chunk");
    }
    const OpenChunk chunk = openChunks_.back();
    openChunks_.pop_back();
    if (chunk.omitted) {
        // Dropping back to `start` also removes any inner chunks that have already ended inside
        // this one.
        bytes_.resize(chunk.start);
        return;
    }
    const std::size_t sizeOffset = chunk.sizeOffset;
    const std::uint64_t size = bytes_.size() - (sizeOffset + 4);
    // A negative adjustment that goes below zero wraps in the conversion to u32.
    patchUInt32(sizeOffset, static_cast<std::uint32_t>(static_cast<std::int64_t>(size) + end.sizeAdjust));
    if ((size & 1u) != 0 && !end.omitPad && !omitPadding_) {
        writeUInt8(0);
    }
}

void ChunkWriter::writeEmptyChunk(ChunkId id) {
    beginChunk(id);
    endChunk();
}

// The count is four bytes, so this chunk never needs a pad byte.
void ChunkWriter::writeListCount(std::int32_t count) {
    beginChunk(soundkit::studio::chunkId("LCNT"));
    writeInt32(count);
    endChunk();
}

void ChunkWriter::writeBytes(const void* data, std::size_t size) {
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), begin, begin + size);
}

void ChunkWriter::writeUInt8(std::uint8_t value) { bytes_.push_back(value); }

void ChunkWriter::writeBool(bool value) { writeUInt8(value ? 1 : 0); }

void ChunkWriter::writeUInt16(std::uint16_t value) {
    writeUInt8(static_cast<std::uint8_t>(value));
    writeUInt8(static_cast<std::uint8_t>(value >> 8));
}

void ChunkWriter::writeUInt24(std::uint32_t value) {
    writeUInt16(static_cast<std::uint16_t>(value));
    writeUInt8(static_cast<std::uint8_t>(value >> 16));
}

void ChunkWriter::writeUInt32(std::uint32_t value) {
    writeUInt16(static_cast<std::uint16_t>(value));
    writeUInt16(static_cast<std::uint16_t>(value >> 16));
}

void ChunkWriter::writeInt32(std::int32_t value) { writeUInt32(static_cast<std::uint32_t>(value)); }

void ChunkWriter::writeUInt64(std::uint64_t value) {
    writeUInt32(static_cast<std::uint32_t>(value));
    writeUInt32(static_cast<std::uint32_t>(value >> 32));
}

// `memcpy` moves the float's bit pattern into an integer without breaking aliasing rules.
void ChunkWriter::writeFloat(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    writeUInt32(bits);
}

// The first three GUID fields are written little-endian, and the final eight-byte field is written
// byte for byte.
void ChunkWriter::writeGuid(const Guid& value) {
    writeUInt32(value.data1);
    writeUInt16(value.data2);
    writeUInt16(value.data3);
    writeBytes(value.data4.data(), value.data4.size());
}

// Example: 100 gives the single word 0x0064. 40000 gives 0x8000 | (40000 & 0x7FFF) = 0x9C40, then
// 40000 >> 15 = 1. `longForm` forces two words even for small counts.
void ChunkWriter::writePackedCount(std::uint32_t count, bool longForm) {
    if (count <= kMaxShortPackedCount && !longForm) {
        writeUInt16(static_cast<std::uint16_t>(count));
        return;
    }
    writeUInt16(static_cast<std::uint16_t>(kLongFormBit | (count & kMaxShortPackedCount)));
    writeUInt16(static_cast<std::uint16_t>(count >> kLowPackedBits));
}

// The byte length is written, not a character count, and no terminator follows.
void ChunkWriter::writeString(const std::string& text) {
    writePackedCount(static_cast<std::uint32_t>(text.size()));
    writeBytes(text.data(), text.size());
}

void ChunkWriter::beginRecord() {
    openRecordSizeOffsets_.push_back(bytes_.size());
    writeUInt16(0);
}

// The size excludes the two-byte size word itself.
void ChunkWriter::endRecord(int sizeAdjust) {
    if (openRecordSizeOffsets_.empty()) {
        throw std::logic_error("endRecord without an open record");
    }
    const std::size_t sizeOffset = openRecordSizeOffsets_.back();
    openRecordSizeOffsets_.pop_back();
    const std::size_t size = bytes_.size() - (sizeOffset + 2);
    patchUInt16(sizeOffset, static_cast<std::uint16_t>(static_cast<int>(size) + sizeAdjust));
}

// Count and flag share the word. Example: 3 uniform elements give (3 << 1) | 1 = 7. Counts above
// 16383 therefore need the long form.
void ChunkWriter::beginRecordArray(std::uint32_t count, bool uniform) {
    writePackedCount(count << 1 | (uniform ? 1u : 0u));
    openArrays_.push_back(RecordArrayState{count, uniform, true, false});
}

// The first element always gets a size prefix; later ones get one only in non-uniform arrays. An
// array must be open.
void ChunkWriter::beginElement() {
    RecordArrayState& array = openArrays_.back();
    array.elementHasSize = array.first || !array.uniform;
    array.first = false;
    if (array.elementHasSize) {
        beginRecord();
    }
}

// Counts down so that `endRecordArray` can tell whether exactly the promised number of elements
// were written.
void ChunkWriter::endElement() {
    RecordArrayState& array = openArrays_.back();
    if (array.elementHasSize) {
        endRecord();
    }
    --array.remaining;
}

void ChunkWriter::endRecordArray() {
    if (openArrays_.empty() || openArrays_.back().remaining != 0) {
        throw std::logic_error("record array ended with a wrong number of elements");
    }
    openArrays_.pop_back();
}

void ChunkWriter::writeGuidArray(const std::vector<Guid>& guids, bool uniform) {
    writeRecordArray(guids, uniform, [this](const Guid& guid) { writeGuid(guid); });
}

void ChunkWriter::writeUInt32Array(const std::vector<std::uint32_t>& values) {
    writeCountedValues(values, &ChunkWriter::writeUInt32);
}

// Same layout as `writeString`: a packed count, then the raw bytes.
void ChunkWriter::writeByteArray(const std::vector<std::uint8_t>& values) {
    writePackedCount(static_cast<std::uint32_t>(values.size()));
    writeBytes(values.data(), values.size());
}

void ChunkWriter::writeUInt24Array(const std::vector<std::uint32_t>& values) {
    writeCountedValues(values, &ChunkWriter::writeUInt24);
}

void ChunkWriter::writeUInt64Array(const std::vector<std::uint64_t>& values) {
    writeCountedValues(values, &ChunkWriter::writeUInt64);
}

}  // namespace bankwriter
