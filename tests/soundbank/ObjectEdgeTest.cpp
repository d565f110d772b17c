// Edge cases of single objects: old codings, fields a version adds or drops, range checks and
// the property nodes that references create.
#include <gtest/gtest.h>

#include <cmath>

#include "soundbank/BankChunkIds.h"
#include "soundbank/EffectReader.h"
#include "soundbank/EventReader.h"
#include "soundbank/InstrumentReader.h"
#include "soundbank/MixerReader.h"
#include "soundbank/ParameterReader.h"
#include "tests/soundbank/BankTestSupport.h"
#include "tests/soundbank/ModelComparisons.h"

namespace soundbank_test {
namespace {

using namespace soundkit::studio;
using bankwriter::BankWriter;
using bankwriter::BankWriterOptions;
using bankwriter::ChunkWriter;

// Bytes of one object written by the rules of `writeVersion`.
template <typename Write>
std::vector<std::uint8_t> objectBytes(std::uint32_t writeVersion, Write&& write, BankWriterOptions options = {}) {
    // options is taken by value, so setting the version leaves the caller's options alone;
    // writeVersion replaces any version they already carried.
    options.formatVersion = writeVersion;
    BankWriter writer(options);
    write(writer);
    return writer.out().bytes();
}

// Reads `bytes` as one object with the rules of `readVersion`.
template <typename Read>
Result readObject(std::uint32_t readVersion, const std::vector<std::uint8_t>& bytes, Read&& read) {
    // The bytes go into an object stream whose reading rules follow readVersion, so a test can
    // write by one version and read by another.
    ObjectStream objects(readVersion, [&](ChunkWriter& writer) { writer.writeBytes(bytes.data(), bytes.size()); });
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a function that returns void.
    EXPECT_EQ(objects.openResult(), soundkit::kResultOk);
    return read(objects.stream());
}

// The routing mode and the bus mode get the same number, so one case checks that both are mapped
// alike.
std::shared_ptr<Bus> busWithMode(ModelKind kind, std::uint32_t mode) {
    auto bus = std::make_shared<Bus>(kind);
    bus->id = makeGuid(1);
    bus->routing.mode = mode;
    bus->busMode = mode;
    return bus;
}

TEST(ModeCoding, OldBanksMapTheirCodingAndRefuseOthers) {
    struct Case {
        std::uint32_t version;
        std::uint32_t stored;
        Result expected;
        std::uint32_t mode;
    };
    // At version 58 the stored values 0, 1 and 2 read as modes 2, 3 and 0, and a stored 3 is
    // refused. From 59 the stored number is the mode itself, as 7 and 1 show.
    const Case cases[] = {
        {58, 0, soundkit::kResultOk, 2}, {58, 1, soundkit::kResultOk, 3},
        {58, 2, soundkit::kResultOk, 0}, {58, 3, soundkit::kResultMalformedData, 0},
        {59, 7, soundkit::kResultOk, 7}, {59, 1, soundkit::kResultOk, 1},
    };
    for (const Case& testCase : cases) {
        BankWriterOptions raw;
        raw.rawModes = true;
        const auto bytes = objectBytes(
            testCase.version, [&](BankWriter& writer) { writer.writeBus(*busWithMode(ModelKind::InputBus, testCase.stored)); },
            raw);
        Bus read(ModelKind::InputBus);
        EXPECT_EQ(readObject(testCase.version, bytes, [&](RiffStream& stream) { return readInputBus(read, stream); }),
                  testCase.expected)
            << testCase.version << " " << testCase.stored;
        // Only accepted reads are checked for their modes.
        if (testCase.expected == soundkit::kResultOk) {
            EXPECT_EQ(read.routing.mode, testCase.mode);
            EXPECT_EQ(read.busMode, testCase.mode);
        }
    }
}

TEST(MasterBus, RoutingRecordFromVersion73) {
    const auto bus = busWithMode(ModelKind::MasterBus, 0);
    bus->routing = RoutingRecord{makeGuid(5), 2, 9};
    // Written at 72, the bus holds no routing record.
    const auto written72 = objectBytes(72, [&](BankWriter& writer) { writer.writeBus(*bus); });
    BankModel bank;
    Bus read72(ModelKind::MasterBus);
    ASSERT_EQ(readObject(72, written72, [&](RiffStream& stream) { return readMasterBus(read72, stream, bank); }),
              soundkit::kResultOk);
    // Read at 72, the routing stays at its default, whose value is kNoRoutingValue rather than the
    // written 9.
    EXPECT_EQ(read72.routing, RoutingRecord{});
    EXPECT_EQ(read72.routing.value, kNoRoutingValue);

    Bus read73(ModelKind::MasterBus);
    // The same bytes read as 73 expect the record and run past the object's read limit.
    EXPECT_EQ(readObject(73, written72, [&](RiffStream& stream) { return readMasterBus(read73, stream, bank); }),
              soundkit::kResultPastReadLimit);
}

TEST(MasterBus, OnlyATrueBusFlagSetsTheBanksFlag) {
    BankModel bank;
    // One bank is read into three times: false, then true, then false again.
    for (bool flag : {false, true, false}) {
        auto bus = busWithMode(ModelKind::MasterBus, 0);
        bus->busFlag = flag;
        const auto bytes = objectBytes(80, [&](BankWriter& writer) { writer.writeBus(*bus); });
        Bus read(ModelKind::MasterBus);
        ASSERT_EQ(readObject(80, bytes, [&](RiffStream& stream) { return readMasterBus(read, stream, bank); }),
                  soundkit::kResultOk);
        // A false flag leaves the bank's flag as it was and a true one sets it to 1, so the third
        // pass must not clear what the second set.
        EXPECT_EQ(bank.masterBusFlag, flag ? 1u : bank.masterBusFlag);
    }
    EXPECT_EQ(bank.masterBusFlag, 1u) << "never cleared";
}

TEST(RoutingRecord, ExtraBytesArePassedOver) {
    ValueStream values([](ChunkWriter& writer) {
        // The record holds a GUID and three words, one word more than a routing record uses.
        writer.beginRecord();
        writer.writeGuid(makeGuid(3));
        writer.writeUInt32(7);
        writer.writeUInt32(8);
        writer.writeUInt32(0xEEEEEEEE);
        writer.endRecord();
        writer.writeUInt32(42);
    });
    RoutingRecord routing;
    ASSERT_EQ(readRoutingRecord(routing, values.stream()), soundkit::kResultOk);
    // Only the GUID, 7 and 8 are taken; 0xEEEEEEEE is passed over.
    EXPECT_EQ(routing, (RoutingRecord{makeGuid(3), 7, 8}));
    std::uint32_t after = 0;
    ASSERT_EQ(values.stream().readUInt32(&after), soundkit::kResultOk);
    // Reading 42 next shows the reader stopped at the record's end, not right after the three
    // fields it uses.
    EXPECT_EQ(after, 42u);
}

TEST(Snapshot, EnumeratedValueAboveSixIsRefused) {
    Snapshot snapshot;
    snapshot.id = makeGuid(1);
    // 7 is the first value past the accepted range.
    snapshot.enumeratedValue = 7;
    const auto bytes = objectBytes(80, [&](BankWriter& writer) { writer.writeSnapshot(snapshot); });
    Snapshot read;
    EXPECT_EQ(readObject(80, bytes, [&](RiffStream& stream) { return readSnapshot(read, stream); }),
              soundkit::kResultMalformedData);
}

// Builds a pan effect with `valueCount` Integer parameters of 4, the first turned into a Float of
// firstValue, plus properties 1000 and 3. It returns the same effect so it can be built and
// written in one expression.
BuiltinEffect& panEffect(BuiltinEffect& effect, std::size_t valueCount, float firstValue) {
    effect.id = makeGuid(1);
    effect.effectType = kPanEffectType;
    effect.parameters.resize(valueCount);
    for (auto& value : effect.parameters) {
        value.kind = ParameterValueKind::Integer;
        value.integerValue = 4;
    }
    if (valueCount > 0) {
        effect.parameters[0].kind = ParameterValueKind::Float;
        effect.parameters[0].floatValue = firstValue;
    }
    PropertyNode legacy;
    legacy.propertyId = 1000;
    effect.properties[1000] = legacy;
    PropertyNode kept;
    kept.propertyId = 3;
    effect.properties[3] = kept;
    return effect;
}

TEST(BuiltinEffect, LegacyPanParametersAreConverted) {
    struct Case {
        float first;
        std::int32_t converted;
    };
    // At version 58 the first Float of a pan effect becomes an Integer cut toward zero: 1.75 gives
    // 1, 2.9 gives 2 and -1.5 gives -1.
    for (const Case& testCase : {Case{1.75f, 1}, Case{2.9f, 2}, Case{-1.5f, -1}}) {
        BuiltinEffect source;
        // Twenty values, the count that is converted.
        const auto bytes =
            objectBytes(58, [&](BankWriter& writer) { writer.writeBuiltinEffect(panEffect(source, 20, testCase.first)); });
        BuiltinEffect read;
        ASSERT_EQ(readObject(58, bytes, [&](RiffStream& stream) { return readBuiltinEffect(read, stream); }),
                  soundkit::kResultOk);
        EXPECT_EQ(read.parameters[0].kind, ParameterValueKind::Integer);
        EXPECT_EQ(read.parameters[0].integerValue, testCase.converted);
        // The conversion also drops property 1000 and keeps property 3.
        EXPECT_EQ(read.properties.count(1000), 0u);
        EXPECT_EQ(read.properties.count(3), 1u);
    }
}

TEST(BuiltinEffect, LegacyPanParametersThatDoNotFitAreRefused) {
    struct Case {
        const char* name;
        std::size_t count;
        float first;
    };
    for (const Case& testCase :
         {Case{"19 values", 19, 1.0f}, Case{"21 values", 21, 1.0f}, Case{"not a number", 20, std::nanf("")},
          Case{"beyond an int", 20, 1e20f}}) {
        BuiltinEffect source;
        const auto bytes =
            objectBytes(58, [&](BankWriter& writer) { writer.writeBuiltinEffect(panEffect(source, testCase.count, testCase.first)); });
        BuiltinEffect read;
        EXPECT_EQ(readObject(58, bytes, [&](RiffStream& stream) { return readBuiltinEffect(read, stream); }),
                  soundkit::kResultMalformedData)
            << testCase.name;
    }
    // From version 59 a pan effect's values are kept as they are.
    BuiltinEffect source;
    // Nineteen values, which 58 refuses, are accepted at 59.
    const auto bytes = objectBytes(59, [&](BankWriter& writer) { writer.writeBuiltinEffect(panEffect(source, 19, 1.5f)); });
    BuiltinEffect read;
    ASSERT_EQ(readObject(59, bytes, [&](RiffStream& stream) { return readBuiltinEffect(read, stream); }),
              soundkit::kResultOk);
    EXPECT_EQ(read.parameters[0].floatValue, 1.5f);
    // Property 1000 also survives from 59 on.
    EXPECT_EQ(read.properties.count(1000), 1u);
}

TEST(BuiltinEffect, TypesAndLoudnessMeterFlag) {
    struct Case {
        std::uint32_t version;
        std::uint32_t type;
        bool storedFlag;
        Result expected;
        bool flag;
    };
    // Type 30 reads with the flag set at 60 and 61 even though it was stored clear. Type 3 stays
    // clear, and a stored true on type 15 is kept. At 80, type 35 is accepted and 36 is refused.
    const Case cases[] = {
        {60, 30, false, soundkit::kResultOk, true},  {61, 30, false, soundkit::kResultOk, true},
        {61, 3, false, soundkit::kResultOk, false},  {61, 15, true, soundkit::kResultOk, true},
        {80, 35, false, soundkit::kResultOk, false}, {80, 36, false, soundkit::kResultMalformedData, false},
    };
    for (const Case& testCase : cases) {
        BuiltinEffect source;
        source.id = makeGuid(1);
        source.effectType = testCase.type;
        source.flag = testCase.storedFlag;
        const auto bytes = objectBytes(testCase.version, [&](BankWriter& writer) { writer.writeBuiltinEffect(source); });
        BuiltinEffect read;
        EXPECT_EQ(readObject(testCase.version, bytes, [&](RiffStream& stream) { return readBuiltinEffect(read, stream); }),
                  testCase.expected)
            << testCase.type;
        // The flag is checked only for accepted reads.
        if (testCase.expected == soundkit::kResultOk) {
            EXPECT_EQ(read.flag, testCase.flag) << testCase.version << " type " << testCase.type;
        }
    }
}

// A "PMEF" of hand-written values, then an empty "PRPS" unless left out.
std::vector<std::uint8_t> parameterChunks(const std::function<void(ChunkWriter&)>& writeValues, bool withProperties = true) {
    // The chunk is written by hand, so counts and kinds need not agree with the values that
    // follow.
    ChunkWriter writer;
    writer.beginChunk(chunks::kEffectParameters);
    writeValues(writer);
    writer.endChunk();
    if (withProperties) {
        writer.beginList(chunks::kProperties);
        // The list is closed at once, leaving it empty.
        writer.endChunk();
    }
    return writer.bytes();
}

TEST(EffectParameters, CountsKindsAndTheListAfterThem) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        Result expected;
    };
    // In these cases each kind word decides what follows it: 0 a float, 1 an int32, 2 a bool and 3
    // a byte array with its packed count.
    const Case cases[] = {
        {"count 0 with PRPS", parameterChunks([](ChunkWriter& writer) { writer.writeUInt32(0); }), soundkit::kResultOk},
        {"count 0 still needs PRPS", parameterChunks([](ChunkWriter& writer) { writer.writeUInt32(0); }, false),
         soundkit::kResultChunkNotFound},
        {"1023 values", parameterChunks([](ChunkWriter& writer) {
             // 1023 values are accepted, while 1024 is refused on its count alone, with no values
             // written behind it.
             writer.writeUInt32(1023);
             for (int i = 0; i < 1023; ++i) {
                 writer.writeUInt32(2);
                 writer.writeBool(true);
             }
         }),
         soundkit::kResultOk},
        {"1024 values", parameterChunks([](ChunkWriter& writer) { writer.writeUInt32(1024); }),
         soundkit::kResultMalformedData},
        {"kind 4", parameterChunks([](ChunkWriter& writer) {
             // Kind 4 is beyond the four kinds the other cases use.
             writer.writeUInt32(1);
             writer.writeUInt32(4);
             writer.writeUInt32(0);
         }),
         soundkit::kResultMalformedData},
        {"empty data block", parameterChunks([](ChunkWriter& writer) {
             writer.writeUInt32(1);
             writer.writeUInt32(3);
             // A data value whose packed count is 0 is an empty block, and it is accepted.
             writer.writePackedCount(0);
         }),
         soundkit::kResultOk},
        {"fewer values than counted", parameterChunks([](ChunkWriter& writer) {
             // Two values are counted but only one float is written, so the second runs past the
             // chunk's end.
             writer.writeUInt32(2);
             writer.writeUInt32(0);
             writer.writeFloat(1.0f);
         }),
         soundkit::kResultPastReadLimit},
    };
    for (const Case& testCase : cases) {
        PluginEffect effect;
        EXPECT_EQ(readObject(80, testCase.bytes,
                             [&](RiffStream& stream) { return readEffectParameters(effect, effect.parameters, stream); }),
                  testCase.expected)
            << testCase.name;
    }
}

