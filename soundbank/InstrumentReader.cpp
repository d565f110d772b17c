/*
 * Reads a bank's instrument and waveform objects from its RIFF stream. Each instrument sits in a
 * LIST chunk that holds a kind-specific body chunk, then a "PLST" playlist for the multi and SPIT
 * kinds, then "INST" and the property list. readInstrumentBody opens the LIST and the body, and
 * the kind's lambda fills the body. readCommonAndClose then reads the shared part and closes the
 * LIST, so each step must run in the order the chunks appear. Checks on stream.version() decide
 * which optional fields exist. The list readers pass each kind's reader to readObjectList.
 */
#include "soundbank/InstrumentReader.h"

#include "soundbank/BankChunkIds.h"
#include "soundbank/MixerReader.h"
#include "soundbank/ObjectListReader.h"
#include "soundbank/PropertyList.h"
#include "soundbank/ReaderSteps.h"

namespace soundkit {
namespace studio {

namespace {

// A version 56 bank has no lastValue, so it stays 0.
constexpr std::uint32_t kFirstVersionWithSPITLastValue = 57;
// The loading mode moved from the waveform instrument to the waveform. At version 69
// readWaveformInstrument reads it and readWaveform does not; at version 70 the opposite happens.
constexpr std::uint32_t kLastVersionWithInstrumentLoadingMode = 69;
// "INST" grows by one u32 from each of these versions on.
constexpr std::uint32_t kFirstVersionsWithLaterInstrumentValues[] = {53, 71, 72, 80};

// Opens the instrument's LIST and kind body, runs `readBody`, closes the body; the LIST stays
// open for the playlist, "INST" and "PRPS".
template <typename BodyReader>
Result readInstrumentBody(RiffStream& stream, ChunkId objectId, ChunkId bodyId, ChunkHeader* object,
                          BodyReader&& readBody) {
    // Only the body is closed here. The LIST header is returned through `object`, so the caller
    // can read on inside it and close it later.
    ChunkHeader body;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, objectId, object));
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, bodyId, &body));
    // When readBody reports an error, closeChunk is not reached and the body chunk is left open.
    SOUNDBANK_TRY(readBody());
    return stream.closeChunk(body);
}

// Must run after the body and any playlist, because "INST" follows them inside the LIST. Closing
// `object` last ends the instrument.
Result readCommonAndClose(Instrument& instrument, RiffStream& stream, const ChunkHeader& object) {
    SOUNDBANK_TRY(readInstrumentCommon(instrument, stream));
    return stream.closeChunk(object);
}

Result readPlaylistChunk(Playlist& playlist, RiffStream& stream) {
    ChunkHeader chunk;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kPlaylist, &chunk));
    SOUNDBANK_TRY(readPlaylist(playlist, stream));
    return stream.closeChunk(chunk);
}

}  // namespace

// Both modes are range-checked before any entry is read. A playMode of 4 gives
// kResultMalformedData, and the rejected value is already stored in the field.
Result readPlaylist(Playlist& playlist, RiffStream& stream) {
    SOUNDBANK_TRY(stream.readUInt32(&playlist.playMode));
    if (playlist.playMode > kMaxPlayMode) {
        return kResultMalformedData;
    }
    SOUNDBANK_TRY(stream.readUInt32(&playlist.secondMode));
    if (playlist.secondMode > kMaxPlaylistSecondMode) {
        return kResultMalformedData;
    }
    // readRecordVector fills `entries`, calling the lambda once per entry, which reads the GUID
    // and then the u32.
    return readRecordVector(stream, playlist.entries, [&](PlaylistEntry& entry) {
        SOUNDBANK_TRY(stream.readGUID(&entry.guid));
        return stream.readUInt32(&entry.value);
    });
}

