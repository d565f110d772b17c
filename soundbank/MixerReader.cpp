/*
 * Reads the mixer part of a bank: input, group, return and master buses, VCAs and snapshots. Most
 * of these are a LIST chunk holding a plain body chunk and then a property list; VCAs before
 * version 69 are a single plain chunk. The list readers hand a per-object reader to
 * readObjectList. Each per-object reader finds its chunks in order, reads the fields, then closes
 * the body and the outer LIST. Fields added in later format versions are read only once
 * stream.version() reaches the matching constant, and old mode words are recoded by readMode.
 */
#include "soundbank/MixerReader.h"

#include <memory>

#include "soundbank/BankChunkIds.h"
#include "soundbank/ObjectListReader.h"
#include "soundbank/PropertyList.h"
#include "soundbank/ReaderSteps.h"

namespace soundkit {
namespace studio {

namespace {

// Format versions from which optional fields appear. An older stream skips the field and the
// object keeps its default: a version-50 snapshot keeps lastValue at kSnapshotLastValueDefault.
constexpr std::uint32_t kFirstVersionWithBusLimits = 66;
constexpr std::uint32_t kFirstVersionWithMasterRouting = 73;
constexpr std::uint32_t kFirstVersionWithVCAList = 69;
constexpr std::uint32_t kFirstVersionWithSnapshotLastValue = 51;
// The property node an old VCA gets in place of a "PRPS" list.
constexpr std::uint32_t kOldVCAPropertyId = 0;

// Buses and VCAs both end their strip fields with this record, so its layout is read in one place.
Result readStrip(MixerStrip& strip, RiffStream& stream) {
    SOUNDBANK_TRY(stream.openRecord());
    SOUNDBANK_TRY(stream.readUInt32Pair(&strip.stripFirstValue, &strip.stripSecondValue));
    return stream.closeRecord();
}

// Reads one bus LIST: body chunk (identifier, routing unless `withRouting` is false), "BUS ", "PRPS".
Result readBus(Bus& bus, RiffStream& stream, ChunkId objectId, ChunkId bodyId, bool withRouting) {
    ChunkHeader object;
    ChunkHeader body;
    // The LIST header is kept so that closeChunk(object) can close it after the body, the "BUS "
    // chunk and "PRPS" have been read inside it.
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, objectId, &object));
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, bodyId, &body));
    SOUNDBANK_TRY(stream.readGUID(&bus.id));
    // Master buses before version 73 have no routing record and keep the RoutingRecord defaults,
    // with value kNoRoutingValue.
    if (withRouting) {
        SOUNDBANK_TRY(readRoutingRecord(bus.routing, stream));
    }
    SOUNDBANK_TRY(stream.closeChunk(body));
    SOUNDBANK_TRY(readBusCommon(bus, stream));
    SOUNDBANK_TRY(readPropertyList(bus, stream));
    return stream.closeChunk(object);
}

// Used by both VCA layouts: id, GUID array, then the strip record.
Result readVCABody(VCA& vca, RiffStream& stream) {
    SOUNDBANK_TRY(stream.readGUID(&vca.id));
    SOUNDBANK_TRY(stream.readGUIDArray(&vca.guids));
    return readStrip(vca, stream);
}

// Once an override is read, a property node for its id is found or created on the snapshot, so
// every overridden id has a node; the returned node pointer is not used.
Result readPropertyOverride(Snapshot& snapshot, PropertyOverride& override, RiffStream& stream) {
    SOUNDBANK_TRY(stream.readUInt32(&override.propertyId));
    SOUNDBANK_TRY(stream.readGUID(&override.guid));
    SOUNDBANK_TRY(stream.readUInt32Pair(&override.firstValue, &override.secondValue));
    PropertyNode* node = nullptr;
    return findOrCreateProperty(snapshot, override.propertyId, &node);
}


}  // namespace

// Newer streams return the word as stored. In old streams the word indexes kNewCodingOfOld, so
// 0→2, 1→3 and 2→0. A value of 3 or more gives kResultMalformedData and leaves the raw word in
// *mode.
Result readMode(RiffStream& stream, std::uint32_t* mode) {
    SOUNDBANK_TRY(stream.readUInt32(mode));
    if (stream.version() > kLastOldModeCodingVersion) {
        return kResultOk;
    }
    static constexpr std::uint32_t kNewCodingOfOld[] = {2, 3, 0};
    if (*mode >= sizeof kNewCodingOfOld / sizeof kNewCodingOfOld[0]) {
        return kResultMalformedData;
    }
    *mode = kNewCodingOfOld[*mode];
    return kResultOk;
}

Result readRoutingRecord(RoutingRecord& routing, RiffStream& stream) {
    SOUNDBANK_TRY(stream.openRecord());
    SOUNDBANK_TRY(stream.readGUID(&routing.target));
    SOUNDBANK_TRY(readMode(stream, &routing.mode));
    SOUNDBANK_TRY(stream.readUInt32(&routing.value));
    return stream.closeRecord();
}

// Reads the "BUS " chunk inside a bus LIST. Streams older than version 66 leave limitValue at
// kBusLimitValueDefault and extraValue at 0.
Result readBusCommon(Bus& bus, RiffStream& stream) {
    ChunkHeader common;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kBusCommon, &common));
    SOUNDBANK_TRY(stream.readBool(&bus.busFlag));
    SOUNDBANK_TRY(readMode(stream, &bus.busMode));
    SOUNDBANK_TRY(stream.readGUIDArray(&bus.firstGuids));
    SOUNDBANK_TRY(stream.readGUIDArray(&bus.secondGuids));
    SOUNDBANK_TRY(readStrip(bus, stream));
    if (stream.version() >= kFirstVersionWithBusLimits) {
        SOUNDBANK_TRY(stream.readUInt32(&bus.limitValue));
        SOUNDBANK_TRY(stream.readUInt32(&bus.extraValue));
    }
    return stream.closeChunk(common);
}