TEST(EffectParameters, ValuesReplaceTheirSlots) {
    PluginEffect effect;
    // Three slots, the last a Float, before the read.
    effect.parameters.resize(3);
    effect.parameters[2].kind = ParameterValueKind::Float;
    const auto bytes = parameterChunks([](ChunkWriter& writer) {
        // A count of two: kind 3 with an empty byte array, then kind 1 with -7.
        writer.writeUInt32(2);
        writer.writeUInt32(3);
        writer.writeByteArray({});
        writer.writeUInt32(1);
        writer.writeInt32(-7);
    });
    ASSERT_EQ(readObject(80, bytes,
                         [&](RiffStream& stream) { return readEffectParameters(effect, effect.parameters, stream); }),
              soundkit::kResultOk);
    // The array ends at the count read: the third slot is gone and the first two take the kinds
    // that were read.
    ASSERT_EQ(effect.parameters.size(), 2u);
    EXPECT_EQ(effect.parameters[0].kind, ParameterValueKind::Data);
    EXPECT_TRUE(effect.parameters[0].data.empty());
    EXPECT_EQ(effect.parameters[1].integerValue, -7);
}

TEST(PluginEffect, SecondStringFromVersion54) {
    PluginEffect source;
    source.id = makeGuid(1);
    source.pluginName = "chorus";
    source.secondString = "wide";
    // The second string is stored from 54 on; at 53 it is neither written nor read.
    for (std::uint32_t version : {53u, 54u}) {
        const auto bytes = objectBytes(version, [&](BankWriter& writer) { writer.writePluginEffect(source); });
        PluginEffect read;
        ASSERT_EQ(readObject(version, bytes, [&](RiffStream& stream) { return readPluginEffect(read, stream); }),
                  soundkit::kResultOk);
        EXPECT_EQ(read.pluginName, "chorus");
        EXPECT_EQ(read.secondString, version == 53 ? "" : "wide");
    }
}