// Reads the fields in the declaration order of InstrumentCommon, then the property list that
// follows "INST" in the same LIST.
Result readInstrumentCommon(Instrument& instrument, RiffStream& stream) {
    InstrumentCommon& common = instrument.common;
    ChunkHeader chunk;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kInstrumentCommon, &chunk));
    SOUNDBANK_TRY(stream.readGUID(&common.firstGuid));
    for (std::uint32_t& value : common.values) {
        SOUNDBANK_TRY(stream.readUInt32(&value));
    }
    SOUNDBANK_TRY(stream.readBool(&common.flag));
    SOUNDBANK_TRY(stream.readUInt32(&common.fourthValue));
    SOUNDBANK_TRY(stream.readFloat(&common.volume));
    SOUNDBANK_TRY(stream.readUInt32Pair(&common.fifthValue, &common.sixthValue));
    SOUNDBANK_TRY(stream.readUInt32(&common.instrumentKind));
    // Kinds 3 and up are refused before the rest of the chunk is read.
    if (common.instrumentKind > kMaxInstrumentKind) {
        return kResultMalformedData;
    }
    SOUNDBANK_TRY(stream.readUInt32(&common.kindValue));
    SOUNDBANK_TRY(stream.readGUID(&common.secondGuid));
    SOUNDBANK_TRY(stream.readFloat(&common.scale));
    SOUNDBANK_TRY(stream.readUInt32Pair(&common.seventhValue, &common.limitValue));
    SOUNDBANK_TRY(readRoutingRecord(common.routing, stream));
    // Each later field is read once the version reaches its threshold. At version 71,
    // laterValues[0] (53) and [1] (71) are read, while [2] (72) and [3] (80) stay 0. The loop
    // bound and the threshold table both have four entries.
    for (std::size_t i = 0; i < sizeof common.laterValues / sizeof common.laterValues[0]; ++i) {
        if (stream.version() >= kFirstVersionsWithLaterInstrumentValues[i]) {
            SOUNDBANK_TRY(stream.readUInt32(&common.laterValues[i]));
        }
    }
    // "INST" is closed before the property list, which lies after it and not inside it.
    SOUNDBANK_TRY(stream.closeChunk(chunk));
    return readPropertyList(instrument, stream);
}

// The multi body holds only the id; the playlist follows in its own chunk.
Result readMultiInstrument(MultiInstrument& instrument, RiffStream& stream) {
    ChunkHeader object;
    SOUNDBANK_TRY(readInstrumentBody(stream, chunks::kMultiInstrument, chunks::kMultiInstrumentBody, &object,
                                     [&] { return stream.readGUID(&instrument.id); }));
    SOUNDBANK_TRY(readPlaylistChunk(instrument.playlist, stream));
    return readCommonAndClose(instrument, stream, object);
}

Result readSPITInstrument(SPITInstrument& instrument, RiffStream& stream) {
    ChunkHeader object;
    // SPIT body order: id, the first u32 pair, two floats, the second u32 pair, then lastValue
    // from version 57 on.
    SOUNDBANK_TRY(readInstrumentBody(stream, chunks::kSPITInstrument, chunks::kSPITInstrumentBody, &object, [&] {
        SOUNDBANK_TRY(stream.readGUID(&instrument.id));
        SOUNDBANK_TRY(stream.readUInt32Pair(&instrument.firstValue, &instrument.secondValue));
        SOUNDBANK_TRY(stream.readFloat(&instrument.firstPair[0]));
        SOUNDBANK_TRY(stream.readFloat(&instrument.firstPair[1]));
        SOUNDBANK_TRY(stream.readUInt32Pair(&instrument.secondPair[0], &instrument.secondPair[1]));
        if (stream.version() >= kFirstVersionWithSPITLastValue) {
            SOUNDBANK_TRY(stream.readUInt32(&instrument.lastValue));
        }
        return kResultOk;
    }));
    SOUNDBANK_TRY(readPlaylistChunk(instrument.playlist, stream));
    return readCommonAndClose(instrument, stream, object);
}

// No playlist for this kind, so "INST" follows the body directly.
Result readProgrammerInstrument(ProgrammerInstrument& instrument, RiffStream& stream) {
    ChunkHeader object;
    SOUNDBANK_TRY(readInstrumentBody(stream, chunks::kProgrammerInstrument, chunks::kProgrammerInstrumentBody,
                                     &object, [&] {
                                         SOUNDBANK_TRY(stream.readGUID(&instrument.id));
                                         return stream.readString(&instrument.text);
                                     }));
    return readCommonAndClose(instrument, stream, object);
}

Result readEventInstrument(EventInstrument& instrument, RiffStream& stream) {
    ChunkHeader object;
    SOUNDBANK_TRY(readInstrumentBody(stream, chunks::kEventInstrument, chunks::kEventInstrumentBody, &object, [&] {
        SOUNDBANK_TRY(stream.readGUID(&instrument.id));
        SOUNDBANK_TRY(stream.readGUID(&instrument.secondGuid));
        SOUNDBANK_TRY(stream.readFloat(&instrument.value));
        // Each reference reads an id, a GUID and a float. It then asks findOrCreateProperty for
        // the instrument's node under that id; the returned node is not used here.
        return readRecordVector(stream, instrument.references, [&](PropertyReference& reference) {
            SOUNDBANK_TRY(stream.readUInt32(&reference.propertyId));
            SOUNDBANK_TRY(stream.readGUID(&reference.guid));
            SOUNDBANK_TRY(stream.readFloat(&reference.value));
            PropertyNode* node = nullptr;
            return findOrCreateProperty(instrument, reference.propertyId, &node);
        });
    }));
    return readCommonAndClose(instrument, stream, object);
}

