/*
 * Reads a bank's project list into a BankModel. readProject opens LIST "PROJ", reads the bank-info
 * chunk, then every object list in one fixed sequence, and ends with the sample-bank table and the
 * two string tables before closing the list. Each step goes through SOUNDBANK_TRY, so the first
 * result other than kResultOk returns at once and leaves the bank partly filled. The stream's
 * format version decides which bank-info fields are read and whether an old sub-list is skipped.
 * Every list reader is handed the bank together with its target vector and chunk id.
 */
#include "soundbank/ProjectReader.h"

#include "soundbank/BankChunkIds.h"
#include "soundbank/EffectReader.h"
#include "soundbank/EventReader.h"
#include "soundbank/InstrumentReader.h"
#include "soundbank/MixerReader.h"
#include "soundbank/ParameterReader.h"
#include "soundbank/ReaderSteps.h"
#include "soundbank/SoundDataTable.h"
#include "soundbank/StringTableReader.h"

namespace soundkit {
namespace studio {

namespace {

// Each optional bank-info field is read only when stream.version() is at least its threshold;
// older streams do not hold it.
constexpr std::uint32_t kFirstVersionWithBankInfoValue = 55;
constexpr std::uint32_t kFirstVersionWithPrimaryEventCount = 65;
constexpr std::uint32_t kFirstVersionWithBankFlags = 77;
// Streams at or below this version hold an extra list between the instrument lists and the
// waveform list, which is skipped unread.
constexpr std::uint32_t kLastVersionWithOldSubList = 59;

}  // namespace

// The version is stored before any field is read. closeChunk seeks to the chunk's padded end, so
// any bytes after the last field this version knows are passed over.
Result readBankInfo(BankModel& bank, RiffStream& stream) {
    ChunkHeader chunk;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kBankInfo, &chunk));
    bank.formatVersion = stream.version();
    SOUNDBANK_TRY(stream.readGUID(&bank.id));
    if (stream.version() >= kFirstVersionWithBankInfoValue) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        SOUNDBANK_TRY(stream.readUInt32Pair(&low, &high));
        // Two 32-bit words, low word first: low 0x10 and high 0x2 give 0x0000000200000010.
        bank.infoValue = static_cast<std::uint64_t>(high) << 32 | low;
    }
    if (stream.version() >= kFirstVersionWithPrimaryEventCount) {
        SOUNDBANK_TRY(stream.readUInt32(&bank.primaryEventCount));
    }
    if (stream.version() >= kFirstVersionWithBankFlags) {
        SOUNDBANK_TRY(stream.readUInt32(&bank.flags));
    }
    return stream.closeChunk(chunk);
}

// The six instrument lists must appear in this order, because findChunk only searches forward from
// the current position.
Result readInstrumentLists(BankModel& bank, RiffStream& stream) {
    SOUNDBANK_TRY(readMultiInstrumentList(stream, bank.multiInstruments, chunks::kMultiInstrumentList, bank));
    SOUNDBANK_TRY(readSPITInstrumentList(stream, bank.spitInstruments, chunks::kSPITInstrumentList, bank));
    SOUNDBANK_TRY(
        readProgrammerInstrumentList(stream, bank.programmerInstruments, chunks::kProgrammerInstrumentList, bank));
    SOUNDBANK_TRY(readEventInstrumentList(stream, bank.eventInstruments, chunks::kEventInstrumentList, bank));
    SOUNDBANK_TRY(
        readWaveformInstrumentList(stream, bank.waveformInstruments, chunks::kWaveformInstrumentList, bank));
    return readEffectInstrumentList(stream, bank.effectInstruments, chunks::kEffectInstrumentList, bank);
}

// The order of the reads is the order of the chunks in the file: findChunk skips any chunk it
// passes while looking for the one asked for. A list read out of order therefore makes every later
// list of the same kind unreachable.
Result readProject(BankModel& bank, RiffStream& stream) {
    ChunkHeader project;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, chunks::kProject, &project));
    SOUNDBANK_TRY(readBankInfo(bank, stream));

    SOUNDBANK_TRY(readInputBusList(stream, bank.inputBuses, chunks::kInputBusList, bank));
    SOUNDBANK_TRY(readGroupBusList(stream, bank.groupBuses, chunks::kGroupBusList, bank));
    SOUNDBANK_TRY(readReturnBusList(stream, bank.returnBuses, chunks::kReturnBusList, bank));
    SOUNDBANK_TRY(readMasterBusList(stream, bank.masterBuses, chunks::kMasterBusList, bank));
    SOUNDBANK_TRY(readBuiltinEffectList(stream, bank.builtinEffects, chunks::kBuiltinEffectList, bank));
    SOUNDBANK_TRY(readPluginEffectList(stream, bank.pluginEffects, chunks::kPluginEffectList, bank));
    SOUNDBANK_TRY(readSendEffectList(stream, bank.sendEffects, chunks::kSendEffectList, bank));
    SOUNDBANK_TRY(readSCEFEffectList(stream, bank.scefEffects, chunks::kSCEFEffectList, bank));
    SOUNDBANK_TRY(readVCAList(stream, bank.vcas, chunks::kVCAList, bank));
    SOUNDBANK_TRY(readEventList(stream, bank.events, chunks::kEventList, bank));
    SOUNDBANK_TRY(readTimelineList(stream, bank.timelines, chunks::kTimelineList, bank));
    SOUNDBANK_TRY(readPMLOList(stream, bank.pmlos, chunks::kPMLOList, bank));
    SOUNDBANK_TRY(readParameterList(stream, bank.parameters, chunks::kParameterList, bank));
    SOUNDBANK_TRY(readControllerList(stream, bank.controllers, chunks::kControllerList, bank));
    SOUNDBANK_TRY(readCurveList(stream, bank.curves, chunks::kCurveList, bank));
    SOUNDBANK_TRY(readMappingList(stream, bank.mappings, chunks::kMappingList, bank));
    SOUNDBANK_TRY(readInstrumentLists(bank, stream));
    // Only streams at or below kLastVersionWithOldSubList are asked for the old sub-list. Newer
    // streams are not searched for it at all.
    if (stream.version() <= kLastVersionWithOldSubList) {
        SOUNDBANK_TRY(stream.skipList(chunks::kOldSubList));
    }
    SOUNDBANK_TRY(readWaveformList(stream, bank.waveforms, chunks::kWaveformList, bank));
    SOUNDBANK_TRY(readSnapshotList(stream, bank.snapshots, chunks::kSnapshotList, bank));
    SOUNDBANK_TRY(readModulatorList(stream, bank.modulators, chunks::kModulatorList, bank));

    // The sample-bank table and the string tables close the project.
    SOUNDBANK_TRY(readSoundDataTable(bank, stream));
    // The path table and the string block are the last two chunks read inside the project.
    SOUNDBANK_TRY(readStringTableData(&bank.pathTable, &stream));
    SOUNDBANK_TRY(readStringTableBlock(&bank.stringTableBlock, &stream));
    // closeChunk succeeds only when "PROJ" is the innermost open chunk again. Every reader above
    // must therefore have closed its own chunks.
    return stream.closeChunk(project);
}

}  // namespace studio
}  // namespace soundkit