// Gives all five GUIDs distinct non-zero values, so each case zeroes only the ones it tests.
void makeValid(Event& event) {
    event.id = makeGuid(1);
    event.secondGuid = makeGuid(2);
    event.thirdGuid = makeGuid(3);
    event.fourthGuid = makeGuid(4);
    event.fifthGuid = makeGuid(5);
}

TEST(Event, GuidChecks) {
    struct Case {
        const char* name;
        bool zeroSecond;
        bool zeroThird;
        bool zeroFourth;
        bool zeroFifth;
        Result expected;
    };
    // The third and fifth GUIDs must be set; of the second and fourth, one is enough.
    const Case cases[] = {
        {"all set", false, false, false, false, soundkit::kResultOk},
        {"fourth zero, second set", false, false, true, false, soundkit::kResultOk},
        {"second zero, fourth set", true, false, false, false, soundkit::kResultOk},
        {"second and fourth zero", true, false, true, false, soundkit::kResultMalformedData},
        {"third zero", false, true, false, false, soundkit::kResultMalformedData},
        {"fifth zero", false, false, false, true, soundkit::kResultMalformedData},
    };
    for (const Case& testCase : cases) {
        Event source;
        makeValid(source);
        if (testCase.zeroSecond) source.secondGuid = Guid{};
        if (testCase.zeroThird) source.thirdGuid = Guid{};
        if (testCase.zeroFourth) source.fourthGuid = Guid{};
        if (testCase.zeroFifth) source.fifthGuid = Guid{};
        const auto bytes = objectBytes(80, [&](BankWriter& writer) { writer.writeEvent(source); });
        Event read;
        EXPECT_EQ(readObject(80, bytes, [&](RiffStream& stream) { return readEvent(read, stream); }), testCase.expected)
            << testCase.name;
    }
}

