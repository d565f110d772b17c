/*
 * Declares the mixer readers defined in MixerReader.cpp. These are the shared pieces (mode word,
 * routing record, "BUS " chunk), one object reader per bus kind plus VCA and snapshot, and list
 * readers that share the stream, array, list id, bank signature.
 */
#pragma once

#include <cstdint>

#include "soundbank/BankModel.h"
#include "soundbank/MixerObjects.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

// Banks up to this version store modes in the old coding 0/1/2, read as 2/3/0.
constexpr std::uint32_t kLastOldModeCodingVersion = 58;

// A mode word in the coding of the stream's format version.
Result readMode(RiffStream& stream, std::uint32_t* mode);
// Target GUID, then a mode word recoded by readMode, then the value, all inside one record.
Result readRoutingRecord(RoutingRecord& routing, RiffStream& stream);
Result readBusCommon(Bus& bus, RiffStream& stream);

Result readInputBus(Bus& bus, RiffStream& stream);
Result readGroupBus(Bus& bus, RiffStream& stream);
Result readReturnBus(Bus& bus, RiffStream& stream);
// The only object reader that takes the bank, which it updates from the master bus's flag.
Result readMasterBus(Bus& bus, RiffStream& stream, BankModel& bank);
Result readVCA(VCA& vca, RiffStream& stream);
Result readSnapshot(Snapshot& snapshot, RiffStream& stream);

// `bank` is unused by every list reader except readMasterBusList.
Result readInputBusList(RiffStream& stream, ObjectArray<Bus>& buses, ChunkId listType, BankModel& bank);
Result readGroupBusList(RiffStream& stream, ObjectArray<Bus>& buses, ChunkId listType, BankModel& bank);
Result readReturnBusList(RiffStream& stream, ObjectArray<Bus>& buses, ChunkId listType, BankModel& bank);
Result readMasterBusList(RiffStream& stream, ObjectArray<Bus>& buses, ChunkId listType, BankModel& bank);
Result readVCAList(RiffStream& stream, ObjectArray<VCA>& vcas, ChunkId listType, BankModel& bank);
Result readSnapshotList(RiffStream& stream, ObjectArray<Snapshot>& snapshots, ChunkId listType, BankModel& bank);

}  // namespace studio
}  // namespace soundkit
