/*
 * Checks how float interpolation curves map a progress value to a value between a start and an
 * end. It then checks how modifiers built on those curves drive a reserved source's gain, pan and
 * pitch and the engine's master gain. Finally it checks how an interrupt target group passes mute
 * and enable on to its members. Each modifier test starts from a fresh engine with one looping
 * source already playing, so that a stop on completion can be seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/sound/SNAudioInterruptTargetGroup.h"
#include "engine/sound/SNFloatInterpolator.h"
#include "engine/sound/SNPropertyModifier.h"
#include "engine/sound/SNSoundEngine.h"
#include "engine/sound/SNSoundSource.h"
#include "platform/linux/SoundContext.h"
#include "tests/CaseNames.h"
#include "tests/engine/sound/SoundFixtures.h"

namespace {

// One curve sample: interpolating at t from start to end with the given curve type must give
// expected, and what names the case in failure output and in the generated test name.
struct CurveCase {
    const char* what;
    int type;
    float start;
    float end;
    float t;
    float expected;
};

// gtest calls this to print a failing parameter as its description rather than as raw bytes.
void PrintTo(const CurveCase& curve, std::ostream* out) { *out << curve.what; }

class InterpolatorTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(InterpolatorTest, FollowsItsCurve) {
    const CurveCase& c = GetParam();
    EXPECT_FLOAT_EQ(SNFloatInterpolator(c.type, c.start, c.end).interpolate(c.t), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Curves, InterpolatorTest,
    ::testing::Values(CurveCase{"linear halfway", SNInterpolationLinear, 0.2f, 1.0f, 0.5f, 0.6f},
                      CurveCase{"linear below zero", SNInterpolationLinear, 0.0f, 1.0f, -0.5f, -0.5f},
                      CurveCase{"s-curve quarter", SNInterpolationSCurve, 0.0f, 1.0f, 0.25f, 0.15625f},
                      CurveCase{"s-curve falling", SNInterpolationSCurve, 1.0f, 0.0f, 0.75f, 0.15625f},
                      CurveCase{"exponential fade-in halfway", SNInterpolationExponential, 0.0f, 1.0f, 0.5f,
                                0.03125f - 0.001f},
                      CurveCase{"exponential fade-in at zero", SNInterpolationExponential, 0.2f, 1.0f, 0.0f, 0.2f},
                      CurveCase{"exponential fade-out halfway", SNInterpolationExponential, 1.0f, 0.0f, 0.5f,
                                0.03125f},
                      CurveCase{"unknown type is linear", 9, 0.0f, 2.0f, 0.25f, 0.5f},
                      CurveCase{"one is the end", SNInterpolationExponential, 0.0f, 1.0f, 1.0f, 1.0f},
                      CurveCase{"past one is the end", SNInterpolationSCurve, 0.0f, 0.8f, 3.0f, 0.8f},
                      CurveCase{"not a number is the end", SNInterpolationLinear, 0.0f, 0.8f,
                                std::numeric_limits<float>::quiet_NaN(), 0.8f}),
    [](const auto& info) { return case_names::readable(info.param.what); });

// A playing reserved source and its engine.
class ModifierTest : public ::testing::Test {
protected:
    // Buffer 0 gets 0.2 s of square wave at 22050 Hz, and the byte count is samples times two
    // because each mono sample is 16 bits. The source is reserved from group 0 and set looping so
    // it is still playing when a fader later checks that it stopped.
    void SetUp() override {
        engine_ = SNSoundEngine::create();
        ASSERT_TRUE(engine_->functioning());
        const std::vector<std::int16_t> tone = sound_test::squareWave(22050, 0.2, 440, 8000);
        ASSERT_TRUE(engine_->loadBufferFromData(0, tone.data(), SNFormatMono16, static_cast<int>(tone.size() * 2),
                                                22050));
        source_ = engine_->soundSourceForSound(0, 0);
        ASSERT_NE(source_, nullptr);
        source_->setLooping(true);
        ASSERT_TRUE(source_->play());
    }

    std::shared_ptr<SNSoundEngine> engine_;
    std::shared_ptr<SNSoundSource> source_;
};

// An S-curve from 1.0 to 0.1 at half progress gives 1.0 − 0.9·0.5 = 0.55. Changing the end value
// retargets the same fader, so from 1.0 to 0 at 0.5 it gives 0.5. Progress 1.5 lands exactly on
// the end, and with stop-when-complete set that also stops the source.
TEST_F(ModifierTest, AFadeSetsTheEndExactlyAndStopsItsTargetWhenAsked) {
    SNSoundSourceFader fader(source_, SNInterpolationSCurve, 1.0f, 0.1f);
    fader.modify(0.5f);
    EXPECT_FLOAT_EQ(source_->gain(), 0.55f);
    fader.modify(1.0f);
    EXPECT_FLOAT_EQ(source_->gain(), 0.1f);
    EXPECT_TRUE(source_->isPlaying());

    fader.setStopTargetWhenComplete(true);
    fader.setEndValue(0.0f);
    fader.modify(0.5f);
    EXPECT_FLOAT_EQ(source_->gain(), 0.5f) << "the new end moved the curve";
    fader.modify(1.5f);
    EXPECT_FLOAT_EQ(source_->gain(), 0.0f);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(ModifierTest, PannerAndPitchBenderMoveTheirProperties) {
    SNSoundSourcePanner panner(source_, SNInterpolationLinear, -1.0f, 1.0f);
    panner.modify(0.75f);
    EXPECT_FLOAT_EQ(source_->pan(), 0.5f);
    SNSoundSourcePitchBender bender(source_, SNInterpolationLinear, 1.0f, 2.0f);
    bender.setStartValue(0.5f);
    bender.modify(0.5f);
    EXPECT_FLOAT_EQ(source_->pitch(), 1.25f);
}

// Reaching the end with stop-when-complete set stops sounds across the whole engine, so the
// fixture's reserved source stops too.
TEST_F(ModifierTest, TheEngineFaderMovesTheMasterGainAndStopsEverything) {
    SNSoundEngineFader fader(engine_, SNInterpolationExponential, 1.0f, 0.0f);
    fader.setStopTargetWhenComplete(true);
    fader.modify(0.1f);
    EXPECT_FLOAT_EQ(engine_->masterGain(), 0.5f);
    fader.modify(1.0f);
    EXPECT_FLOAT_EQ(engine_->masterGain(), 0.0f);
    EXPECT_FALSE(source_->isPlaying());
}

// Records what the group tells it.
class InterruptProbe : public SNAudioInterruptProtocol {
public:
    bool mute() override { return mute_; }
    void setMute(bool mute) override {
        mute_ = mute;
        ++calls;
    }
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabled) override {
        enabled_ = enabled;
        ++calls;
    }
    // Counts every setter call, so the test can prove that the group skips sending a value a
    // member already holds.
    int calls = 0;

private:
    bool mute_ = false;
    bool enabled_ = true;
};

// A member added to a muted group is muted as it joins. A removed member keeps its last state when
// the group changes again. Adding null is only called, with nothing asserted after it.
TEST(InterruptTargetGroupTest, MembersFollowTheGroup) {
    SNAudioInterruptTargetGroup group;
    auto first = std::make_shared<InterruptProbe>();
    group.addAudioInterruptTarget(first);
    group.setMute(true);
    EXPECT_TRUE(first->mute());

    auto joining = std::make_shared<InterruptProbe>();
    group.addAudioInterruptTarget(joining);
    EXPECT_TRUE(joining->mute()) << "a member joining a muted group is muted at once";

    group.setEnabled(false);
    group.setMute(false);
    EXPECT_FALSE(first->mute());
    EXPECT_FALSE(joining->mute());
    EXPECT_FALSE(first->enabled());

    // first already holds mute false, so a repeated setMute(false) must not reach it.
    const int callsBefore = first->calls;
    group.setMute(false);
    EXPECT_EQ(first->calls, callsBefore) << "an unchanged value is not sent";

    group.removeAudioInterruptTarget(joining.get());
    group.setMute(true);
    EXPECT_TRUE(first->mute());
    EXPECT_FALSE(joining->mute());
    group.addAudioInterruptTarget(nullptr);
}

// Muting the group drives the source's context gain and the listener gain to zero. Unmuting
// restores the source's own 0.6 and a listener gain of 1.0.
TEST_F(ModifierTest, AGroupMutesRealSourcesAndRestoresTheirGain) {
    source_->setGain(0.6f);
    SNAudioInterruptTargetGroup group;
    group.addAudioInterruptTarget(source_);
    group.addAudioInterruptTarget(engine_);
    group.setMute(true);
    EXPECT_FLOAT_EQ(engine_->openALContext()->gain(source_->sourceId()), 0.0f);
    EXPECT_FLOAT_EQ(engine_->openALContext()->listenerGain(), 0.0f);
    group.setMute(false);
    EXPECT_FLOAT_EQ(engine_->openALContext()->gain(source_->sourceId()), 0.6f);
    EXPECT_FLOAT_EQ(engine_->openALContext()->listenerGain(), 1.0f);
}

}  // namespace