TEST(Event, InvertedFlagByVersion) {
    // Before 52 only the old bool is stored; from 52 a word replaces it.
    struct Case {
        std::uint32_t version;
        std::uint32_t written;
        std::uint32_t expected;
    };
    // At 51 only 0 and 1 round-trip, the bool's two values; from 52 the word also carries 5.
    for (const Case& testCase : {Case{51, 0, 0}, Case{51, 1, 1}, Case{52, 5, 5}, Case{80, 0, 0}}) {
        Event source;
        makeValid(source);
        source.invertedFlag = testCase.written;
        const auto bytes = objectBytes(testCase.version, [&](BankWriter& writer) { writer.writeEvent(source); });
        Event read;
        ASSERT_EQ(readObject(testCase.version, bytes, [&](RiffStream& stream) { return readEvent(read, stream); }),
                  soundkit::kResultOk);
        EXPECT_EQ(read.invertedFlag, testCase.expected) << testCase.version;
    }
}

TEST(Event, OldRecordArrayIsPassedOverUpToVersion59) {
    Event source;
        makeValid(source);
    source.namedValues = {{"after", 3}};
    BankWriterOptions options;
    // With oldEventRecordCount set, the named values must still come back whole at both 59 and 60.
    options.oldEventRecordCount = 3;
    for (std::uint32_t version : {59u, 60u}) {
        const auto bytes = objectBytes(version, [&](BankWriter& writer) { writer.writeEvent(source); }, options);
        Event read;
        ASSERT_EQ(readObject(version, bytes, [&](RiffStream& stream) { return readEvent(read, stream); }),
                  soundkit::kResultOk);
        EXPECT_EQ(read.namedValues, source.namedValues) << version;
    }
}

