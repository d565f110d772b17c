#pragma once

#include <cstdint>

#include "soundbank/PathTable.h"
#include "soundbank/SoundDataTable.h"
#include "soundbank/StringTableReader.h"
#include "tools/bankwriter/ChunkWriter.h"
#include "tools/bankwriter/StringTableBuilder.h"

namespace bankwriter {

// The chunks that close a project list. A null or empty table gives an empty chunk.
void writeSoundDataChunk(ChunkWriter& out, const soundkit::studio::SoundDataTable& table, bool uniform);
void writeStringTableDataChunk(ChunkWriter& out, const soundkit::studio::PathTable* table, std::uint32_t layout,
                               bool uniform);
void writeStringTableBlockChunk(ChunkWriter& out, const soundkit::studio::StringTableBlock* block);

// The bank-side path table of built trie arrays.
soundkit::studio::PathTable toPathTable(const StringTableData& data);

}  // namespace bankwriter
