// Every object kind written at a spread of format versions and read back: fields a version
// carries come back as written, the others keep their constructed values.
#include <gtest/gtest.h>

#include <memory>

#include "tests/soundbank/BankTestSupport.h"
#include "tests/soundbank/ModelComparisons.h"
#include "tests/soundbank/RichBank.h"

namespace soundbank_test {
namespace {

using namespace soundkit::studio;

// A fixture parameterised by format version. Each test builds the rich bank, writes it at that
// version and checks read_ against source_. A field is expected as written only from the version
// that carries it; before that it holds the value the reader constructs.
class BankVersionTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    // SetUp runs before every test, so each test of each version gets a fresh source and a fresh
    // read. The ASSERT ends the test when the written bytes fail to read, so no half-read model
    // gets compared.
    void SetUp() override {
        source_ = buildRichBank();
        bankwriter::BankWriterOptions options;
        options.formatVersion = version();
        const std::vector<std::uint8_t> bytes = bankwriter::writeBank(*source_, options);
        ASSERT_EQ(readBankBytes(bytes, read_), soundkit::kResultOk);
    }

    // at(first) is true from firstVersion on: at version 52, at(53) is false and at(52) is true,
    // so a field that first appears at 53 is expected at its default.
    std::uint32_t version() const { return GetParam(); }
    bool at(std::uint32_t firstVersion) const { return version() >= firstVersion; }

    // Compares the whole property container key by key through its equality, not selected nodes.
    void expectProperties(const ModelObject& read, const ModelObject& source) const {
        EXPECT_EQ(read.properties, source.properties);
    }

    // Fields every version carries are compared directly. Each of the four later values is
    // expected as written only from its own first version. At version 72 the first three come
    // back, and the fourth, which starts at 80, reads as 0.
    void expectInstrumentCommon(const Instrument& read, const Instrument& source) const {
        const InstrumentCommon& got = read.common;
        const InstrumentCommon& want = source.common;
        EXPECT_EQ(got.firstGuid, want.firstGuid);
        EXPECT_EQ(got.values[0], want.values[0]);
        EXPECT_EQ(got.values[2], want.values[2]);
        EXPECT_EQ(got.flag, want.flag);
        EXPECT_EQ(got.fourthValue, want.fourthValue);
        EXPECT_EQ(got.volume, want.volume);
        EXPECT_EQ(got.fifthValue, want.fifthValue);
        EXPECT_EQ(got.sixthValue, want.sixthValue);
        EXPECT_EQ(got.instrumentKind, want.instrumentKind);
        EXPECT_EQ(got.kindValue, want.kindValue);
        EXPECT_EQ(got.secondGuid, want.secondGuid);
        EXPECT_EQ(got.scale, want.scale);
        EXPECT_EQ(got.seventhValue, want.seventhValue);
        EXPECT_EQ(got.limitValue, want.limitValue);
        EXPECT_EQ(got.routing, want.routing);
        const std::uint32_t laterFrom[] = {53, 71, 72, 80};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got.laterValues[i], at(laterFrom[i]) ? want.laterValues[i] : 0u) << "later value " << i;
        }
    }

    // read_ is a member, so its address stays fixed for the whole test. The Instruments test
    // relies on that when it expects each waveform's bank pointer to equal &read_.
    std::unique_ptr<BankModel> source_;
    BankModel read_;
};

// id and version match at every version. infoValue starts at 55, primaryEventCount at 65 and flags
// at 77, each reading 0 before. masterBusFlag is expected to be 1 at every version, whatever the
// source holds.
TEST_P(BankVersionTest, BankInfo) {
    EXPECT_EQ(read_.id, source_->id);
    EXPECT_EQ(read_.formatVersion, version());
    EXPECT_EQ(read_.infoValue, at(55) ? source_->infoValue : 0u);
    EXPECT_EQ(read_.primaryEventCount, at(65) ? source_->primaryEventCount : 0u);
    EXPECT_EQ(read_.flags, at(77) ? source_->flags : 0u);
    EXPECT_EQ(read_.masterBusFlag, 1u);
}