Transition transitionWith(ModelVector<GuidItem> conditions) {
    Transition transition;
    transition.firstGuid = makeGuid(1);
    transition.conditions = std::move(conditions);
    // Non-zero x, y and z, so a timeline read as empty shows up as all zeros.
    transition.timeline.x = 10;
    transition.timeline.y = 4;
    transition.timeline.z = 9;
    return transition;
}

TEST(Transition, SingleOldConditionWithZeroGuidIsDropped) {
    // At 66, a single condition whose GUID is zero is written.
    const auto bytes =
        objectBytes(66, [&](BankWriter& writer) { writer.writeTransition(transitionWith({{Guid{}, 1, 2}})); });
    Transition read;
    ASSERT_EQ(readObject(66, bytes, [&](RiffStream& stream) { return readTransition(read, stream); }),
              soundkit::kResultOk);
    // That lone zero-GUID condition is dropped, leaving no conditions.
    EXPECT_TRUE(read.conditions.empty());
}

TEST(Transition, EmptyTransitionTimeline) {
    BankWriterOptions empty;
    // With emptyTransitionTimelines set, version 67 runs past the read limit. Version 68 accepts
    // the same object and leaves x, y and z at 0 instead of the written values.
    empty.emptyTransitionTimelines = true;
    const Transition source = transitionWith({});
    for (std::uint32_t version : {67u, 68u}) {
        const auto bytes = objectBytes(version, [&](BankWriter& writer) { writer.writeTransition(source); }, empty);
        Transition read;
        const Result result = readObject(version, bytes, [&](RiffStream& stream) { return readTransition(read, stream); });
        if (version == 67) {
            EXPECT_EQ(result, soundkit::kResultPastReadLimit);
        } else {
            ASSERT_EQ(result, soundkit::kResultOk);
            EXPECT_EQ(read.timeline.x, 0u);
            EXPECT_EQ(read.timeline.y, 0u);
            EXPECT_EQ(read.timeline.z, 0u);
        }
    }
}

TEST(Transition, KindAboveTwoIsRefused) {
    Transition source = transitionWith({});
    // Kind 3 is the first past the accepted range.
    source.transitionKind = 3;
    const auto bytes = objectBytes(80, [&](BankWriter& writer) { writer.writeTransition(source); });
    Transition read;
    EXPECT_EQ(readObject(80, bytes, [&](RiffStream& stream) { return readTransition(read, stream); }),
              soundkit::kResultMalformedData);
}

