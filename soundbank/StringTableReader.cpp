/*
 * Reads the bank's string-table chunks. "STDT" holds the path table's nodes, GUIDs, characters and
 * two link arrays in one of two link layouts, and "STBL" is an extra block read only for newer
 * format versions. Each reader finds its chunk, treats an empty chunk as absent and checks the
 * leading word. It then builds the object with a non-throwing new and hands it over only after
 * every field was read; the chunk is closed last.
 */
#include "soundbank/StringTableReader.h"

#include <new>

namespace soundkit {
namespace studio {

namespace {

constexpr ChunkId kStringTableDataChunk = chunkId("STDT");
constexpr ChunkId kStringTableBlockChunk = chunkId("STBL");
// Links keep 24 bits, so both layouts give the same range: the word 0x01ABCDEF becomes 0xABCDEF.
constexpr std::uint32_t kLinkMask = 0xFFFFFFu;

Result readLinks(RiffStream* stream, std::uint32_t layout, std::vector<std::uint32_t>* links) {
    if (layout == kStringTableLayoutPacked) {
        return stream->readUInt24Array(links);
    }
    // The mask runs even when the read failed, over whatever the array holds, and the read's
    // result is still returned.
    const Result result = stream->readUInt32Array(links);
    for (std::uint32_t& link : *links) {
        link &= kLinkMask;
    }
    return result;
}

}  // namespace

Result readStringTableBody(PathTable* table, RiffStream* stream, std::uint32_t layout) {
    // Each node is two u32 words, read in order: keyAndText, then childrenOrGuid.
    Result result = stream->readRecordVector(table->nodes, [&](PathNode& node) {
        const Result nodeResult = stream->readUInt32(&node.keyAndText);
        return nodeResult == kResultOk ? stream->readUInt32(&node.childrenOrGuid) : nodeResult;
    });
    if (result == kResultOk) {
        result = stream->readGUIDArray(&table->guids);
    }
    if (result == kResultOk) {
        result = stream->readCharacterArray(&table->characters);
    }
    if (result == kResultOk) {
        result = readLinks(stream, layout, &table->leafLinks);
    }
    if (result == kResultOk) {
        result = readLinks(stream, layout, &table->parentLinks);
    }
    if (result == kResultOk) {
        // Validation runs last, over the table once every array has been read.
        result = table->validate();
    }
    return result;
}

Result readStringTableData(std::unique_ptr<PathTable>* table, RiffStream* stream) {
    ChunkHeader header;
    Result result = stream->findChunk(ChunkKind::Plain, kStringTableDataChunk, &header);
    if (result != kResultOk || header.size == 0) {
        // An empty chunk is closed and reported as success, leaving *table untouched.
        return result == kResultOk ? stream->closeChunk(header) : result;
    }
    std::uint32_t layout = 0;
    result = stream->readUInt32(&layout);
    // Only layouts 0 and 1 are known; any higher value is malformed, and the chunk is left open on
    // that return.
    if (result == kResultOk && layout > kStringTableLayoutPacked) {
        result = kResultMalformedData;
    }
    if (result != kResultOk) {
        return result;
    }
    std::unique_ptr<PathTable> read(new (std::nothrow) PathTable);
    if (!read) {
        return kResultOutOfMemory;
    }
    result = readStringTableBody(read.get(), stream, layout);
    if (result != kResultOk) {
        return result;
    }
    *table = std::move(read);
    return stream->closeChunk(header);
}

Result readStringTableBlock(std::unique_ptr<StringTableBlock>* block, RiffStream* stream) {
    // Versions up to 44 have no "STBL", so nothing is searched for and *block is left untouched.
    if (stream->version() <= kLastVersionWithoutStringTableBlock) {
        return kResultOk;
    }
    ChunkHeader header;
    Result result = stream->findChunk(ChunkKind::Plain, kStringTableBlockChunk, &header);
    if (result != kResultOk || header.size == 0) {
        return result == kResultOk ? stream->closeChunk(header) : result;
    }
    std::uint32_t kind = 0;
    result = stream->readUInt32(&kind);
    if (result == kResultOk && kind != kStringTableBlockKind) {
        result = kResultMalformedData;
    }
    if (result != kResultOk) {
        return result;
    }
    std::unique_ptr<StringTableBlock> read(new (std::nothrow) StringTableBlock);
    if (!read) {
        return kResultOutOfMemory;
    }
    result = stream->readUInt32(&read->value);
    if (result == kResultOk) {
        result = stream->readUInt64Array(&read->firstArray);
    }
    if (result == kResultOk) {
        result = stream->readUInt24Array(&read->secondArray);
    }
    if (result != kResultOk) {
        return result;
    }
    *block = std::move(read);
    return stream->closeChunk(header);
}

}  // namespace studio
}  // namespace soundkit