TEST_P(BankVersionTest, Buses) {
    // The three arrays are parallel: index i pairs a read bus list with its source list and with
    // the kind its bus must report. Each list must hold exactly one bus.
    const ObjectArray<Bus>* lists[] = {&read_.inputBuses, &read_.groupBuses, &read_.returnBuses, &read_.masterBuses};
    const ObjectArray<Bus>* sources[] = {&source_->inputBuses, &source_->groupBuses, &source_->returnBuses,
                                         &source_->masterBuses};
    const ModelKind kinds[] = {ModelKind::InputBus, ModelKind::GroupBus, ModelKind::ReturnBus, ModelKind::MasterBus};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(lists[i]->size(), 1u);
        const Bus& got = *lists[i]->front();
        const Bus& want = *sources[i]->front();
        EXPECT_EQ(got.kind(), kinds[i]);
        EXPECT_EQ(got.marker(), kLiveObjectMarker);
        EXPECT_EQ(got.id, want.id);
        // Only the master bus gains routing late, at 73. The other three kinds carry it at every
        // listed version, so at version 72 only i == 3 expects an empty RoutingRecord.
        const bool hasRouting = kinds[i] != ModelKind::MasterBus || at(73);
        EXPECT_EQ(got.routing, hasRouting ? want.routing : RoutingRecord{}) << i;
        EXPECT_EQ(got.busFlag, want.busFlag);
        EXPECT_EQ(got.busMode, want.busMode);
        EXPECT_EQ(got.firstGuids, want.firstGuids);
        EXPECT_EQ(got.secondGuids, want.secondGuids);
        EXPECT_EQ(got.stripFirstValue, want.stripFirstValue);
        EXPECT_EQ(got.stripSecondValue, want.stripSecondValue);
        // Before 66 the limit falls back to kBusLimitValueDefault rather than 0, while the extra
        // value falls back to 0.
        EXPECT_EQ(got.limitValue, at(66) ? want.limitValue : kBusLimitValueDefault);
        EXPECT_EQ(got.extraValue, at(66) ? want.extraValue : 0u);
        expectProperties(got, want);
    }
}

TEST_P(BankVersionTest, Effects) {
    ASSERT_EQ(read_.builtinEffects.size(), 2u);
    const BuiltinEffect& builtin = *read_.builtinEffects[0];
    const BuiltinEffect& builtinSource = *source_->builtinEffects[0];
    EXPECT_EQ(builtin.id, builtinSource.id);
    EXPECT_EQ(builtin.mode, builtinSource.mode);
    EXPECT_EQ(builtin.effectType, builtinSource.effectType);
    // The flag is checked against the version, not the source: false before 61 and true from 61
    // on. The plugin and send effects below follow the same rule.
    EXPECT_EQ(builtin.flag, at(61));
    EXPECT_EQ(builtin.parameters, builtinSource.parameters);
    expectProperties(builtin, builtinSource);
    EXPECT_TRUE(read_.builtinEffects[1]->flag) << "a loudness meter's flag is always set";

    ASSERT_EQ(read_.pluginEffects.size(), 1u);
    const PluginEffect& plugin = *read_.pluginEffects[0];
    EXPECT_EQ(plugin.mode, 2u);
    EXPECT_EQ(plugin.pluginName, "gain");
    // secondString starts at 54, which falls between the listed versions 52 and 55, so v52 expects
    // an empty string and v55 expects "variant".
    EXPECT_EQ(plugin.secondString, at(54) ? "variant" : "");
    EXPECT_EQ(plugin.flag, at(61));
    EXPECT_EQ(plugin.parameters, source_->pluginEffects[0]->parameters);

    ASSERT_EQ(read_.sendEffects.size(), 1u);
    const SendEffect& send = *read_.sendEffects[0];
    EXPECT_EQ(send.id, makeGuid(60));
    EXPECT_EQ(send.mode, 0u);
    EXPECT_EQ(send.sendTarget, makeGuid(30));
    EXPECT_EQ(send.sendValue, -6.5f);
    EXPECT_EQ(send.flag, at(61));

    ASSERT_EQ(read_.scefEffects.size(), 1u);
    const SCEFEffect& scef = *read_.scefEffects[0];
    EXPECT_EQ(scef.id, makeGuid(65));
    EXPECT_TRUE(scef.flag);
    EXPECT_EQ(scef.guids, ModelVector<Guid>{makeGuid(66)});
    // Mode 9 is read from 74 on; at 73 and below it stays 0.
    EXPECT_EQ(scef.mode, at(74) ? 9u : 0u);
}

