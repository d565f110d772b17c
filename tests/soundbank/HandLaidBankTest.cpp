// Bank chunks laid out byte by byte with the chunk primitives only, independent of the bank
// writer's object code: the readers must take every field from where these layouts put it, and
// the writer must produce exactly these bytes at every accepted format version.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "soundbank/BankChunkIds.h"
#include "soundbank/CodecFSB5.h"
#include "soundbank/EffectReader.h"
#include "soundbank/EventReader.h"
#include "soundbank/InstrumentReader.h"
#include "soundbank/MemoryFile.h"
#include "soundbank/MixerReader.h"
#include "soundbank/ParameterReader.h"
#include "soundbank/SoundDataTable.h"
#include "soundbank/StringTableReader.h"
#include "tests/soundbank/BankTestSupport.h"

namespace soundbank_test {
namespace {

using namespace soundkit::studio;
using bankwriter::BankWriter;
using bankwriter::ChunkWriter;
using soundkit::kResultOk;

// Eight distinct bytes, so a truncated or byte-swapped 64-bit read of the info value cannot
// compare equal.
constexpr std::uint64_t kInfoValue = 0x1122334455667788ull;
// A routing record holds a 16-byte GUID and two 32-bit words: 16 + 4 + 4 = 24.
constexpr std::uint16_t kRoutingRecordSize = 24;
constexpr std::uint32_t kRoutingValue = 55;

// A GUID array with a size word before every element (the non-uniform form).
void layOutGuidArray(ChunkWriter& out, const std::vector<Guid>& guids) {
    // The element count is shifted left one bit, and the clear low bit marks this per-element size
    // form; two GUIDs give a packed count of 4.
    out.writePackedCount(static_cast<std::uint32_t>(guids.size() << 1));
    for (const Guid& guid : guids) {
        out.writeUInt16(sizeof(Guid));
        out.writeGuid(guid);
    }
}

// "PRPS" without "LCNT": read as no properties.
void layOutPropertiesWithoutCount(ChunkWriter& out) {
    // Opens the properties list and closes it with no count chunk inside it.
    out.beginList(chunks::kProperties);
    out.endChunk();
}

// "PRPS" with "LCNT" 0: what the writer puts out for an object without properties.
void layOutEmptyProperties(ChunkWriter& out) {
    // The count of 0 sits inside the list, so these bytes differ from the count-less form above.
    out.beginList(chunks::kProperties);
    out.writeListCount(0);
    out.endChunk();
}

void layOutRoutingRecord(ChunkWriter& out, std::uint32_t storedMode) {
    // The mode goes in exactly as passed; callers that need old-version bytes convert it first
    // with storedMode.
    out.writeUInt16(kRoutingRecordSize);
    out.writeGuid(makeGuid(77));
    out.writeUInt32(storedMode);
    out.writeUInt32(kRoutingValue);
}

// "INST" holding 20 to 36 field by field, then its "PRPS".
void layOutInstrumentCommon(ChunkWriter& out, std::uint32_t version, std::uint32_t storedRoutingMode,
                            const std::function<void(ChunkWriter&)>& layOutProperties) {
    // Values 21 to 32 are sequential markers, so any field read from the wrong offset shows up as
    // a neighbouring number.
    out.beginChunk(chunks::kInstrumentCommon);
    out.writeGuid(makeGuid(20));
    out.writeUInt32(21);
    out.writeUInt32(22);
    out.writeUInt32(23);
    out.writeBool(true);
    out.writeUInt32(24);
    out.writeFloat(25);
    out.writeUInt32(26);
    out.writeUInt32(27);
    // instrumentKind is 2 rather than a marker, and filledInstrumentCommon expects the same value.
    out.writeUInt32(2);
    out.writeUInt32(28);
    out.writeGuid(makeGuid(29));
    out.writeFloat(30);
    out.writeUInt32(31);
    out.writeUInt32(32);
    layOutRoutingRecord(out, storedRoutingMode);
    // Four trailing words join one by one: 33 after version 52, 34 after 70, 35 after 71 and 36
    // after 79. At version 72, for example, 33, 34 and 35 are written and 36 is not.
    if (version > 52) {
        out.writeUInt32(33);
    }
    if (version > 70) {
        out.writeUInt32(34);
    }
    if (version > 71) {
        out.writeUInt32(35);
    }
    if (version > 79) {
        out.writeUInt32(36);
    }
    out.endChunk();
    // The properties list comes after the INST chunk rather than inside it; the caller picks the
    // count-less form for reader tests or the empty counted form for writer tests.
    layOutProperties(out);
}

// The model of what `layOutInstrumentCommon` lays out (routing mode 3).
InstrumentCommon filledInstrumentCommon() {
    InstrumentCommon common;
    common.firstGuid = makeGuid(20);
    common.values[0] = 21;
    common.values[1] = 22;
    common.values[2] = 23;
    common.flag = true;
    common.fourthValue = 24;
    common.volume = 25;
    common.fifthValue = 26;
    common.sixthValue = 27;
    common.instrumentKind = 2;
    common.kindValue = 28;
    common.secondGuid = makeGuid(29);
    common.scale = 30;
    common.seventhValue = 31;
    common.limitValue = 32;
    // Mode 3 in the current coding; writer layouts store storedMode(version, 3), which is 1 up to
    // version 58.
    common.routing = RoutingRecord{makeGuid(77), 3, kRoutingValue};
    common.laterValues[0] = 33;
    common.laterValues[1] = 34;
    common.laterValues[2] = 35;
    common.laterValues[3] = 36;
    return common;
}

// Modes are stored in the old coding (0, 1, 2 for 2, 3, 0) up to version 58.
std::uint32_t storedMode(std::uint32_t version, std::uint32_t mode) {
    // From version 59 the mode is stored unchanged.
    if (version > 58) {
        return mode;
    }
    // For example, storedMode(58, 3) is 1, storedMode(58, 2) is 0 and storedMode(58, 0) is 2,
    // while storedMode(59, 3) is 3.
    return mode == 2 ? 0 : mode == 3 ? 1 : 2;
}

// At version 65, for example, the chunk holds the GUID, the info value and the count 9 but no
// flags, and the reader must leave flags at 0.
void layOutBankInfo(ChunkWriter& out, std::uint32_t version) {
    out.beginChunk(chunks::kBankInfo);
    out.writeGuid(makeGuid(1));
    if (version > 54) {
        out.writeUInt64(kInfoValue);
    }
    if (version > 64) {
        out.writeUInt32(9);
    }
    if (version > 76) {
        out.writeUInt32(2);
    }
    out.endChunk();
}

TEST(HandLaidBank, BankInfoFieldsAppearFromTheirVersions) {
    // The versions sit on both sides of each threshold (54/55, 64/65, 76/77), so an off-by-one in
    // a version check fails one of them.
    for (const std::uint32_t version : {54u, 55u, 64u, 65u, 76u, 77u, 80u}) {
        ObjectStream stream(version, [&](ChunkWriter& out) { layOutBankInfo(out, version); });
        BankModel bank;
        ASSERT_EQ(readBankInfo(bank, stream.stream()), kResultOk) << version;
        EXPECT_EQ(bank.id, makeGuid(1));
        EXPECT_EQ(bank.infoValue, version > 54 ? kInfoValue : 0u) << version;
        EXPECT_EQ(bank.primaryEventCount, version > 64 ? 9u : 0u) << version;
        EXPECT_EQ(bank.flags, version > 76 ? 2u : 0u) << version;
        // The reader stores the stream's format version in the bank model.
        EXPECT_EQ(bank.formatVersion, version);
    }
}

TEST(HandLaidBank, MasterBusRoutingModeAndLimitsFollowTheirVersions) {
    // 58 covers the old mode coding, 65/66 the limit and extra pair, and 72/73 the routing record.
    for (const std::uint32_t version : {58u, 65u, 66u, 72u, 73u}) {
        ObjectStream stream(version, [&](ChunkWriter& out) {
            out.beginList(chunks::kMasterBus);
            out.beginChunk(chunks::kMasterBusBody);
            out.writeGuid(makeGuid(3));
            if (version > 72) {
                layOutRoutingRecord(out, 1);
            }
            out.endChunk();
            out.beginChunk(chunks::kBusCommon);
            out.writeBool(true);
            // Stored bus mode 2 reads as 2 from version 59 but as 0 up to 58, where the old coding
            // 2 stands for 0.
            out.writeUInt32(2);
            layOutGuidArray(out, {makeGuid(4)});
            layOutGuidArray(out, {makeGuid(5), makeGuid(6)});
            // A size word of 8 for the two 4-byte strip values that follow.
            out.writeUInt16(8);
            out.writeUInt32(11);
            out.writeUInt32(12);
            // When this pair is absent, the reader fills limitValue with 0x7fffffff and extraValue
            // with 0.
            if (version > 65) {
                out.writeUInt32(13);
                out.writeUInt32(14);
            }
            out.endChunk();
            // The count-less properties list must still read as kResultOk.
            layOutPropertiesWithoutCount(out);
            out.endChunk();
        });
        Bus bus(ModelKind::MasterBus);
        BankModel bank;
        ASSERT_EQ(readMasterBus(bus, stream.stream(), bank), kResultOk) << version;
        EXPECT_EQ(bus.id, makeGuid(3));
        EXPECT_EQ(bus.routing.target, version > 72 ? makeGuid(77) : Guid{}) << version;
        // Without a routing record, the target stays an empty GUID and the value falls back to
        // kNoRoutingValue.
        EXPECT_EQ(bus.routing.value, version > 72 ? kRoutingValue : kNoRoutingValue) << version;
        EXPECT_EQ(bus.busMode, version <= 58 ? 0u : 2u) << version;
        EXPECT_EQ(bus.secondGuids.size(), 2u);
        EXPECT_EQ(bus.stripFirstValue, 11u);
        EXPECT_EQ(bus.stripSecondValue, 12u);
        EXPECT_EQ(bus.limitValue, version > 65 ? 13u : 0x7fffffffu) << version;
        EXPECT_EQ(bus.extraValue, version > 65 ? 14u : 0u) << version;
        // Reading a master bus sets masterBusFlag on the bank to 1 at every version tested.
        EXPECT_EQ(bank.masterBusFlag, 1u);
    }
}

TEST(HandLaidBank, SnapshotOverrideCreatesItsPropertyAndLastValueIsGated) {
    for (const std::uint32_t version : {50u, 51u}) {
        ObjectStream stream(version, [&](ChunkWriter& out) {
            out.beginList(chunks::kSnapshot);
            out.beginChunk(chunks::kSnapshotBody);
            out.writeGuid(makeGuid(3));
            out.writeUInt32(5);
            // One override record of 28 bytes: a 4-byte property id, a 16-byte GUID and two 4-byte
            // words.
            out.writePackedCount(1 << 1);
            out.writeUInt16(28);
            out.writeUInt32(7);
            out.writeGuid(makeGuid(8));
            out.writeUInt32(1);
            out.writeUInt32(2);
            out.writeBool(true);
            out.writeUInt32(6);
            if (version > 50) {
                // The final float exists from version 51; at 50 the reader sets lastValue to 100.
                out.writeFloat(3.5f);
            }
            out.endChunk();
            layOutPropertiesWithoutCount(out);
            out.endChunk();
        });
        Snapshot snapshot;
        ASSERT_EQ(readSnapshot(snapshot, stream.stream()), kResultOk) << version;
        EXPECT_EQ(snapshot.value, 5u);
        ASSERT_EQ(snapshot.overrides.size(), 1u);
        EXPECT_EQ(snapshot.overrides[0].secondValue, 2u);
        EXPECT_TRUE(snapshot.flag);
        EXPECT_EQ(snapshot.enumeratedValue, 6u);
        EXPECT_EQ(snapshot.lastValue, version > 50 ? 3.5f : 100.0f) << version;
        // The override's first word, 7, names a property, and the reader creates it in properties
        // even though the PRPS list holds none.
        EXPECT_EQ(snapshot.properties.count(7), 1u);
    }
}

TEST(HandLaidBank, PluginEffectStringsFlagAndParameterKinds) {
    // 53/54 cover the second string, 58 the old mode coding and 60/61 the flag.
    for (const std::uint32_t version : {53u, 54u, 60u, 61u}) {
        ObjectStream stream(version, [&](ChunkWriter& out) {
            out.beginList(chunks::kPluginEffect);
            out.beginChunk(chunks::kPluginEffectBody);
            out.writeGuid(makeGuid(3));
            // Stored mode 1 reads as 3 up to version 58, where the old coding 1 stands for 3, and
            // as 1 afterwards.
            out.writeUInt32(1);
            out.writeString("plug");
            if (version > 53) {
                out.writeString("two");
            }
            if (version > 60) {
                out.writeBool(true);
            }
            out.endChunk();
            out.beginChunk(chunks::kEffectParameters);
            // Four parameters, each a kind word followed by a payload of that kind: a float, a
            // signed integer, a bool, and a data block.
            out.writeUInt32(4);
            out.writeUInt32(static_cast<std::uint32_t>(ParameterValueKind::Float));
            out.writeFloat(1.5f);
            out.writeUInt32(static_cast<std::uint32_t>(ParameterValueKind::Integer));
            out.writeInt32(-3);
            out.writeUInt32(static_cast<std::uint32_t>(ParameterValueKind::Boolean));
            out.writeBool(true);
            out.writeUInt32(static_cast<std::uint32_t>(ParameterValueKind::Data));
            // The data length is a plain byte count, 2 for the bytes 9 and 8, not shifted like
            // array counts.
            out.writePackedCount(2);
            out.writeUInt8(9);
            out.writeUInt8(8);
            out.endChunk();
            layOutPropertiesWithoutCount(out);
            out.endChunk();
        });
        PluginEffect effect;
        ASSERT_EQ(readPluginEffect(effect, stream.stream()), kResultOk) << version;
        EXPECT_EQ(effect.mode, version <= 58 ? 3u : 1u) << version;
        EXPECT_EQ(effect.pluginName, "plug");
        // Without the second string, the reader leaves it empty; without the trailing bool, the
        // flag reads false.
        EXPECT_EQ(effect.secondString, version > 53 ? "two" : "") << version;
        EXPECT_EQ(effect.flag, version > 60) << version;
        ASSERT_EQ(effect.parameters.size(), 4u);
        EXPECT_EQ(effect.parameters[0].floatValue, 1.5f);
        EXPECT_EQ(effect.parameters[1].integerValue, -3);
        EXPECT_TRUE(effect.parameters[2].booleanValue);
        EXPECT_EQ(effect.parameters[3].data, (std::vector<std::uint8_t>{9, 8}));
    }
}

TEST(HandLaidBank, SCEFModeIsReadFromVersion74) {
    for (const std::uint32_t version : {73u, 74u}) {
        ObjectStream stream(version, [&](ChunkWriter& out) {
            out.beginChunk(chunks::kSCEFEffect);
            out.writeGuid(makeGuid(3));
            out.writeBool(true);
            layOutGuidArray(out, {makeGuid(4)});
            // The mode word is present from version 74; at 73 the reader leaves mode at 0.
            if (version > 73) {
                out.writeUInt32(1);
            }
            out.endChunk();
        });
        SCEFEffect effect;
        ASSERT_EQ(readSCEFEffect(effect, stream.stream()), kResultOk) << version;
        EXPECT_EQ(effect.mode, version > 73 ? 1u : 0u) << version;
        EXPECT_EQ(effect.guids, ModelVector<Guid>{makeGuid(4)});
    }
}

TEST(HandLaidBank, EventBodyAcrossVersions) {
    // 48/49 cover the change to the list form, and 47/48, 51/52, 59/60 and 77/78 cover the
    // optional fields.
    for (const std::uint32_t version : {47u, 48u, 49u, 51u, 52u, 59u, 60u, 77u, 78u}) {
        ObjectStream stream(version, [&](ChunkWriter& out) {
            // From version 49 an event is a list holding a body chunk and properties; before that
            // it is a single chunk with no properties.
            const bool asList = version >= 49;
            if (asList) {
                out.beginList(chunks::kEvent);
                out.beginChunk(chunks::kEventBody);
            } else {
                out.beginChunk(chunks::kEvent);
            }
            for (std::uint32_t number = 1; number <= 5; ++number) {
                out.writeGuid(makeGuid(number));
            }
            out.writeUInt32(10);
            out.writeUInt32(11);
            // Up to version 51 this bool is the only flag stored, and a stored true reads as
            // invertedFlag 0.
            out.writeBool(true);
            out.writeUInt32(12);
            layOutGuidArray(out, {makeGuid(9)});
            // Up to version 59 a record array sits here, with three records each having its own
            // size word. The reader has to step over it for the following fields to land
            // correctly.
            if (version <= 59) {
                out.writePackedCount(3 << 1);
                for (int record = 0; record < 3; ++record) {
                    out.writeUInt16(2);
                    out.writeUInt16(0);
                }
            }
            // One named value and one named string follow, each with its own size word; only the
            // value 4 and the text "cd" are checked.
            out.writePackedCount(1 << 1);
            out.writeUInt16(9);
            out.writeString("abc");
            out.writeUInt32(4);
            out.writePackedCount(1 << 1);
            out.writeUInt16(8);
            out.writeString("ab");
            out.writeString("cd");
            // Trailing words join after versions 47, 51 and 77; absent ones read as 0.
            if (version > 47) {
                out.writeUInt32(13);
            }
            if (version > 51) {
                out.writeUInt32(5);
            }
            if (version > 77) {
                out.writeUInt32(14);
            }
            out.endChunk();
            if (asList) {
                layOutPropertiesWithoutCount(out);
                out.endChunk();
            }
        });
        Event event;
        ASSERT_EQ(readEvent(event, stream.stream()), kResultOk) << version;
        EXPECT_EQ(event.thirdValue, 12u);
        ASSERT_EQ(event.namedValues.size(), 1u);
        EXPECT_EQ(event.namedValues[0].value, 4u);
        ASSERT_EQ(event.namedStrings.size(), 1u);
        EXPECT_EQ(event.namedStrings[0].text, "cd");
        EXPECT_EQ(event.fourthValue, version > 47 ? 13u : 0u) << version;
        EXPECT_EQ(event.invertedFlag, version > 51 ? 5u : 0u) << version;
        EXPECT_EQ(event.lastValue, version > 77 ? 14u : 0u) << version;
    }
}

TEST(HandLaidBank, TransitionFlagConditionsAndTimelineFollowTheirVersions) {
    for (const std::uint32_t version : {51u, 52u, 55u, 56u, 61u, 62u, 66u, 67u, 68u}) {
        // Each version is read once with a timeline chunk holding data and once with an empty
        // timeline chunk.
        for (const bool emptyTimeline : {false, true}) {
            ObjectStream stream(version, [&](ChunkWriter& out) {
                out.beginList(chunks::kTransition);
                out.beginChunk(chunks::kTransitionBody);
                out.writeGuid(makeGuid(1));
                out.writeGuid(makeGuid(2));
                out.writeUInt32(3);
                out.writeUInt32(4);
                // After version 66 the condition is an array with a count and a 24-byte size word.
                // Earlier, the same GUID and two words form one bare condition, so the reader
                // gives one condition at every version.
                if (version > 66) {
                    out.writePackedCount(1 << 1);
                    out.writeUInt16(24);
                }
                out.writeGuid(makeGuid(5));
                out.writeUInt32(6);
                out.writeUInt32(7);
                // transitionKind 2 is followed by its value 8, the float 2.5 and lastValue 9.
                out.writeUInt32(2);
                out.writeUInt32(8);
                out.writeFloat(2.5f);
                out.writeUInt32(9);
                // The flag is stored after version 55. When it is absent, the reader sets it true
                // below 52 and false from 52 to 55.
                if (version > 55) {
                    out.writeBool(true);
                }
                out.endChunk();
                out.beginChunk(chunks::kTransitionTimeline);
                if (!emptyTimeline) {
                    out.writeUInt32(10);
                    out.writePackedCount(0);
                    out.writePackedCount(0);
                    out.writePackedCount(0);
                    // From version 62 the timeline adds Y, Z, two empty arrays and a GUID.
                    if (version >= 62) {
                        out.writeUInt32(4);
                        // Z is stored as 9, above X - Y = 10 - 4 = 6, so the expected 6 shows the
                        // reader capping it.
                        out.writeUInt32(9);
                        out.writePackedCount(0);
                        out.writePackedCount(0);
                        out.writeGuid(makeGuid(11));
                    }
                }
                out.endChunk();
                out.endChunk();
            });
            Transition transition;
            const Result result = readTransition(transition, stream.stream());
            // An empty timeline chunk is accepted only from version 68; up to 67 the read runs
            // past the chunk and returns kResultPastReadLimit.
            if (emptyTimeline && version <= 67) {
                EXPECT_EQ(result, soundkit::kResultPastReadLimit) << version;
                continue;
            }
            ASSERT_EQ(result, kResultOk) << version << " empty timeline " << emptyTimeline;
            EXPECT_EQ(transition.conditions.size(), 1u);
            EXPECT_EQ(transition.transitionKind, 2u);
            EXPECT_EQ(transition.lastValue, 9u);
            EXPECT_EQ(transition.flag, version > 55 || version < 52) << version;
            if (emptyTimeline) {
                // With no timeline data, X stays 0.
                EXPECT_EQ(transition.timeline.x, 0u);
                continue;
            }
            // Z is lowered to X - Y.
            EXPECT_EQ(transition.timeline.y, version >= 62 ? 4u : 10u) << version;
            // Before version 62, Y is not stored and takes X's value, 10, while Z stays 0 and the
            // GUID stays empty.
            EXPECT_EQ(transition.timeline.z, version >= 62 ? 6u : 0u) << version;
            EXPECT_EQ(transition.timeline.guid, version >= 62 ? makeGuid(11) : Guid{}) << version;
        }
    }
}

TEST(HandLaidBank, ParameterBodyInFileOrder) {
    // A single version, 80, with the fields written in the order the reader consumes them: GUID,
    // bool, word, name, three floats, two words, bool, GUID array.
    ObjectStream stream(80, [&](ChunkWriter& out) {
        out.beginList(chunks::kParameter);
        out.beginChunk(chunks::kParameterBody);
        out.writeGuid(makeGuid(1));
        out.writeBool(true);
        out.writeUInt32(6);
        out.writeString("p");
        out.writeFloat(-1);
        out.writeFloat(1);
        out.writeFloat(0.5f);
        // The 3 that follows is the one checked as secondValue, and the bool after it as
        // secondFlag.
        out.writeUInt32(2);
        out.writeUInt32(3);
        out.writeBool(true);
        layOutGuidArray(out, {makeGuid(2), makeGuid(3)});
        out.endChunk();
        layOutPropertiesWithoutCount(out);
        out.endChunk();
    });
    Parameter parameter;
    ASSERT_EQ(readParameter(parameter, stream.stream()), kResultOk);
    EXPECT_EQ(parameter.name, "p");
    EXPECT_EQ(parameter.minimum, -1.0f);
    EXPECT_EQ(parameter.defaultValue, 0.5f);
    EXPECT_EQ(parameter.secondValue, 3u);
    EXPECT_EQ(parameter.guids.size(), 2u);
    EXPECT_TRUE(parameter.secondFlag);
}

TEST(HandLaidBank, SPITInstrumentAndInstrumentCommonFollowTheirVersions) {
    // The versions bracket each threshold: 52/53, 56/57, 58/59 for the mode coding, 70/71, 71/72
    // and 79/80.
    for (const std::uint32_t version : {52u, 53u, 56u, 57u, 58u, 70u, 71u, 72u, 79u, 80u}) {
        ObjectStream stream(version, [&](ChunkWriter& out) {
            out.beginList(chunks::kSPITInstrument);
            out.beginChunk(chunks::kSPITInstrumentBody);
            out.writeGuid(makeGuid(1));
            out.writeUInt32(2);
            out.writeUInt32(3);
            out.writeFloat(0.25f);
            out.writeFloat(0.5f);
            out.writeUInt32(4);
            out.writeUInt32(5);
            if (version > 56) {
                out.writeUInt32(6);
            }
            out.endChunk();
            out.beginChunk(chunks::kPlaylist);
            // The playlist holds two words, then one 20-byte entry made of a GUID and one word (16
            // + 4).
            out.writeUInt32(3);
            out.writeUInt32(2);
            out.writePackedCount(1 << 1);
            out.writeUInt16(20);
            out.writeGuid(makeGuid(2));
            out.writeUInt32(7);
            out.endChunk();
            // Routing mode stored as 1: read as 3 up to version 58 and as 1 afterwards.
            layOutInstrumentCommon(out, version, 1, layOutPropertiesWithoutCount);
            out.endChunk();
        });
        SPITInstrument instrument;
        ASSERT_EQ(readSPITInstrument(instrument, stream.stream()), kResultOk) << version;
        EXPECT_EQ(instrument.lastValue, version > 56 ? 6u : 0u) << version;
        EXPECT_EQ(instrument.firstPair[1], 0.5f);
        ASSERT_EQ(instrument.playlist.entries.size(), 1u);
        EXPECT_EQ(instrument.playlist.entries[0].value, 7u);
        const InstrumentCommon& common = instrument.common;
        EXPECT_EQ(common.values[2], 23u);
        EXPECT_EQ(common.fourthValue, 24u);
        EXPECT_EQ(common.volume, 25.f);
        EXPECT_EQ(common.sixthValue, 27u);
        EXPECT_EQ(common.kindValue, 28u);
        EXPECT_EQ(common.scale, 30.f);
        EXPECT_EQ(common.limitValue, 32u);
        EXPECT_EQ(common.routing.mode, version <= 58 ? 3u : 1u) << version;
        EXPECT_EQ(common.laterValues[0], version > 52 ? 33u : 0u) << version;
        EXPECT_EQ(common.laterValues[1], version > 70 ? 34u : 0u) << version;
        EXPECT_EQ(common.laterValues[2], version > 71 ? 35u : 0u) << version;
        EXPECT_EQ(common.laterValues[3], version > 79 ? 36u : 0u) << version;
    }
}

TEST(HandLaidBank, OldVCAGetsPropertyZeroAndListVCAReadsItsProperties) {
    for (const std::uint32_t version : {68u, 69u}) {
        ObjectStream stream(version, [&](ChunkWriter& out) {
            // From version 69 a VCA is a list holding a body chunk and properties.
            const bool asList = version >= 69;
            if (asList) {
                out.beginList(chunks::kVCA);
                out.beginChunk(chunks::kVCABody);
            } else {
                out.beginChunk(chunks::kVCA);
            }
            out.writeGuid(makeGuid(1));
            layOutGuidArray(out, {makeGuid(2)});
            // A size word of 8 for the two strip values.
            out.writeUInt16(8);
            out.writeUInt32(3);
            out.writeUInt32(4);
            out.endChunk();
            if (asList) {
                layOutPropertiesWithoutCount(out);
                out.endChunk();
            }
        });
        VCA vca;
        ASSERT_EQ(readVCA(vca, stream.stream()), kResultOk) << version;
        EXPECT_EQ(vca.stripSecondValue, 4u);
        // Up to version 68 the chunk-only VCA gets one property added by the reader, while the
        // list form reads its count-less PRPS as having none.
        EXPECT_EQ(vca.properties.size(), version < 69 ? 1u : 0u) << version;
    }
}

TEST(HandLaidBank, OldPanEffectIsConvertedAndLoudnessMeterFlagIsSet) {
    constexpr std::uint32_t kPanType = 27;
    constexpr std::uint32_t kLoudnessMeterType = 30;
    // A property id that the conversion of the old pan effect must drop.
    constexpr std::uint32_t kPropertyRemovedByConversion = 1000;
    for (const std::uint32_t version : {58u, 60u, 61u}) {
        // Only version 58 stores the pan type; versions 60 and 61 store the loudness meter type.
        const bool oldPan = version == 58;
        ObjectStream stream(version, [&](ChunkWriter& out) {
            out.beginList(chunks::kBuiltinEffect);
            out.beginChunk(chunks::kBuiltinEffectBody);
            out.writeGuid(makeGuid(1));
            // Mode word 0: in the old coding of version 58 it reads as 2, which the pan branch
            // checks.
            out.writeUInt32(0);
            out.writeUInt32(oldPan ? kPanType : kLoudnessMeterType);
            // The trailing bool is stored after version 60 and written false, yet the loudness
            // meter must come back with its flag set at 60 and 61.
            if (version > 60) {
                out.writeBool(false);
            }
            out.endChunk();
            out.beginChunk(chunks::kEffectParameters);
            // The old pan carries 20 parameters, a float followed by integers 1 to 19; the meter
            // carries only the float.
            const std::uint32_t count = oldPan ? 20 : 1;
            out.writeUInt32(count);
            out.writeUInt32(static_cast<std::uint32_t>(ParameterValueKind::Float));
            // -1.5 is the pan's first parameter, and after conversion it must be the integer -1.
            out.writeFloat(-1.5f);
            for (std::uint32_t index = 1; index < count; ++index) {
                out.writeUInt32(static_cast<std::uint32_t>(ParameterValueKind::Integer));
                out.writeUInt32(index);
            }
            out.endChunk();
            // A counted PRPS with one PROP chunk: an id word, two 16-bit words, a GUID and two
            // empty arrays.
            out.beginList(chunks::kProperties);
            out.writeListCount(1);
            out.beginChunk(chunks::kProperty);
            out.writeUInt32(kPropertyRemovedByConversion);
            out.writeUInt16(1);
            // secondWord 2 survives for the loudness meter and is checked there.
            out.writeUInt16(2);
            out.writeGuid(makeGuid(3));
            out.writePackedCount(0);
            out.writePackedCount(0);
            out.endChunk();
            out.endChunk();
            out.endChunk();
        });
        BuiltinEffect effect;
        ASSERT_EQ(readBuiltinEffect(effect, stream.stream()), kResultOk) << version;
        if (oldPan) {
            // The converted pan has mode 2, and the dropped property is gone.
            EXPECT_EQ(effect.mode, 2u);
            EXPECT_EQ(effect.parameters[0].kind, ParameterValueKind::Integer);
            EXPECT_EQ(effect.parameters[0].integerValue, -1);
            EXPECT_EQ(effect.properties.count(kPropertyRemovedByConversion), 0u);
        } else {
            EXPECT_TRUE(effect.flag) << version;
            EXPECT_EQ(effect.properties.at(kPropertyRemovedByConversion).secondWord, 2u);
        }
    }
}

TEST(HandLaidBank, TimelineCurveModulatorAndControllerInFileOrder) {
    ObjectStream stream(80, [&](ChunkWriter& out) {
        out.beginList(chunks::kTimeline);
        out.beginChunk(chunks::kTimelineBody);
        out.writeGuid(makeGuid(1));
        out.writeGuid(makeGuid(2));
        // A count of 1 with the low bit set gives the uniform form, so a single size word of 24
        // covers every record.
        out.writePackedCount(1 << 1 | 1);
        out.writeUInt16(24);
        out.writeGuid(makeGuid(3));
        out.writeUInt32(1);
        out.writeUInt32(2);
        // The second array is empty.
        out.writePackedCount(0);
        // Uniform records: one size word for both values.
        out.writePackedCount(2 << 1 | 1);
        // Four bytes per value; 5 and 6 follow with no further size words.
        out.writeUInt16(4);
        out.writeUInt32(5);
        out.writeUInt32(6);
        // Named items: one 23-byte record holding a GUID, a word and the name "x".
        out.writePackedCount(1 << 1);
        out.writeUInt16(23);
        out.writeGuid(makeGuid(4));
        out.writeUInt32(7);
        out.writeString("x");
        // Span items: one 32-byte record, a GUID and four words 10 to 13 (16 + 4 × 4).
        out.writePackedCount(1 << 1);
        out.writeUInt16(32);
        out.writeGuid(makeGuid(5));
        for (std::uint32_t value = 10; value < 14; ++value) {
            out.writeUInt32(value);
        }
        out.endChunk();
        // An empty transition list and the control GUIDs chunk close the timeline list.
        out.beginList(chunks::kTransitionList);
        out.endChunk();
        out.beginChunk(chunks::kControlGuids);
        layOutGuidArray(out, {makeGuid(9)});
        out.endChunk();
        out.endChunk();

        // Curve, modulator and controller follow in the same stream, so each reader must stop
        // exactly at the end of its own chunk for the next one to start correctly.
        out.beginChunk(chunks::kCurve);
        out.writeGuid(makeGuid(1));
        out.writeGuid(makeGuid(2));
        // One 16-byte point: two words, a float and a word.
        out.writePackedCount(1 << 1);
        out.writeUInt16(16);
        out.writeUInt32(1);
        out.writeUInt32(2);
        out.writeFloat(0.5f);
        out.writeUInt32(1);
        out.endChunk();

        out.beginChunk(chunks::kModulator);
        out.writeGuid(makeGuid(1));
        out.writeGuid(makeGuid(2));
        out.writeUInt32(3);
        out.writeUInt32(2);
        // A size word of 32 for four words 20 to 23, then the target GUID.
        out.writeUInt16(32);
        for (std::uint32_t value = 20; value < 24; ++value) {
            out.writeUInt32(value);
        }
        out.writeGuid(makeGuid(6));
        out.endChunk();

        // Four GUIDs and a word; the fourth GUID and the value 5 are checked.
        out.beginChunk(chunks::kController);
        for (std::uint32_t number = 1; number <= 4; ++number) {
            out.writeGuid(makeGuid(number));
        }
        out.writeUInt32(5);
        out.endChunk();
    });
    Timeline timeline;
    ASSERT_EQ(readTimeline(timeline, stream.stream()), kResultOk);
    ASSERT_EQ(timeline.firstItems.size(), 1u);
    EXPECT_EQ(timeline.firstItems[0].second, 2u);
    EXPECT_EQ(timeline.values, (ModelVector<std::uint32_t>{5, 6}));
    ASSERT_EQ(timeline.namedItems.size(), 1u);
    EXPECT_EQ(timeline.namedItems[0].name, "x");
    ASSERT_EQ(timeline.spanItems.size(), 1u);
    EXPECT_EQ(timeline.spanItems[0].values[3], 13u);
    EXPECT_EQ(timeline.controlGuids, ModelVector<Guid>{makeGuid(9)});

    Curve curve;
    ASSERT_EQ(readCurve(curve, stream.stream()), kResultOk);
    ASSERT_EQ(curve.points.size(), 1u);
    EXPECT_EQ(curve.points[0].derivedValue, 2.0f);

    std::shared_ptr<Modulator> modulator;
    // The modulator reader allocates the object itself and returns it through the shared pointer.
    ASSERT_EQ(readModulator(stream.stream(), modulator), kResultOk);
    ASSERT_TRUE(modulator);
    EXPECT_EQ(modulator->values[3], 23u);
    EXPECT_EQ(modulator->target, makeGuid(6));

    Controller controller;
    ASSERT_EQ(readController(controller, stream.stream()), kResultOk);
    EXPECT_EQ(controller.value, 5u);
    EXPECT_EQ(controller.fourthGuid, makeGuid(4));
}

TEST(HandLaidBank, LoadingModeMovesFromInstrumentToWaveformAfterVersion69) {
    for (const std::uint32_t version : {69u, 70u}) {
        ObjectStream stream(version, [&](ChunkWriter& out) {
            out.beginList(chunks::kWaveformInstrument);
            out.beginChunk(chunks::kWaveformInstrumentBody);
            out.writeGuid(makeGuid(1));
            // Up to version 69 the instrument body stores the loading mode 1; from 70 it moves
            // into the waveform chunk.
            if (version <= 69) {
                out.writeUInt32(1);
            }
            out.writeGuid(makeGuid(2));
            out.endChunk();
            layOutInstrumentCommon(out, version, 2, layOutPropertiesWithoutCount);
            out.endChunk();

            out.beginChunk(chunks::kWaveform);
            out.writeGuid(makeGuid(2));
            // The waveform's size word grows from 8 to 12 when the loading mode joins its two
            // index words.
            out.writeUInt16(version > 69 ? 12 : 8);
            out.writeUInt32(0);
            out.writeUInt32(4);
            if (version > 69) {
                out.writeUInt32(2);
            }
            out.endChunk();

            out.beginList(chunks::kEventInstrument);
            out.beginChunk(chunks::kEventInstrumentBody);
            out.writeGuid(makeGuid(5));
            out.writeGuid(makeGuid(6));
            out.writeFloat(7);
            // References: one 24-byte record of a word, a GUID and a float (4 + 16 + 4).
            out.writePackedCount(1 << 1);
            out.writeUInt16(24);
            // The reader takes the 12 as a property id: properties must contain 12.
            out.writeUInt32(12);
            out.writeGuid(makeGuid(7));
            out.writeFloat(8);
            out.endChunk();
            layOutInstrumentCommon(out, version, 2, layOutPropertiesWithoutCount);
            out.endChunk();

            out.beginList(chunks::kProgrammerInstrument);
            out.beginChunk(chunks::kProgrammerInstrumentBody);
            out.writeGuid(makeGuid(8));
            out.writeString("prog");
            out.endChunk();
            layOutInstrumentCommon(out, version, 2, layOutPropertiesWithoutCount);
            out.endChunk();
        });
        WaveformInstrument waveformInstrument;
        ASSERT_EQ(readWaveformInstrument(waveformInstrument, stream.stream()), kResultOk) << version;
        // Where the loading mode is not stored, each object reports kLoadingModeNone.
        EXPECT_EQ(waveformInstrument.loadingMode, version <= 69 ? 1u : kLoadingModeNone) << version;
        EXPECT_EQ(waveformInstrument.waveform, makeGuid(2));

        Waveform waveform;
        ASSERT_EQ(readWaveform(waveform, stream.stream()), kResultOk) << version;
        EXPECT_EQ(waveform.subSoundIndex, 4u);
        EXPECT_EQ(waveform.loadingMode, version > 69 ? 2u : kLoadingModeNone) << version;

        EventInstrument eventInstrument;
        ASSERT_EQ(readEventInstrument(eventInstrument, stream.stream()), kResultOk) << version;
        EXPECT_EQ(eventInstrument.value, 7.f);
        ASSERT_EQ(eventInstrument.references.size(), 1u);
        EXPECT_EQ(eventInstrument.references[0].value, 8.f);
        EXPECT_EQ(eventInstrument.properties.count(12), 1u);

        ProgrammerInstrument programmerInstrument;
        ASSERT_EQ(readProgrammerInstrument(programmerInstrument, stream.stream()), kResultOk) << version;
        EXPECT_EQ(programmerInstrument.text, "prog");
        // All three instrument kinds share the INST layout; 33 is present because both versions
        // tested are above 52.
        EXPECT_EQ(programmerInstrument.common.laterValues[0], 33u);
    }
}

// Paths "a" (GUID 1) and "ab" (GUID 2): the root's one child "A" ends "a" through its terminator
// child and continues to "B" for "ab".
TEST(HandLaidBank, StringTableOfEitherLayoutFindsPathsBothWays) {
    constexpr std::uint32_t kNone = PathTable::kNoIndex;
    // Run once for each link layout: full 32-bit words or packed 24-bit values.
    for (const std::uint32_t layout : {kStringTableLayoutWords, kStringTableLayoutPacked}) {
        ObjectStream stream(80, [&](ChunkWriter& out) {
            out.beginChunk(chunks::kStringTableData);
            out.writeUInt32(layout);
            out.writePackedCount(4 << 1);
            // Four 8-byte nodes of two words each; the top byte holds a character or count above a
            // 24-bit field.
            const auto node = [&](std::uint32_t keyAndText, std::uint32_t childrenOrGuid) {
                out.writeUInt16(8);
                out.writeUInt32(keyAndText);
                out.writeUInt32(childrenOrGuid);
            };
            node(kNone, 1u << 24 | 1);
            node(std::uint32_t{'a'} << 24 | 0, 2u << 24 | 2);
            node(kNone, 0);
            node(std::uint32_t{'b'} << 24 | 2, 1);
            // Path GUIDs 1 and 2 in the per-element size form.
            layOutGuidArray(out, {makeGuid(1), makeGuid(2)});
            // The text block is four bytes, 'A', NUL, 'B', NUL, given with a plain unshifted
            // count.
            out.writePackedCount(4);
            for (const char character : {'A', '\0', 'B', '\0'}) {
                out.writeUInt8(static_cast<std::uint8_t>(character));
            }
            // Layout 0 words carry a high byte that the reader must cut off.
            const auto links = [&](const std::vector<std::uint32_t>& values) {
                out.writePackedCount(static_cast<std::uint32_t>(values.size()));
                for (const std::uint32_t value : values) {
                    if (layout == kStringTableLayoutPacked) {
                        out.writeUInt24(value);
                    } else {
                        out.writeUInt32(value | 0xAB000000u);
                    }
                }
            };
            links({2, 3});
            links({kNone, 0, 1, 1});
            out.endChunk();

            // Block chunk: a kind word, value 5, one 64-bit entry 7 and one 24-bit entry 9, each
            // array with a plain count.
            out.beginChunk(chunks::kStringTableBlock);
            out.writeUInt32(kStringTableBlockKind);
            out.writeUInt32(5);
            out.writePackedCount(1);
            out.writeUInt64(7);
            out.writePackedCount(1);
            out.writeUInt24(9);
            out.endChunk();
        });
        std::unique_ptr<PathTable> table;
        ASSERT_EQ(readStringTableData(&table, &stream.stream()), kResultOk) << layout;
        Guid guid;
        // "a" matches the stored "A", and "AB" reaches GUID 2, while getPathForGUID returns the
        // stored text "AB".
        ASSERT_EQ(lookupPathInStringTable(*table, "a", &guid), kResultOk);
        EXPECT_EQ(guid, makeGuid(1));
        ASSERT_EQ(lookupPathInStringTable(*table, "AB", &guid), kResultOk);
        EXPECT_EQ(guid, makeGuid(2));
        // "abc" has no third node, and the empty path names no entry; both give kResultNotFound.
        EXPECT_EQ(lookupPathInStringTable(*table, "abc", &guid), soundkit::kResultNotFound);
        EXPECT_EQ(lookupPathInStringTable(*table, "", &guid), soundkit::kResultNotFound);

        char buffer[8];
        std::size_t needed = 0;
        ASSERT_EQ(getPathForGUID(*table, makeGuid(2), buffer, sizeof buffer, &needed), kResultOk);
        EXPECT_STREQ(buffer, "AB");
        // needed counts the terminator: "AB" plus NUL is 3.
        EXPECT_EQ(needed, 3u);
        // A 2-byte buffer holds "A" and its terminator and reports kResultTruncated.
        EXPECT_EQ(getPathForGUID(*table, makeGuid(2), buffer, 2, &needed), soundkit::kResultTruncated);
        EXPECT_STREQ(buffer, "A");

        std::unique_ptr<StringTableBlock> block;
        // The block is read from the same stream, directly after the data chunk.
        ASSERT_EQ(readStringTableBlock(&block, &stream.stream()), kResultOk);
        EXPECT_EQ(block->value, 5u);
        EXPECT_EQ(block->firstArray, std::vector<std::uint64_t>{7});
        EXPECT_EQ(block->secondArray, std::vector<std::uint32_t>{9});
    }
}

// One object kind: what the writer is given and the bytes it must produce at a version.
struct WriterCase {
    // Label printed when the two byte sequences differ.
    const char* kind;
    // Hands the filled model to the matching BankWriter call.
    std::function<void(BankWriter&)> write;
    // Lays out by hand the bytes expected at the given version.
    std::function<void(ChunkWriter&, std::uint32_t version)> layOut;
};

// Runs the hand layout on a fresh ChunkWriter and returns its bytes.
std::vector<std::uint8_t> laidOutBytes(const WriterCase& writerCase, std::uint32_t version) {
    ChunkWriter out;
    writerCase.layOut(out, version);
    return out.bytes();
}

std::vector<std::uint8_t> writtenBytes(const WriterCase& writerCase, std::uint32_t version) {
    bankwriter::BankWriterOptions options;
    options.formatVersion = version;
    // With uniformArrays false, the writer uses the per-element size form that layOutGuidArray and
    // the other layouts here produce.
    options.uniformArrays = false;
    BankWriter writer(options);
    writerCase.write(writer);
    return writer.out().bytes();
}

TEST(HandLaidBank, WriterPutsOutTheLaidOutBytesAtEveryVersion) {
    BankModel bank;
    bank.id = makeGuid(1);
    bank.infoValue = kInfoValue;
    bank.primaryEventCount = 9;
    bank.flags = 2;

    Bus bus(ModelKind::MasterBus);
    bus.id = makeGuid(3);
    // Mode 3 in the current coding; the layout expects storedMode(version, 3).
    bus.routing = RoutingRecord{makeGuid(77), 3, kRoutingValue};
    bus.busFlag = true;
    // busMode 2 is stored as 0 up to version 58.
    bus.busMode = 2;
    bus.firstGuids = {makeGuid(4)};
    bus.secondGuids = {makeGuid(5), makeGuid(6)};
    bus.stripFirstValue = 11;
    bus.stripSecondValue = 12;
    bus.limitValue = 13;
    bus.extraValue = 14;

    Event event;
    event.id = makeGuid(1);
    event.secondGuid = makeGuid(2);
    event.thirdGuid = makeGuid(3);
    event.fourthGuid = makeGuid(4);
    event.fifthGuid = makeGuid(5);
    event.firstValue = 10;
    event.secondValue = 11;
    // invertedFlag 0 must become true in the old bool and 0 in the later word.
    event.invertedFlag = 0;
    event.thirdValue = 12;
    event.guids = {makeGuid(9)};
    event.namedValues = {NamedValue{"abc", 4}};
    event.namedStrings = {NamedString{"ab", "cd"}};
    event.fourthValue = 13;
    event.lastValue = 14;

    Transition transition;
    transition.firstGuid = makeGuid(1);
    transition.secondGuid = makeGuid(2);
    transition.firstValue = 3;
    transition.secondValue = 4;
    // The single condition is GUID 5 with words 6 and 7, written bare up to version 66.
    transition.conditions = {GuidItem{makeGuid(5), 6, 7}};
    transition.transitionKind = 2;
    transition.kindValue = 8;
    transition.value = 2.5f;
    transition.lastValue = 9;
    transition.flag = true;
    transition.timeline.x = 10;
    transition.timeline.y = 4;
    // Z already equals X - Y, 10 - 4, so the writer stores 6 where the reader test stored 9.
    transition.timeline.z = 6;
    transition.timeline.guid = makeGuid(11);

    SPITInstrument spit;
    spit.id = makeGuid(1);
    spit.firstValue = 2;
    spit.secondValue = 3;
    spit.firstPair[0] = 0.25f;
    spit.firstPair[1] = 0.5f;
    spit.secondPair[0] = 4;
    spit.secondPair[1] = 5;
    spit.lastValue = 6;
    // One playlist entry, GUID 2 with value 7, written as a 20-byte record.
    spit.playlist.entries = {PlaylistEntry{makeGuid(2), 7}};
    spit.common = filledInstrumentCommon();

    Snapshot snapshot;
    snapshot.id = makeGuid(3);
    snapshot.value = 5;
    snapshot.overrides = {PropertyOverride{7, makeGuid(8), 1, 2}};
    snapshot.flag = true;
    snapshot.enumeratedValue = 6;
    snapshot.lastValue = 3.5f;

    PluginEffect plugin;
    plugin.id = makeGuid(3);
    // Mode 3 is stored as 1 up to version 58.
    plugin.mode = 3;
    plugin.pluginName = "plug";
    plugin.secondString = "two";
    plugin.flag = true;

    SCEFEffect scef;
    scef.id = makeGuid(3);
    scef.flag = true;
    scef.guids = {makeGuid(4)};
    // Written only after version 73.
    scef.mode = 1;

    VCA vca;
    vca.id = makeGuid(1);
    vca.guids = {makeGuid(2)};
    vca.stripFirstValue = 3;
    vca.stripSecondValue = 4;

    WaveformInstrument waveformInstrument;
    waveformInstrument.id = makeGuid(1);
    // The instrument's 1 is written up to version 69 and the waveform's 2 after it.
    waveformInstrument.loadingMode = 1;
    waveformInstrument.waveform = makeGuid(2);
    waveformInstrument.common = filledInstrumentCommon();

    Waveform waveform;
    waveform.id = makeGuid(2);
    waveform.soundDataIndex = 0;
    waveform.subSoundIndex = 4;
    waveform.loadingMode = 2;

    // The layouts repeat the reader tests' bytes with the writer's choices: counted empty PRPS
    // lists, modes run through storedMode, and no parameters.
    const WriterCase cases[] = {
        {"bank information", [&](BankWriter& writer) { writer.writeBankInfo(bank); }, layOutBankInfo},
        {"master bus", [&](BankWriter& writer) { writer.writeBus(bus); },
         [](ChunkWriter& out, std::uint32_t version) {
             out.beginList(chunks::kMasterBus);
             out.beginChunk(chunks::kMasterBusBody);
             out.writeGuid(makeGuid(3));
             if (version > 72) {
                 layOutRoutingRecord(out, storedMode(version, 3));
             }
             out.endChunk();
             out.beginChunk(chunks::kBusCommon);
             out.writeBool(true);
             // Bus mode 2 is stored as 0 up to version 58.
             out.writeUInt32(storedMode(version, 2));
             layOutGuidArray(out, {makeGuid(4)});
             layOutGuidArray(out, {makeGuid(5), makeGuid(6)});
             out.writeUInt16(8);
             out.writeUInt32(11);
             out.writeUInt32(12);
             if (version > 65) {
                 out.writeUInt32(13);
                 out.writeUInt32(14);
             }
             out.endChunk();
             // These writer cases emit a counted empty PRPS rather than the count-less form.
             layOutEmptyProperties(out);
             out.endChunk();
         }},
        {"event", [&](BankWriter& writer) { writer.writeEvent(event); },
         [](ChunkWriter& out, std::uint32_t version) {
             const bool asList = version >= 49;
             if (asList) {
                 out.beginList(chunks::kEvent);
                 out.beginChunk(chunks::kEventBody);
             } else {
                 out.beginChunk(chunks::kEvent);
             }
             for (std::uint32_t number = 1; number <= 5; ++number) {
                 out.writeGuid(makeGuid(number));
             }
             out.writeUInt32(10);
             out.writeUInt32(11);
             // Inverted-flag field 0: the old bool holds true.
             out.writeBool(true);
             out.writeUInt32(12);
             layOutGuidArray(out, {makeGuid(9)});
             if (version <= 59) {
                 // The record array before version 60 comes out empty from the writer: count 0.
                 out.writePackedCount(0);
             }
             out.writePackedCount(1 << 1);
             out.writeUInt16(9);
             out.writeString("abc");
             out.writeUInt32(4);
             out.writePackedCount(1 << 1);
             out.writeUInt16(8);
             out.writeString("ab");
             out.writeString("cd");
             if (version > 47) {
                 out.writeUInt32(13);
             }
             if (version > 51) {
                 // invertedFlag 0 is written as the later word.
                 out.writeUInt32(0);
             }
             if (version > 77) {
                 out.writeUInt32(14);
             }
             out.endChunk();
             if (asList) {
                 layOutEmptyProperties(out);
                 out.endChunk();
             }
         }},
        {"transition", [&](BankWriter& writer) { writer.writeTransition(transition); },
         [](ChunkWriter& out, std::uint32_t version) {
             out.beginList(chunks::kTransition);
             out.beginChunk(chunks::kTransitionBody);
             out.writeGuid(makeGuid(1));
             out.writeGuid(makeGuid(2));
             out.writeUInt32(3);
             out.writeUInt32(4);
             if (version > 66) {
                 out.writePackedCount(1 << 1);
                 out.writeUInt16(24);
             }
             out.writeGuid(makeGuid(5));
             out.writeUInt32(6);
             out.writeUInt32(7);
             out.writeUInt32(2);
             out.writeUInt32(8);
             out.writeFloat(2.5f);
             out.writeUInt32(9);
             if (version > 55) {
                 out.writeBool(true);
             }
             out.endChunk();
             out.beginChunk(chunks::kTransitionTimeline);
             out.writeUInt32(10);
             out.writePackedCount(0);
             out.writePackedCount(0);
             out.writePackedCount(0);
             if (version >= 62) {
                 out.writeUInt32(4);
                 // The writer stores Z as given, 6.
                 out.writeUInt32(6);
                 out.writePackedCount(0);
                 out.writePackedCount(0);
                 out.writeGuid(makeGuid(11));
             }
             out.endChunk();
             out.endChunk();
         }},
        {"SPIT instrument", [&](BankWriter& writer) { writer.writeSPITInstrument(spit); },
         [](ChunkWriter& out, std::uint32_t version) {
             out.beginList(chunks::kSPITInstrument);
             out.beginChunk(chunks::kSPITInstrumentBody);
             out.writeGuid(makeGuid(1));
             out.writeUInt32(2);
             out.writeUInt32(3);
             out.writeFloat(0.25f);
             out.writeFloat(0.5f);
             out.writeUInt32(4);
             out.writeUInt32(5);
             if (version > 56) {
                 out.writeUInt32(6);
             }
             out.endChunk();
             out.beginChunk(chunks::kPlaylist);
             out.writeUInt32(3);
             out.writeUInt32(2);
             out.writePackedCount(1 << 1);
             out.writeUInt16(20);
             out.writeGuid(makeGuid(2));
             out.writeUInt32(7);
             out.endChunk();
             // The writer converts the routing mode 3 for old versions.
             layOutInstrumentCommon(out, version, storedMode(version, 3), layOutEmptyProperties);
             out.endChunk();
         }},
        {"snapshot", [&](BankWriter& writer) { writer.writeSnapshot(snapshot); },
         [](ChunkWriter& out, std::uint32_t version) {
             out.beginList(chunks::kSnapshot);
             out.beginChunk(chunks::kSnapshotBody);
             out.writeGuid(makeGuid(3));
             out.writeUInt32(5);
             out.writePackedCount(1 << 1);
             out.writeUInt16(28);
             out.writeUInt32(7);
             out.writeGuid(makeGuid(8));
             out.writeUInt32(1);
             out.writeUInt32(2);
             out.writeBool(true);
             out.writeUInt32(6);
             if (version > 50) {
                 out.writeFloat(3.5f);
             }
             out.endChunk();
             layOutEmptyProperties(out);
             out.endChunk();
         }},
        {"plugin effect", [&](BankWriter& writer) { writer.writePluginEffect(plugin); },
         [](ChunkWriter& out, std::uint32_t version) {
             out.beginList(chunks::kPluginEffect);
             out.beginChunk(chunks::kPluginEffectBody);
             out.writeGuid(makeGuid(3));
             out.writeUInt32(storedMode(version, 3));
             out.writeString("plug");
             if (version > 53) {
                 out.writeString("two");
             }
             if (version > 60) {
                 out.writeBool(true);
             }
             out.endChunk();
             out.beginChunk(chunks::kEffectParameters);
             // No parameters: count 0.
             out.writeUInt32(0);
             out.endChunk();
             layOutEmptyProperties(out);
             out.endChunk();
         }},
        {"SCEF effect", [&](BankWriter& writer) { writer.writeSCEFEffect(scef); },
         [](ChunkWriter& out, std::uint32_t version) {
             out.beginChunk(chunks::kSCEFEffect);
             out.writeGuid(makeGuid(3));
             out.writeBool(true);
             layOutGuidArray(out, {makeGuid(4)});
             if (version > 73) {
                 out.writeUInt32(1);
             }
             out.endChunk();
         }},
        {"VCA", [&](BankWriter& writer) { writer.writeVCA(vca); },
         [](ChunkWriter& out, std::uint32_t version) {
             const bool asList = version >= 69;
             if (asList) {
                 out.beginList(chunks::kVCA);
                 out.beginChunk(chunks::kVCABody);
             } else {
                 out.beginChunk(chunks::kVCA);
             }
             out.writeGuid(makeGuid(1));
             layOutGuidArray(out, {makeGuid(2)});
             out.writeUInt16(8);
             out.writeUInt32(3);
             out.writeUInt32(4);
             out.endChunk();
             if (asList) {
                 layOutEmptyProperties(out);
                 out.endChunk();
             }
         }},
        {"waveform instrument", [&](BankWriter& writer) { writer.writeWaveformInstrument(waveformInstrument); },
         [](ChunkWriter& out, std::uint32_t version) {
             out.beginList(chunks::kWaveformInstrument);
             out.beginChunk(chunks::kWaveformInstrumentBody);
             out.writeGuid(makeGuid(1));
             if (version <= 69) {
                 out.writeUInt32(1);
             }
             out.writeGuid(makeGuid(2));
             out.endChunk();
             layOutInstrumentCommon(out, version, storedMode(version, 3), layOutEmptyProperties);
             out.endChunk();
         }},
        {"waveform", [&](BankWriter& writer) { writer.writeWaveform(waveform); },
         [](ChunkWriter& out, std::uint32_t version) {
             out.beginChunk(chunks::kWaveform);
             out.writeGuid(makeGuid(2));
             out.writeUInt16(version > 69 ? 12 : 8);
             out.writeUInt32(0);
             out.writeUInt32(4);
             if (version > 69) {
                 out.writeUInt32(2);
             }
             out.endChunk();
         }},
    };
    // Every accepted version for every case; the failure message names the kind and the version.
    for (std::uint32_t version = kOldestFormatVersion; version <= kNewestCompatibleVersion; ++version) {
        for (const WriterCase& writerCase : cases) {
            EXPECT_EQ(writtenBytes(writerCase, version), laidOutBytes(writerCase, version))
                << writerCase.kind << " at version " << version;
        }
    }
}

// Little-endian, lowest byte first: 0x11223344 appends 44 33 22 11.
void appendUInt32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Low word first, so all 8 bytes stay in little-endian order.
void appendUInt64(std::vector<std::uint8_t>& bytes, std::uint64_t value) {
    appendUInt32(bytes, static_cast<std::uint32_t>(value));
    appendUInt32(bytes, static_cast<std::uint32_t>(value >> 32));
}

// The text followed by one NUL byte.
void appendText(std::vector<std::uint8_t>& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

// A sample header word: bit 0 extra chunks, 1-4 rate index, 5-6 channel index, 7-33 data offset
// in 32-byte units, 34-63 length in samples.
std::uint64_t sampleHeaderWord(bool extraChunks, std::uint64_t rateIndex, std::uint64_t channelIndex,
                               std::uint64_t offsetUnits, std::uint64_t length) {
    // For sample 1, rate 9, channel index 2, offset 2 and length 50 give 9 << 1 | 2 << 5 | 2 << 7
    // = 338, plus 50 << 34.
    return (extraChunks ? 1u : 0u) | rateIndex << 1 | channelIndex << 5 | offsetUnits << 7 | length << 34;
}

// An extra-chunk head: bit 0 another follows, 1-24 payload size, 25-31 type.
void appendChunkHead(std::vector<std::uint8_t>& bytes, std::uint32_t type, std::uint32_t size, bool another) {
    // For example, type 3 with size 8 and a following chunk gives 3 << 25 | 16 | 1.
    appendUInt32(bytes, type << 25 | size << 1 | (another ? 1u : 0u));
}

// Magic, six words, four zero words and 16 bytes: 4 + 24 + 16 + 16 = 60.
constexpr std::size_t kContainerHeaderSize = 60;

TEST(HandLaidBank, SampleBankContainerGivesEachSampleItsFormatAndPlace) {
    std::vector<std::uint8_t> sampleHeaders;
    // Sample 0: 44100 Hz stereo turned mono, 100 samples at offset 0, with a loop, a zero peak,
    // a set-up word and a channel order.
    appendUInt64(sampleHeaders, sampleHeaderWord(true, 8, 1, 0, 100));
    // A 1-byte chunk holding 1, which leaves sample 0 with one channel.
    appendChunkHead(sampleHeaders, 1, 1, true);
    sampleHeaders.push_back(1);
    // Loop chunk with 5 and 90; loopEnd must read 90.
    appendChunkHead(sampleHeaders, 3, 8, true);
    appendUInt32(sampleHeaders, 5);
    appendUInt32(sampleHeaders, 90);
    // The peak is stored as 0, yet the codec must report 1.1920929e-7.
    appendChunkHead(sampleHeaders, 13, 4, true);
    appendUInt32(sampleHeaders, 0);
    appendChunkHead(sampleHeaders, 6, 4, true);
    // Records where the set-up word lands in the header block, so its byte order can be checked
    // later.
    const std::size_t setUpWordOffset = sampleHeaders.size();
    appendUInt32(sampleHeaders, 0x11223344);
    // The cleared follow-on bit ends sample 0's chunk chain.
    appendChunkHead(sampleHeaders, 8, 1, false);
    sampleHeaders.push_back(1);
    // Sample 1: 48000 Hz, six channels, 50 samples at 64 bytes.
    appendUInt64(sampleHeaders, sampleHeaderWord(false, 9, 2, 2, 50));

    // Two name offsets, 8 and 12, measured from the block start: "one" with its NUL fills 8 to 11,
    // so "two" starts at 12.
    std::vector<std::uint8_t> names;
    appendUInt32(names, 8);
    appendUInt32(names, 12);
    appendText(names, "one");
    appendText(names, "two");
    // 128 bytes of data; with offsets 0 and 64, each sample gets 64 bytes.
    const std::vector<std::uint8_t> sampleData(128, 7);

    // At offsets 4 to 24: version 1, then 2, the three block sizes, and format 2 at offset 24,
    // matching the offsets in the header-check test.
    std::vector<std::uint8_t> container = {'F', 'S', 'B', '5'};
    appendUInt32(container, 1);
    appendUInt32(container, 2);
    appendUInt32(container, static_cast<std::uint32_t>(sampleHeaders.size()));
    appendUInt32(container, static_cast<std::uint32_t>(names.size()));
    appendUInt32(container, static_cast<std::uint32_t>(sampleData.size()));
    appendUInt32(container, 2);
    for (int word = 0; word < 4; ++word) {
        appendUInt32(container, 0);
    }
    // Sixteen bytes complete the 60-byte fixed header.
    for (std::uint8_t keyByte = 1; keyByte <= 16; ++keyByte) {
        container.push_back(keyByte);
    }
    ASSERT_EQ(container.size(), kContainerHeaderSize);
    container.insert(container.end(), sampleHeaders.begin(), sampleHeaders.end());
    container.insert(container.end(), names.begin(), names.end());
    container.insert(container.end(), sampleData.begin(), sampleData.end());

    soundkit::MemoryFile file(container.data(), container.size());
    soundkit::CodecFSB5 codec;
    soundkit::CodecFSB5::OpenArguments arguments;
    arguments.length = container.size();
    // The codec opens from an in-memory file covering the whole container.
    ASSERT_EQ(codec.open(&file, arguments), kResultOk);

    soundkit::CodecFSB5::SampleInfo info;
    std::uint64_t dataPosition = 0;
    ASSERT_EQ(codec.getSampleInfo(0, &info, &dataPosition), kResultOk);
    EXPECT_EQ(info.frequency, 44100u);
    EXPECT_EQ(info.channels, 1u);
    EXPECT_EQ(info.lengthInSamples, 100u);
    EXPECT_EQ(info.lengthInBytes, 64u);
    EXPECT_TRUE(info.hasLoop);
    EXPECT_EQ(info.loopEnd, 90u);
    // The codec reports this small positive value for the stored zero peak.
    EXPECT_EQ(info.peakVolume, 1.1920929e-7f);
    EXPECT_EQ(info.channelOrder, 4u);
    EXPECT_EQ(info.name, "one");
    // Data starts after the header, the sample headers and the names, and sample 0's offset is 0.
    EXPECT_EQ(dataPosition, kContainerHeaderSize + sampleHeaders.size() + names.size());

    ASSERT_EQ(codec.getSampleInfo(1, &info, &dataPosition), kResultOk);
    EXPECT_EQ(info.frequency, 48000u);
    EXPECT_EQ(info.channels, 6u);
    // Sample 1 runs from 64 to the end of the 128-byte block, so it also has 64 bytes.
    EXPECT_EQ(info.lengthInBytes, 64u);
    EXPECT_EQ(info.name, "two");

    // The set-up word is stored big-endian and kept byte-swapped to native order.
    const std::vector<std::uint8_t>& block = codec.sharedHeader()->sampleHeaders;
    ASSERT_GE(block.size(), setUpWordOffset + 4);
    // The word was appended as 44 33 22 11, so after the swap the block must hold 11 22 33 44.
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + setUpWordOffset, block.begin() + setUpWordOffset + 4),
              (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x44}));
}