Result readWaveformInstrument(WaveformInstrument& instrument, RiffStream& stream) {
    ChunkHeader object;
    SOUNDBANK_TRY(readInstrumentBody(stream, chunks::kWaveformInstrument, chunks::kWaveformInstrumentBody, &object,
                                     [&] {
                                         SOUNDBANK_TRY(stream.readGUID(&instrument.id));
                                         // Version 69 and below reads the mode here. Values 0 to 3
                                         // pass and 4 is refused.
                                         if (stream.version() <= kLastVersionWithInstrumentLoadingMode) {
                                             SOUNDBANK_TRY(stream.readUInt32(&instrument.loadingMode));
                                             if (instrument.loadingMode > kMaxLoadingMode) {
                                                 return kResultMalformedData;
                                             }
                                         }
                                         // The waveform GUID comes after the optional loading
                                         // mode, so the version test must come before it.
                                         return stream.readGUID(&instrument.waveform);
                                     }));
    return readCommonAndClose(instrument, stream, object);
}

Result readEffectInstrument(EffectInstrument& instrument, RiffStream& stream) {
    ChunkHeader object;
    SOUNDBANK_TRY(readInstrumentBody(stream, chunks::kEffectInstrument, chunks::kEffectInstrumentBody, &object, [&] {
        SOUNDBANK_TRY(stream.readGUID(&instrument.id));
        return stream.readGUID(&instrument.secondGuid);
    }));
    return readCommonAndClose(instrument, stream, object);
}

// A waveform is one plain chunk, not a LIST. The id lies outside the record, and the indices and
// mode lie inside openRecord and closeRecord.
Result readWaveform(Waveform& waveform, RiffStream& stream) {
    ChunkHeader chunk;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kWaveform, &chunk));
    SOUNDBANK_TRY(stream.readGUID(&waveform.id));
    SOUNDBANK_TRY(stream.openRecord());
    SOUNDBANK_TRY(stream.readUInt32Pair(&waveform.soundDataIndex, &waveform.subSoundIndex));
    // The exact complement of the test in readWaveformInstrument: versions above 69 read the mode
    // here.
    if (stream.version() > kLastVersionWithInstrumentLoadingMode) {
        SOUNDBANK_TRY(stream.readUInt32(&waveform.loadingMode));
        if (waveform.loadingMode > kMaxLoadingMode) {
            return kResultMalformedData;
        }
    }
    SOUNDBANK_TRY(stream.closeRecord());
    return stream.closeChunk(chunk);
}

// Instrument lists do not use the bank; the parameter only keeps the signature shared with the
// other list readers.
Result readMultiInstrumentList(RiffStream& stream, ObjectArray<MultiInstrument>& instruments, ChunkId listType,
                               BankModel&) {
    return readObjectList(stream, instruments, listType, readMultiInstrument);
}

Result readSPITInstrumentList(RiffStream& stream, ObjectArray<SPITInstrument>& instruments, ChunkId listType,
                              BankModel&) {
    return readObjectList(stream, instruments, listType, readSPITInstrument);
}

Result readProgrammerInstrumentList(RiffStream& stream, ObjectArray<ProgrammerInstrument>& instruments,
                                    ChunkId listType, BankModel&) {
    return readObjectList(stream, instruments, listType, readProgrammerInstrument);
}

Result readEventInstrumentList(RiffStream& stream, ObjectArray<EventInstrument>& instruments, ChunkId listType,
                               BankModel&) {
    return readObjectList(stream, instruments, listType, readEventInstrument);
}

Result readWaveformInstrumentList(RiffStream& stream, ObjectArray<WaveformInstrument>& instruments,
                                  ChunkId listType, BankModel&) {
    return readObjectList(stream, instruments, listType, readWaveformInstrument);
}

Result readEffectInstrumentList(RiffStream& stream, ObjectArray<EffectInstrument>& instruments, ChunkId listType,
                                BankModel&) {
    return readObjectList(stream, instruments, listType, readEffectInstrument);
}

Result readWaveformList(RiffStream& stream, ObjectArray<Waveform>& waveforms, ChunkId listType, BankModel& bank) {
    // The back pointer is set before reading, so a waveform whose read fails still points at the
    // bank. The lambda keeps the bank by reference, so the bank must outlive the call.
    return readObjectList(stream, waveforms, listType, [&bank](Waveform& waveform, RiffStream& waveformStream) {
        waveform.bank = &bank;
        return readWaveform(waveform, waveformStream);
    });
}

}  // namespace studio
}  // namespace soundkit