TEST_P(BankVersionTest, VCAs) {
    ASSERT_EQ(read_.vcas.size(), 1u);
    const VCA& vca = *read_.vcas[0];
    EXPECT_EQ(vca.kind(), ModelKind::VCA);
    EXPECT_EQ(vca.id, makeGuid(70));
    EXPECT_EQ(vca.guids, ModelVector<Guid>{makeGuid(71)});
    EXPECT_EQ(vca.stripFirstValue, 1u);
    EXPECT_EQ(vca.stripSecondValue, 2u);
    // Properties start at 69. Older versions leave the VCA one node under key 0 whose first word
    // still holds PropertyNode::kInitialFirstWord, not an empty container.
    if (at(69)) {
        expectProperties(vca, *source_->vcas[0]);
    } else {
        ASSERT_EQ(vca.properties.size(), 1u);
        EXPECT_EQ(vca.properties.begin()->first, 0u);
        EXPECT_EQ(vca.properties.begin()->second.firstWord, PropertyNode::kInitialFirstWord);
    }
}

TEST_P(BankVersionTest, Events) {
    ASSERT_EQ(read_.events.size(), 1u);
    const Event& event = *read_.events[0];
    const Event& source = *source_->events[0];
    EXPECT_EQ(event.id, source.id);
    EXPECT_EQ(event.secondGuid, source.secondGuid);
    EXPECT_EQ(event.thirdGuid, source.thirdGuid);
    EXPECT_EQ(event.fourthGuid, source.fourthGuid);
    EXPECT_EQ(event.fifthGuid, source.fifthGuid);
    EXPECT_EQ(event.firstValue, 1u);
    EXPECT_EQ(event.secondValue, 2u);
    EXPECT_EQ(event.invertedFlag, 1u);
    EXPECT_EQ(event.thirdValue, 3u);
    EXPECT_EQ(event.guids, source.guids);
    EXPECT_EQ(event.namedValues, source.namedValues);
    EXPECT_EQ(event.namedStrings, source.namedStrings);
    // Version 44 is the only listed version below 48, so it alone expects fourthValue 0. lastValue
    // needs 78, so only v78 and v80 expect 55.
    EXPECT_EQ(event.fourthValue, at(48) ? 44u : 0u);
    EXPECT_EQ(event.lastValue, at(78) ? 55u : 0u);
    // Before 49 an event has no property nodes at all, unlike the VCA's single default node.
    if (at(49)) {
        expectProperties(event, source);
    } else {
        EXPECT_TRUE(event.properties.empty());
    }
}