TEST(TransitionTimeline, ZIsLoweredToTheSignedSpan) {
    struct Case {
        std::uint32_t x, y, z, expected;
    };
    // The cases fit z = min(z, x - y) compared as signed. 9 against 6 gives 6, and 5 stays 5. With
    // x - y = -6 and z = 0 the result is -6, and a z of 0xFFFFFFFF, which is -1 signed, stays.
    const Case cases[] = {{10, 4, 9, 6}, {10, 4, 5, 5}, {4, 10, 0, static_cast<std::uint32_t>(-6)},
                          {10, 4, 0xFFFFFFFF, 0xFFFFFFFF}};
    for (const Case& testCase : cases) {
        // The fields come in the order read at version 62: x, three GUID arrays, y, z, two GUID
        // arrays and a GUID.
        ValueStream values(
            [&](ChunkWriter& writer) {
                writer.writeUInt32(testCase.x);
                writer.writeGuidArray({});
                writer.writeGuidArray({});
                writer.writeGuidArray({});
                writer.writeUInt32(testCase.y);
                writer.writeUInt32(testCase.z);
                writer.writeGuidArray({});
                writer.writeGuidArray({});
                writer.writeGuid(Guid{});
            },
            62);
        TransitionTimeline timeline;
        ASSERT_EQ(readTransitionTimeline(timeline, values.stream()), soundkit::kResultOk);
        EXPECT_EQ(timeline.z, testCase.expected) << testCase.x << " " << testCase.y << " " << testCase.z;
    }
}

TEST(Parameter, TypeRangeAndUnsetDefault) {
    // Type 6 is accepted and type 7 is refused.
    for (std::uint32_t type : {6u, 7u}) {
        Parameter source;
        source.id = makeGuid(1);
        source.type = type;
        source.minimum = -10.0f;
        const auto bytes = objectBytes(80, [&](BankWriter& writer) { writer.writeParameter(source); });
        Parameter read;
        const Result result = readObject(80, bytes, [&](RiffStream& stream) { return readParameter(read, stream); });
        if (type == 6) {
            ASSERT_EQ(result, soundkit::kResultOk);
            // An unwritten default reads as kUnsetParameterDefault, and the effective default then
            // falls back to the minimum, -10.
            EXPECT_EQ(read.defaultValue, kUnsetParameterDefault);
            EXPECT_EQ(read.effectiveDefaultValue(), -10.0f);
            EXPECT_EQ(read.name, "unnamed");
        } else {
            EXPECT_EQ(result, soundkit::kResultMalformedData);
        }
    }
    // A Parameter that was never read is also named "unnamed".
    Parameter constructed;
    EXPECT_EQ(constructed.name, "unnamed");
}

TEST(Curve, DerivedValues) {
    // At 0.5, kind 0 gives the natural log of 32.333336, about 3.4761; kind 1 gives 2 and kind 2
    // gives 0.
    EXPECT_FLOAT_EQ(curvePointDerivedValue(0, 0.5f), std::log(32.333336f));
    EXPECT_NEAR(curvePointDerivedValue(0, 0.5f), 3.4761f, 1e-4f);
    EXPECT_EQ(curvePointDerivedValue(1, 0.5f), 2.0f);
    EXPECT_EQ(curvePointDerivedValue(2, 0.5f), 0.0f);
}

TEST(Mapping, PackedCountZeroHoldsNoPairs) {
    ObjectStream objects(80, [](ChunkWriter& writer) {
        writer.beginChunk(chunks::kMapping);
        writer.writeGuid(makeGuid(1));
        // A packed count of 0 comes right after the GUID.
        writer.writePackedCount(0);
        writer.endChunk();
    });
    Mapping mapping;
    ASSERT_EQ(readMapping(mapping, objects.stream()), soundkit::kResultOk);
    EXPECT_TRUE(mapping.pairs.empty());
}

// A "MODU" chunk of the given kind whose record holds `words` u32 values.
void writeModulatorChunk(ChunkWriter& writer, std::uint32_t kind, std::uint32_t words) {
    // The chunk holds makeGuid(kind + 1), a zero GUID, 0 and the kind, then a record with the
    // words 100, 101 and so on.
    writer.beginChunk(chunks::kModulator);
    writer.writeGuid(makeGuid(kind + 1));
    writer.writeGuid(Guid{});
    writer.writeUInt32(0);
    writer.writeUInt32(kind);
    writer.beginRecord();
    for (std::uint32_t i = 0; i < words; ++i) {
        writer.writeUInt32(100 + i);
    }
    writer.endRecord();
    writer.endChunk();
}