TEST(HandLaidBank, SampleBankHeaderChecksGiveTheirResults) {
    // Word offsets within the 60-byte header; every other byte stays zero.
    constexpr std::size_t kVersionOffset = 4;
    constexpr std::size_t kFormatOffset = 24;
    constexpr std::size_t kFormatDetailOffset = 28;
    constexpr std::size_t kFlagsOffset = 32;
    struct HeaderCase {
        char lastMagicCharacter;
        std::uint32_t version;
        std::uint32_t format;
        std::uint32_t formatDetail;
        std::uint32_t flags;
        Result result;
    };
    // Each row gives the magic's last character, version, format, detail and flags, and the result
    // readFileHeader must return. Format 15 fails with detail 0 but passes with detail 1, flags 2
    // fail where flags 1 pass, '4' is an unsupported version but '6' the wrong format, and version
    // 2 is rejected.
    const HeaderCase cases[] = {
        {'5', 1, 10, 0, 0, soundkit::kResultUnsupportedSampleFormat},
        {'5', 1, 13, 0, 0, soundkit::kResultUnsupportedSampleFormat},
        {'5', 1, 1, 0, 0, soundkit::kResultUnsupportedVersion},
        {'5', 1, 14, 0, 0, soundkit::kResultUnsupportedVersion},
        {'5', 1, 15, 0, 0, soundkit::kResultUnsupportedVersion},
        {'5', 1, 15, 1, 0, kResultOk},
        {'5', 1, 0, 0, 0, kResultOk},
        {'5', 1, 16, 0, 0, kResultOk},
        {'5', 1, 2, 0, 2, soundkit::kResultUnsupportedVersion},
        {'5', 1, 7, 0, 1, kResultOk},
        {'4', 1, 2, 0, 0, soundkit::kResultUnsupportedVersion},
        {'6', 1, 2, 0, 0, soundkit::kResultWrongFormat},
        {'5', 2, 2, 0, 0, soundkit::kResultUnsupportedVersion},
    };
    for (const HeaderCase& headerCase : cases) {
        std::vector<std::uint8_t> header = {'F', 'S', 'B', static_cast<std::uint8_t>(headerCase.lastMagicCharacter)};
        // resize fills every byte after the magic with zero before put sets the four checked
        // words.
        header.resize(kContainerHeaderSize);
        // Writes a word little-endian at a byte offset, the same order as appendUInt32.
        const auto put = [&](std::size_t offset, std::uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8) {
                header[offset + shift / 8] = static_cast<std::uint8_t>(value >> shift);
            }
        };
        put(kVersionOffset, headerCase.version);
        put(kFormatOffset, headerCase.format);
        put(kFormatDetailOffset, headerCase.formatDetail);
        put(kFlagsOffset, headerCase.flags);
        soundkit::MemoryFile file(header.data(), header.size());
        soundkit::CodecFSB5::FileHeader read;
        std::uint64_t dataStart = 0;
        EXPECT_EQ(soundkit::CodecFSB5::readFileHeader(&file, &read, &dataStart), headerCase.result)
            << "FSB" << headerCase.lastMagicCharacter << " version " << headerCase.version << " format "
            << headerCase.format << " detail " << headerCase.formatDetail << " flags " << headerCase.flags;
    }
}

}  // namespace
}  // namespace soundbank_test