TEST_P(BankVersionTest, TimelinesAndTransitions) {
    ASSERT_EQ(read_.timelines.size(), 1u);
    const Timeline& timeline = *read_.timelines[0];
    const Timeline& source = *source_->timelines[0];
    EXPECT_EQ(timeline.id, source.id);
    EXPECT_EQ(timeline.secondGuid, source.secondGuid);
    EXPECT_EQ(timeline.firstItems, source.firstItems);
    EXPECT_EQ(timeline.secondItems, source.secondItems);
    EXPECT_EQ(timeline.values, source.values);
    EXPECT_EQ(timeline.namedItems, source.namedItems);
    EXPECT_EQ(timeline.spanItems, source.spanItems);
    EXPECT_EQ(timeline.controlGuids, source.controlGuids);
    ASSERT_EQ(timeline.transitions.size(), 1u);
    const Transition& transition = timeline.transitions[0];
    const Transition& want = source.transitions[0];
    EXPECT_EQ(transition.firstGuid, want.firstGuid);
    EXPECT_EQ(transition.secondGuid, want.secondGuid);
    EXPECT_EQ(transition.firstValue, want.firstValue);
    EXPECT_EQ(transition.secondValue, want.secondValue);
    EXPECT_EQ(transition.conditions, want.conditions);
    EXPECT_EQ(transition.transitionKind, want.transitionKind);
    EXPECT_EQ(transition.kindValue, want.kindValue);
    EXPECT_EQ(transition.value, want.value);
    EXPECT_EQ(transition.lastValue, want.lastValue);
    // There are three ranges: before 52 the flag is true, from 52 to 55 it is false, and from 56
    // it is read as written. For example v51 gives !at(52) = true and v55 gives false.
    const bool expectedFlag = at(56) ? want.flag : !at(52);
    EXPECT_EQ(transition.flag, expectedFlag);

    const TransitionTimeline& got = transition.timeline;
    EXPECT_EQ(got.x, 10u);
    EXPECT_EQ(got.firstPairs, want.timeline.firstPairs);
    EXPECT_EQ(got.firstItems, want.timeline.firstItems);
    EXPECT_EQ(got.secondItems, want.timeline.secondItems);
    // x is 10 at every version. From 62, y and z read as written (4 and 6); before 62, y takes x's
    // value 10, z is 0, and the two extra pair lists and the guid stay empty.
    EXPECT_EQ(got.y, at(62) ? 4u : 10u);
    EXPECT_EQ(got.z, at(62) ? 6u : 0u) << "Z is lowered to X - Y";
    EXPECT_EQ(got.secondPairs, at(62) ? want.timeline.secondPairs : ModelVector<GuidPair>{});
    EXPECT_EQ(got.thirdPairs, at(62) ? want.timeline.thirdPairs : ModelVector<GuidPair>{});
    EXPECT_EQ(got.guid, at(62) ? want.timeline.guid : Guid{});
}