TEST(Modulator, UnknownKindsAddNothingAndRecordSizesAreChecked) {
    ObjectStream objects(80, [](ChunkWriter& writer) {
        writer.beginList(chunks::kModulatorList);
        // Two chunks are counted: kind 3 first, then kind 1, each with three words.
        writer.writeListCount(2);
        writeModulatorChunk(writer, 3, 3);
        writeModulatorChunk(writer, 1, 3);
        writer.endChunk();
    });
    ObjectArray<Modulator> modulators;
    BankModel bank;
    ASSERT_EQ(readModulatorList(objects.stream(), modulators, chunks::kModulatorList, bank), soundkit::kResultOk);
    // Kind 3 adds nothing, so only the kind 1 modulator is in the array.
    ASSERT_EQ(modulators.size(), 1u);
    EXPECT_EQ(modulators[0]->modulatorKind, 1u);
    // Kind 1 takes the first two words of its record.
    EXPECT_EQ(modulators[0]->values[0], 100u);
    EXPECT_EQ(modulators[0]->values[1], 101u);
    EXPECT_EQ(modulators[0]->values[2], 0u) << "the third word is passed over";

    ObjectStream shortRecord(80, [](ChunkWriter& writer) { writeModulatorChunk(writer, 1, 1); });
    std::shared_ptr<Modulator> modulator;
    // One word is too few for kind 1, and the modulator is left null.
    EXPECT_EQ(readModulator(shortRecord.stream(), modulator), soundkit::kResultPastReadLimit);
    EXPECT_FALSE(modulator);

    ObjectStream again(80, [](ChunkWriter& writer) { writeModulatorChunk(writer, 0, 10); });
    // Here the modulator is already set before the read, and the record holds ten words of kind 0;
    // the read ends with kResultInternal.
    modulator = std::make_shared<Modulator>();
    EXPECT_EQ(readModulator(again.stream(), modulator), soundkit::kResultInternal);
}

TEST(Waveform, LoadingModeMovesFromTheInstrumentToTheWaveformAtVersion70) {
    Waveform waveform;
    waveform.id = makeGuid(1);
    waveform.loadingMode = 1;
    WaveformInstrument instrument;
    instrument.id = makeGuid(2);
    instrument.loadingMode = 1;
    instrument.waveform = makeGuid(1);
    // At 69 the loading mode belongs to the instrument, and from 70 to the waveform; the side that
    // does not store it reads as kLoadingModeNone.
    for (std::uint32_t version : {69u, 70u}) {
        const auto waveformBytes = objectBytes(version, [&](BankWriter& writer) { writer.writeWaveform(waveform); });
        const auto instrumentBytes =
            objectBytes(version, [&](BankWriter& writer) { writer.writeWaveformInstrument(instrument); });
        Waveform readWave;
        WaveformInstrument readInstrument;
        ASSERT_EQ(readObject(version, waveformBytes, [&](RiffStream& stream) { return readWaveform(readWave, stream); }),
                  soundkit::kResultOk);
        ASSERT_EQ(readObject(version, instrumentBytes,
                             [&](RiffStream& stream) { return readWaveformInstrument(readInstrument, stream); }),
                  soundkit::kResultOk);
        EXPECT_EQ(readWave.loadingMode, version == 69 ? kLoadingModeNone : 1u);
        EXPECT_EQ(readInstrument.loadingMode, version == 69 ? 1u : kLoadingModeNone);
        EXPECT_EQ(readInstrument.waveform, makeGuid(1));
    }
}

TEST(Waveform, LoadingModeAboveThreeIsRefused) {
    Waveform waveform;
    // A mode of 4 is refused both on a waveform at 70 and on an instrument at 69, each at a
    // version where that object stores the mode.
    waveform.loadingMode = 4;
    WaveformInstrument instrument;
    instrument.loadingMode = 4;
    const auto waveformBytes = objectBytes(70, [&](BankWriter& writer) { writer.writeWaveform(waveform); });
    Waveform readWave;
    EXPECT_EQ(readObject(70, waveformBytes, [&](RiffStream& stream) { return readWaveform(readWave, stream); }),
              soundkit::kResultMalformedData);
    const auto instrumentBytes = objectBytes(69, [&](BankWriter& writer) { writer.writeWaveformInstrument(instrument); });
    WaveformInstrument readInstrument;
    EXPECT_EQ(readObject(69, instrumentBytes,
                         [&](RiffStream& stream) { return readWaveformInstrument(readInstrument, stream); }),
              soundkit::kResultMalformedData);
}

