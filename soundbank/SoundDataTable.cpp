/*
 * Parses the bank's sound-data chunk into entry offsets and lengths, rejecting any entry that
 * reaches past the bank file, then zero-fills one GUID slot per entry.
 */
#include "soundbank/SoundDataTable.h"

#include "soundbank/BankChunkIds.h"
#include "soundbank/BankModel.h"

namespace soundkit {
namespace studio {

Result readSoundDataTable(RiffStream* stream, SoundDataTable* table) {
    const std::uint64_t fileSize = stream->reader().file()->size();
    Result result = stream->readRecordArray([&](std::uint32_t) {
        SoundDataTable::Entry entry;
        Result entryResult = stream->readUInt32(&entry.offset);
        if (entryResult == kResultOk) {
            entryResult = stream->readUInt32(&entry.length);
        }
        if (entryResult == kResultOk &&
            static_cast<std::uint64_t>(entry.offset) + entry.length > fileSize) {
            entryResult = kResultMalformedData;
        }
        if (entryResult == kResultOk) {
            table->entries.push_back(entry);
        }
        return entryResult;
    });
    if (result == kResultOk) {
        // Slots are sized only when every entry was read. After a failure, entries may hold the
        // ones read so far while guidSlots is left as it was.
        table->guidSlots.assign(table->entries.size(), Guid{});
    }
    return result;
}

Result readSoundDataTable(BankModel& bank, RiffStream& stream) {
    ChunkHeader header;
    Result result = stream.findChunk(ChunkKind::Plain, chunks::kSoundDataTable, &header);
    if (result == kResultOk && header.size != 0) {
        result = readSoundDataTable(&stream, &bank.soundData);
    }
    return result == kResultOk ? stream.closeChunk(header) : result;
}

}  // namespace studio
}  // namespace soundkit