Result readInputBus(Bus& bus, RiffStream& stream) {
    return readBus(bus, stream, chunks::kInputBus, chunks::kInputBusBody, true);
}

Result readGroupBus(Bus& bus, RiffStream& stream) {
    return readBus(bus, stream, chunks::kGroupBus, chunks::kGroupBusBody, true);
}

Result readReturnBus(Bus& bus, RiffStream& stream) {
    return readBus(bus, stream, chunks::kReturnBus, chunks::kReturnBusBody, true);
}

// A set busFlag raises bank.masterBusFlag to 1. A clear flag leaves it as a previously read master
// bus left it.
Result readMasterBus(Bus& bus, RiffStream& stream, BankModel& bank) {
    const bool withRouting = stream.version() >= kFirstVersionWithMasterRouting;
    SOUNDBANK_TRY(readBus(bus, stream, chunks::kMasterBus, chunks::kMasterBusBody, withRouting));
    if (bus.busFlag) {
        bank.masterBusFlag = 1;
    }
    return kResultOk;
}

// Before version 69 there is no "PRPS" list, so the node for kOldVCAPropertyId is created in its
// place. From 69 on, the VCA is a LIST with a body and a property list.
Result readVCA(VCA& vca, RiffStream& stream) {
    if (stream.version() < kFirstVersionWithVCAList) {
        ChunkHeader body;
        SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kVCA, &body));
        SOUNDBANK_TRY(readVCABody(vca, stream));
        SOUNDBANK_TRY(stream.closeChunk(body));
        PropertyNode* node = nullptr;
        return findOrCreateProperty(vca, kOldVCAPropertyId, &node);
    }
    ChunkHeader object;
    ChunkHeader body;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, chunks::kVCA, &object));
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kVCABody, &body));
    SOUNDBANK_TRY(readVCABody(vca, stream));
    SOUNDBANK_TRY(stream.closeChunk(body));
    SOUNDBANK_TRY(readPropertyList(vca, stream));
    return stream.closeChunk(object);
}

Result readSnapshot(Snapshot& snapshot, RiffStream& stream) {
    ChunkHeader object;
    ChunkHeader body;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, chunks::kSnapshot, &object));
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kSnapshotBody, &body));
    SOUNDBANK_TRY(stream.readGUID(&snapshot.id));
    SOUNDBANK_TRY(stream.readUInt32(&snapshot.value));
    // Each override record is read in turn, and each one also ensures a property node on the
    // snapshot.
    SOUNDBANK_TRY(readRecordVector(stream, snapshot.overrides, [&](PropertyOverride& override) {
        return readPropertyOverride(snapshot, override, stream);
    }));
    SOUNDBANK_TRY(stream.readBool(&snapshot.flag));
    SOUNDBANK_TRY(stream.readUInt32(&snapshot.enumeratedValue));
    // Values 0 through 6 are accepted; 7 or more fails the whole snapshot as malformed.
    if (snapshot.enumeratedValue > kMaxSnapshotEnumeratedValue) {
        return kResultMalformedData;
    }
    if (stream.version() >= kFirstVersionWithSnapshotLastValue) {
        SOUNDBANK_TRY(stream.readFloat(&snapshot.lastValue));
    }
    SOUNDBANK_TRY(stream.closeChunk(body));
    SOUNDBANK_TRY(readPropertyList(snapshot, stream));
    return stream.closeChunk(object);
}

// Bus takes its kind in its constructor, so the bus lists pass one to readObjectList. VCA and
// Snapshot set their own kinds and pass none.
Result readInputBusList(RiffStream& stream, ObjectArray<Bus>& buses, ChunkId listType, BankModel&) {
    return readObjectList(stream, buses, listType, readInputBus, ModelKind::InputBus);
}

Result readGroupBusList(RiffStream& stream, ObjectArray<Bus>& buses, ChunkId listType, BankModel&) {
    return readObjectList(stream, buses, listType, readGroupBus, ModelKind::GroupBus);
}

Result readReturnBusList(RiffStream& stream, ObjectArray<Bus>& buses, ChunkId listType, BankModel&) {
    return readObjectList(stream, buses, listType, readReturnBus, ModelKind::ReturnBus);
}

// The lambda binds `bank` so that readMasterBus fits the two-argument reader shape that the other
// lists pass.
Result readMasterBusList(RiffStream& stream, ObjectArray<Bus>& buses, ChunkId listType, BankModel& bank) {
    return readObjectList(
        stream, buses, listType,
        [&bank](Bus& bus, RiffStream& busStream) { return readMasterBus(bus, busStream, bank); }, ModelKind::MasterBus);
}

Result readVCAList(RiffStream& stream, ObjectArray<VCA>& vcas, ChunkId listType, BankModel&) {
    return readObjectList(stream, vcas, listType, readVCA);
}

Result readSnapshotList(RiffStream& stream, ObjectArray<Snapshot>& snapshots, ChunkId listType, BankModel&) {
    return readObjectList(stream, snapshots, listType, readSnapshot);
}

}  // namespace studio
}  // namespace soundkit