TEST_P(BankVersionTest, ParametersAndControlObjects) {
    ASSERT_EQ(read_.pmlos.size(), 1u);
    const PMLO& pmlo = *read_.pmlos[0];
    EXPECT_EQ(pmlo.id, makeGuid(120));
    EXPECT_EQ(pmlo.secondGuid, makeGuid(121));
    EXPECT_EQ(pmlo.thirdGuid, makeGuid(122));
    EXPECT_EQ(pmlo.entries, source_->pmlos[0]->entries);
    EXPECT_EQ(pmlo.controlGuids, source_->pmlos[0]->controlGuids);

    ASSERT_EQ(read_.parameters.size(), 1u);
    const Parameter& parameter = *read_.parameters[0];
    EXPECT_TRUE(parameter.firstFlag);
    EXPECT_EQ(parameter.type, 6u);
    EXPECT_EQ(parameter.name, "Speed");
    EXPECT_EQ(parameter.minimum, -10.0f);
    EXPECT_EQ(parameter.maximum, 10.0f);
    EXPECT_EQ(parameter.defaultValue, 2.5f);
    EXPECT_EQ(parameter.firstValue, 1u);
    EXPECT_EQ(parameter.secondValue, 2u);
    EXPECT_TRUE(parameter.secondFlag);
    EXPECT_EQ(parameter.guids, ModelVector<Guid>{makeGuid(131)});
    expectProperties(parameter, *source_->parameters[0]);

    ASSERT_EQ(read_.controllers.size(), 1u);
    EXPECT_EQ(read_.controllers[0]->fourthGuid, makeGuid(143));
    EXPECT_EQ(read_.controllers[0]->value, 4u);

    ASSERT_EQ(read_.curves.size(), 1u);
    const Curve& curve = *read_.curves[0];
    // Each curve point is checked against fixed numbers, not against the source. These hold at
    // every version: point 0 within 1e-4 of 3.4761, point 1 exactly 2 and point 2 exactly 0.
    ASSERT_EQ(curve.points.size(), 3u);
    EXPECT_EQ(curve.points[1].first, 3u);
    EXPECT_EQ(curve.points[1].shapeParameter, 0.5f);
    EXPECT_NEAR(curve.points[0].derivedValue, 3.4761f, 1e-4f);
    EXPECT_EQ(curve.points[1].derivedValue, 2.0f);
    EXPECT_EQ(curve.points[2].derivedValue, 0.0f);

    ASSERT_EQ(read_.mappings.size(), 1u);
    EXPECT_EQ(read_.mappings[0]->pairs, source_->mappings[0]->pairs);

    ASSERT_EQ(read_.modulators.size(), 3u) << "the kind-3 modulator adds nothing";
    EXPECT_EQ(read_.modulators[0]->values, source_->modulators[0]->values);
    EXPECT_EQ(read_.modulators[0]->secondGuid, makeGuid(251));
    EXPECT_EQ(read_.modulators[1]->id, makeGuid(253));
    EXPECT_EQ(read_.modulators[1]->values[1], 12u);
    EXPECT_EQ(read_.modulators[1]->values[2], 0u);
    EXPECT_EQ(read_.modulators[2]->values[3], 24u);
    EXPECT_EQ(read_.modulators[2]->target, makeGuid(255));
}

TEST_P(BankVersionTest, Instruments) {
    ASSERT_EQ(read_.multiInstruments.size(), 1u);
    const MultiInstrument& multi = *read_.multiInstruments[0];
    EXPECT_EQ(multi.id, makeGuid(170));
    // The playlist's second mode is expected to be 0 at every version, whatever the source holds.
    EXPECT_EQ(multi.playlist.playMode, 1u);
    EXPECT_EQ(multi.playlist.secondMode, 0u);
    EXPECT_EQ(multi.playlist.entries, source_->multiInstruments[0]->playlist.entries);
    expectInstrumentCommon(multi, *source_->multiInstruments[0]);
    expectProperties(multi, *source_->multiInstruments[0]);

    ASSERT_EQ(read_.spitInstruments.size(), 1u);
    const SPITInstrument& spit = *read_.spitInstruments[0];
    EXPECT_EQ(spit.firstValue, 1u);
    EXPECT_EQ(spit.secondValue, 2u);
    EXPECT_EQ(spit.firstPair[0], 0.5f);
    EXPECT_EQ(spit.firstPair[1], 0.75f);
    EXPECT_EQ(spit.secondPair[1], 4u);
    // lastValue starts at 57, between the listed versions 56 and 58, so v56 expects 0 and v58
    // expects 5.
    EXPECT_EQ(spit.lastValue, at(57) ? 5u : 0u);
    expectInstrumentCommon(spit, *source_->spitInstruments[0]);

    ASSERT_EQ(read_.programmerInstruments.size(), 1u);
    EXPECT_EQ(read_.programmerInstruments[0]->text, "dialogue");
    expectInstrumentCommon(*read_.programmerInstruments[0], *source_->programmerInstruments[0]);

    ASSERT_EQ(read_.eventInstruments.size(), 1u);
    const EventInstrument& eventInstrument = *read_.eventInstruments[0];
    EXPECT_EQ(eventInstrument.secondGuid, makeGuid(201));
    EXPECT_EQ(eventInstrument.value, 70.0f);
    EXPECT_EQ(eventInstrument.references, source_->eventInstruments[0]->references);
    EXPECT_EQ(eventInstrument.properties.count(12), 1u) << "a reference creates its property node";

    ASSERT_EQ(read_.waveformInstruments.size(), 1u);
    // The loading mode moves at 70. Before it, the waveform instrument holds 1 and the waveform
    // holds kLoadingModeNone; from 70, the instrument holds kLoadingModeNone and the waveform
    // holds 2.
    EXPECT_EQ(read_.waveformInstruments[0]->loadingMode, at(70) ? kLoadingModeNone : 1u);
    EXPECT_EQ(read_.waveformInstruments[0]->waveform, makeGuid(230));

    ASSERT_EQ(read_.effectInstruments.size(), 1u);
    EXPECT_EQ(read_.effectInstruments[0]->secondGuid, makeGuid(50));
    expectInstrumentCommon(*read_.effectInstruments[0], *source_->effectInstruments[0]);

    ASSERT_EQ(read_.waveforms.size(), 1u);
    const Waveform& waveform = *read_.waveforms[0];
    EXPECT_EQ(waveform.id, makeGuid(230));
    EXPECT_EQ(waveform.soundDataIndex, 1u);
    EXPECT_EQ(waveform.subSoundIndex, 2u);
    EXPECT_EQ(waveform.loadingMode, at(70) ? 2u : kLoadingModeNone);
    // The reader links each waveform back to the model it was read into, here read_.
    EXPECT_EQ(waveform.bank, &read_);
}

