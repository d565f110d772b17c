/*
 * Writes the tables that close a project list as bank chunks through a ChunkWriter, and turns the
 * builder's trie arrays into the bank-side path table. Each writer begins and ends its chunk even
 * when it has no body to write, so an absent table still leaves an empty chunk in place.
 */
#include "tools/bankwriter/TableWriter.h"

#include "soundbank/BankChunkIds.h"

namespace bankwriter {

namespace chunks = soundkit::studio::chunks;
using soundkit::studio::PathNode;
using soundkit::studio::PathTable;
using soundkit::studio::SoundDataTable;
using soundkit::studio::StringTableBlock;

void writeSoundDataChunk(ChunkWriter& out, const SoundDataTable& table, bool uniform) {
    out.beginChunk(chunks::kSoundDataTable);
    // An empty entry list writes no record array at all, not an array of zero records.
    if (!table.entries.empty()) {
        out.writeRecordArray(table.entries, uniform, [&](const SoundDataTable::Entry& entry) {
            out.writeUInt32(entry.offset);
            out.writeUInt32(entry.length);
        });
    }
    out.endChunk();
}

void writeStringTableDataChunk(ChunkWriter& out, const PathTable* table, std::uint32_t layout, bool uniform) {
    out.beginChunk(chunks::kStringTableData);
    if (table != nullptr) {
        // The layout word comes first, ahead of the arrays whose link widths depend on it.
        out.writeUInt32(layout);
        out.writeRecordArray(table->nodes, uniform, [&](const PathNode& node) {
            out.writeUInt32(node.keyAndText);
            out.writeUInt32(node.childrenOrGuid);
        });
        out.writeGuidArray(table->guids, uniform);
        // The characters are copied into a byte vector so they can go to the byte-array writer.
        out.writeByteArray(std::vector<std::uint8_t>(table->characters.begin(), table->characters.end()));
        // Only the packed layout writes the two link arrays as 24-bit values; any other layout
        // value writes them as 32-bit words.
        if (layout == soundkit::studio::kStringTableLayoutPacked) {
            out.writeUInt24Array(table->leafLinks);
            out.writeUInt24Array(table->parentLinks);
        } else {
            out.writeUInt32Array(table->leafLinks);
            out.writeUInt32Array(table->parentLinks);
        }
    }
    out.endChunk();
}

void writeStringTableBlockChunk(ChunkWriter& out, const StringTableBlock* block) {
    out.beginChunk(chunks::kStringTableBlock);
    if (block != nullptr) {
        out.writeUInt32(soundkit::studio::kStringTableBlockKind);
        out.writeUInt32(block->value);
        out.writeUInt64Array(block->firstArray);
        out.writeUInt24Array(block->secondArray);
    }
    out.endChunk();
}

PathTable toPathTable(const StringTableData& data) {
    PathTable table;
    for (const auto& node : data.nodes) {
        // Each builder pair becomes one node in the same order: the first word into keyAndText,
        // the second into childrenOrGuid.
        table.nodes.push_back(PathNode{node.first, node.second});
    }
    table.guids = data.guids;
    table.characters = data.characters;
    table.leafLinks = data.leafLinks;
    table.parentLinks = data.parentLinks;
    return table;
}

}  // namespace bankwriter
