#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "soundbank/ChunkHeader.h"
#include "soundbank/Guid.h"

namespace bankwriter {

using soundkit::Guid;
using soundkit::studio::ChunkId;

// How a chunk is finished; the defaults write a well-formed chunk, the rest make bad input.
struct ChunkEnd {
    // Added to the size word as stored (the bytes written stay as they are).
    std::int64_t sizeAdjust = 0;
    // Leave out the pad byte after odd-sized data.
    bool omitPad = false;
};

// Writes RIFF chunk trees and the bank value encodings into memory. Sizes of chunks and sized
// records are back-patched when they end, and odd-sized chunks get their pad byte.
class ChunkWriter {
public:
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    // Bad-input knobs: chunks (plain ids or container types) that are dropped with everything
    // in them when they end, and leaving out every pad byte.
    void setOmittedChunks(std::set<ChunkId> ids) { omittedChunks_ = std::move(ids); }
    void setOmitPadding(bool omit) { omitPadding_ = omit; }

    void beginChunk(ChunkId id);
    void beginList(ChunkId listType);
    void beginRiff(ChunkId formType);
    void endChunk(const ChunkEnd& end = {});
    // An empty plain chunk, or one holding a u32 count ("LCNT").
    void writeEmptyChunk(ChunkId id);
    void writeListCount(std::int32_t count);

    void writeBytes(const void* data, std::size_t size);
    void writeUInt8(std::uint8_t value);
    void writeBool(bool value);
    void writeUInt16(std::uint16_t value);
    void writeUInt24(std::uint32_t value);
    void writeUInt32(std::uint32_t value);
    void writeInt32(std::int32_t value);
    void writeUInt64(std::uint64_t value);
    void writeFloat(float value);
    void writeGuid(const Guid& value);
    // One word up to 32767 unless `longForm`; two words otherwise (at most 2^31 - 1).
    void writePackedCount(std::uint32_t count, bool longForm = false);
    void writeString(const std::string& text);

    // A sized record: u16 size, back-patched by endRecord (plus `sizeAdjust` for bad input).
    void beginRecord();
    void endRecord(int sizeAdjust = 0);

    // Record arrays: packed count word (count << 1 | uniform), then one sized record per
    // element; with `uniform` only the first element carries its size.
    void beginRecordArray(std::uint32_t count, bool uniform);
    void beginElement();
    void endElement();
    void endRecordArray();
    template <typename Elements, typename ElementWriter>
    void writeRecordArray(const Elements& elements, bool uniform, ElementWriter&& writeElement) {
        beginRecordArray(static_cast<std::uint32_t>(elements.size()), uniform);
        for (const auto& element : elements) {
            beginElement();
            writeElement(element);
            endElement();
        }
        endRecordArray();
    }

    void writeGuidArray(const std::vector<Guid>& guids, bool uniform = true);
    // The GUID arrays of a model object (a GuidList or a ModelVector of GUIDs).
    template <typename Guids>
    void writeGuidList(const Guids& guids, bool uniform = true) {
        writeRecordArray(guids, uniform, [this](const Guid& guid) { writeGuid(guid); });
    }
    void writeUInt32Array(const std::vector<std::uint32_t>& values);
    void writeByteArray(const std::vector<std::uint8_t>& values);
    void writeUInt24Array(const std::vector<std::uint32_t>& values);
    void writeUInt64Array(const std::vector<std::uint64_t>& values);

private:
    void beginChunk(ChunkId id, ChunkId nameForOmission);
    void beginContainer(ChunkId id, ChunkId type);
    void patchUInt16(std::size_t offset, std::uint16_t value);
    void patchUInt32(std::size_t offset, std::uint32_t value);
    // A packed count, then each value at the width `writeValue` gives it.
    template <typename Value>
    void writeCountedValues(const std::vector<Value>& values, void (ChunkWriter::*writeValue)(Value)) {
        writePackedCount(static_cast<std::uint32_t>(values.size()));
        for (const Value value : values) {
            (this->*writeValue)(value);
        }
    }

    struct RecordArrayState {
        std::uint32_t remaining = 0;
        bool uniform = false;
        bool first = true;
        bool elementHasSize = false;
    };

    struct OpenChunk {
        std::size_t start = 0;
        std::size_t sizeOffset = 0;
        bool omitted = false;
    };

    std::vector<std::uint8_t> bytes_;
    std::set<ChunkId> omittedChunks_;
    bool omitPadding_ = false;
    std::vector<OpenChunk> openChunks_;
    std::vector<std::size_t> openRecordSizeOffsets_;
    std::vector<RecordArrayState> openArrays_;
};

}  // namespace bankwriter
