/*
 * Reads the last members of a bank's project list into its model: the sound data table from its
 * own chunk, then the path table and string table block, stopping at the first failure.
 */
#include "soundbank/BankTablesReader.h"

#include "soundbank/BankChunkIds.h"
#include "soundbank/StringTableReader.h"

namespace soundkit {
namespace studio {

Result readBankSoundData(BankModel& bank, RiffStream& stream) {
    ChunkHeader header;
    Result result = stream.findChunk(ChunkKind::Plain, chunks::kSoundDataTable, &header);
    // An empty chunk is closed without reading, which leaves soundData as it was.
    if (result == kResultOk && header.size != 0) {
        result = readSoundDataTable(&stream, &bank.soundData);
    }
    return result == kResultOk ? stream.closeChunk(header) : result;
}

Result readBankStringTables(BankModel& bank, RiffStream& stream) {
    const Result result = readStringTableData(&bank.pathTable, &stream);
    return result == kResultOk ? readStringTableBlock(&bank.stringTableBlock, &stream) : result;
}

}  // namespace studio
}  // namespace soundkit
