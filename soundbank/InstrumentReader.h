/*
 * Declares the readers that fill playlist, instrument and waveform model objects from a
 * RiffStream, each returning a Result. The single-object readers take the object first and the
 * stream second. The list readers take the stream first, then the destination ObjectArray, the
 * list's chunk id and the BankModel, in the same order as the bus, VCA and snapshot list readers.
 */
#pragma once

#include "soundbank/BankModel.h"
#include "soundbank/InstrumentObjects.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

// Fills `playlist` from the stream's current position; the playlist is passed in, not made here.
Result readPlaylist(Playlist& playlist, RiffStream& stream);
// "INST", then the instrument's "PRPS".
Result readInstrumentCommon(Instrument& instrument, RiffStream& stream);

// One reader per instrument kind, each filling an object the caller has already constructed.
Result readMultiInstrument(MultiInstrument& instrument, RiffStream& stream);
Result readSPITInstrument(SPITInstrument& instrument, RiffStream& stream);
Result readProgrammerInstrument(ProgrammerInstrument& instrument, RiffStream& stream);
Result readEventInstrument(EventInstrument& instrument, RiffStream& stream);
Result readWaveformInstrument(WaveformInstrument& instrument, RiffStream& stream);
Result readEffectInstrument(EffectInstrument& instrument, RiffStream& stream);
Result readWaveform(Waveform& waveform, RiffStream& stream);

// In the mixer list readers with this parameter order, `listType` is passed straight to
// readObjectList and only the master-bus list uses `bank`.
Result readMultiInstrumentList(RiffStream& stream, ObjectArray<MultiInstrument>& instruments, ChunkId listType,
                               BankModel& bank);
Result readSPITInstrumentList(RiffStream& stream, ObjectArray<SPITInstrument>& instruments, ChunkId listType,
                              BankModel& bank);
Result readProgrammerInstrumentList(RiffStream& stream, ObjectArray<ProgrammerInstrument>& instruments,
                                    ChunkId listType, BankModel& bank);
Result readEventInstrumentList(RiffStream& stream, ObjectArray<EventInstrument>& instruments, ChunkId listType,
                               BankModel& bank);
Result readWaveformInstrumentList(RiffStream& stream, ObjectArray<WaveformInstrument>& instruments,
                                  ChunkId listType, BankModel& bank);
Result readEffectInstrumentList(RiffStream& stream, ObjectArray<EffectInstrument>& instruments, ChunkId listType,
                                BankModel& bank);
// Waveforms take the same list-reader parameters as the instruments.
Result readWaveformList(RiffStream& stream, ObjectArray<Waveform>& waveforms, ChunkId listType, BankModel& bank);

}  // namespace studio
}  // namespace soundkit