TEST_P(BankVersionTest, Snapshots) {
    ASSERT_EQ(read_.snapshots.size(), 1u);
    const Snapshot& snapshot = *read_.snapshots[0];
    EXPECT_EQ(snapshot.id, makeGuid(240));
    EXPECT_EQ(snapshot.value, 3u);
    EXPECT_EQ(snapshot.overrides, source_->snapshots[0]->overrides);
    EXPECT_TRUE(snapshot.flag);
    EXPECT_EQ(snapshot.enumeratedValue, 6u);
    // lastValue starts at 51 and falls back to kSnapshotLastValueDefault rather than 0. The
    // override property nodes 7 and 9 are expected at every version.
    EXPECT_EQ(snapshot.lastValue, at(51) ? 50.0f : kSnapshotLastValueDefault);
    EXPECT_EQ(snapshot.properties.count(7), 1u) << "an override creates its property node";
    EXPECT_EQ(snapshot.properties.count(9), 1u);
}

// Writes the same source at the same version with uniformArrays off and reads it into a second
// model. The four arrays checked must equal those of the uniform read; for curves only the point
// count is compared.
TEST_P(BankVersionTest, NonUniformArraysReadTheSame) {
    bankwriter::BankWriterOptions options;
    options.formatVersion = version();
    options.uniformArrays = false;
    BankModel nonUniform;
    ASSERT_EQ(readBankBytes(bankwriter::writeBank(*source_, options), nonUniform), soundkit::kResultOk);
    EXPECT_EQ(nonUniform.timelines[0]->transitions[0].timeline.firstPairs,
              read_.timelines[0]->transitions[0].timeline.firstPairs);
    EXPECT_EQ(nonUniform.inputBuses[0]->secondGuids, read_.inputBuses[0]->secondGuids);
    EXPECT_EQ(nonUniform.curves[0]->points.size(), read_.curves[0]->points.size());
    EXPECT_EQ(nonUniform.snapshots[0]->overrides, read_.snapshots[0]->overrides);
}

// The versions sit on or beside the first versions the tests check; for example 65 and 66 straddle
// the bus limit change, and 72 and 73 the master bus routing. Instances are named v44, v48 and so
// on.
INSTANTIATE_TEST_SUITE_P(FormatVersions, BankVersionTest,
                         ::testing::Values(44u, 48u, 49u, 51u, 52u, 55u, 56u, 58u, 59u, 60u, 61u, 62u, 65u, 66u,
                                           67u, 68u, 69u, 70u, 72u, 73u, 74u, 77u, 78u, 80u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return "v" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace soundbank_test