TEST(SPITInstrument, LastValueFromVersion57) {
    SPITInstrument source;
    source.id = makeGuid(1);
    source.lastValue = 9;
    const auto written56 = objectBytes(56, [&](BankWriter& writer) { writer.writeSPITInstrument(source); });
    SPITInstrument read56;
    ASSERT_EQ(readObject(56, written56, [&](RiffStream& stream) { return readSPITInstrument(read56, stream); }),
              soundkit::kResultOk);
    // At 56 the last value is not stored, so it reads as 0.
    EXPECT_EQ(read56.lastValue, 0u);
    SPITInstrument read57;
    // Read as 57, the missing word runs past the read limit.
    EXPECT_EQ(readObject(57, written56, [&](RiffStream& stream) { return readSPITInstrument(read57, stream); }),
              soundkit::kResultPastReadLimit);
}

TEST(InstrumentCommon, LaterValuesByVersion) {
    // "INST" of version 52 ends after the routing record; 53, 71, 72 and 80 add one word each.
    struct Case {
        std::uint32_t version;
        int laterValues;
        // The next version that expects one more word; 0 for none.
        std::uint32_t nextGate;
    };
    // Each case pairs a version with the number of later words it stores. For 71, two words are
    // stored, and a read as 72 needs a third.
    for (const Case& testCase : {Case{52, 0, 53}, Case{53, 1, 71}, Case{71, 2, 72}, Case{72, 3, 80}, Case{80, 4, 0}}) {
        EffectInstrument source;
        source.id = makeGuid(1);
        for (int i = 0; i < 4; ++i) {
            source.common.laterValues[i] = 10 + i;
        }
        const auto bytes = objectBytes(testCase.version, [&](BankWriter& writer) { writer.writeEffectInstrument(source); });
        EffectInstrument read;
        ASSERT_EQ(readObject(testCase.version, bytes, [&](RiffStream& stream) { return readEffectInstrument(read, stream); }),
                  soundkit::kResultOk);
        for (int i = 0; i < 4; ++i) {
            // Stored later words read back as 10 + i; the rest stay 0.
            EXPECT_EQ(read.common.laterValues[i], i < testCase.laterValues ? 10u + i : 0u) << testCase.version;
        }
        if (testCase.nextGate != 0) {
            EffectInstrument tooNew;
            // The same bytes read at the next gate run past the read limit.
            EXPECT_EQ(readObject(testCase.nextGate, bytes,
                                 [&](RiffStream& stream) { return readEffectInstrument(tooNew, stream); }),
                      soundkit::kResultPastReadLimit);
        }
    }
}

TEST(InstrumentCommon, KindAboveTwoIsRefused) {
    EffectInstrument source;
    // Kind 3 is the first past the accepted range.
    source.common.instrumentKind = 3;
    const auto bytes = objectBytes(80, [&](BankWriter& writer) { writer.writeEffectInstrument(source); });
    EffectInstrument read;
    EXPECT_EQ(readObject(80, bytes, [&](RiffStream& stream) { return readEffectInstrument(read, stream); }),
              soundkit::kResultMalformedData);
}

TEST(Playlist, ModeRanges) {
    struct Case {
        std::uint32_t playMode;
        std::uint32_t secondMode;
        Result expected;
    };
    // Play mode 3 with second mode 2 is accepted; a second mode of 3, or a play mode of 4, is
    // refused.
    for (const Case& testCase : {Case{3, 2, soundkit::kResultOk}, Case{3, 3, soundkit::kResultMalformedData},
                                 Case{4, 0, soundkit::kResultMalformedData}}) {
        ValueStream values([&](ChunkWriter& writer) {
            writer.writeUInt32(testCase.playMode);
            writer.writeUInt32(testCase.secondMode);
            writer.writeGuidArray({});
        });
        Playlist playlist;
        EXPECT_EQ(readPlaylist(playlist, values.stream()), testCase.expected);
    }
}

TEST(EventInstrument, ReferencesCreatePropertyNodesEvenWithAnEmptyList) {
    EventInstrument source;
    source.id = makeGuid(1);
    // One reference to property 12, while the source has no properties of its own.
    source.references = {{12, makeGuid(2), 0.5f}};
    const auto bytes = objectBytes(80, [&](BankWriter& writer) { writer.writeEventInstrument(source); });
    EventInstrument read;
    ASSERT_EQ(readObject(80, bytes, [&](RiffStream& stream) { return readEventInstrument(read, stream); }),
              soundkit::kResultOk);
    ASSERT_EQ(read.properties.count(12), 1u);
    // The node made for the reference starts with kInitialFirstWord.
    EXPECT_EQ(read.properties.at(12).firstWord, PropertyNode::kInitialFirstWord);
}

}  // namespace
}  // namespace soundbank_test
