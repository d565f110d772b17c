// The synthesiser: notes, descriptions and their refusals, oscillators, envelopes, filters, tracks,
// loops, WAV files and the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "tests/support/ScratchFolder.h"
#include "tools/common/BoundedJson.h"
#include "tools/common/Excerpt.h"
#include "tools/common/InputFile.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/NoteSequence.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/SoundDescription.h"
#include "tools/synth/Wav.h"

namespace {

using nlohmann::json;

// 2π, used to generate the sine test tones fed to the filters.
constexpr double kTwoPi = 6.283185307179586;
// The default sample rate, as the defaults test asserts. crossingsPerSecond and the sample
// positions used below assume renders at this rate.
constexpr std::uint32_t kRate = 22050;

// A one-shot of one voice, a tenth of a second long unless the voice says more.
json oneVoice(json voice, double seconds = 0.1) {
    // Every field a one-shot needs is present. At the default rate, 0.1 s is 2205 frames.
    return {{"bus", "bus:/bruitage"}, {"loop", false}, {"seconds", seconds}, {"voices", json::array({voice})}};
}

synth::SoundDescription describe(const json& description) {
    synth::SoundDescription sound;
    std::string error;
    // EXPECT rather than ASSERT, so a refused description records a failure and a default-built
    // sound is still returned.
    EXPECT_TRUE(synth::readSoundDescription(description.dump(), &sound, &error)) << error;
    return sound;
}

std::vector<std::int16_t> render(const json& description) {
    std::vector<std::int16_t> samples;
    std::string error;
    EXPECT_TRUE(synth::renderSound(describe(description), &samples, &error)) << error;
    return samples;
}

// Sign changes per second over [begin, end): twice the frequency of a plain tone.
double crossingsPerSecond(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end) {
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        // A zero sample counts as non-negative, so only a move across zero from below or to below
        // counts as a crossing.
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    }
    // The count is scaled from the window to one second. For 441 Hz over 9000 samples, about 360
    // crossings become 360 * 22050 / 9000 = 882. begin must be below end.
    return crossings * static_cast<double>(kRate) / static_cast<double>(end - begin);
}

int peak(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end) {
    int loudest = 0;
    for (std::size_t i = begin; i < end; ++i) {
        // The sample is widened to int before abs, because the absolute value of -32768 does not
        // fit in int16_t. An empty range gives 0.
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    }
    return loudest;
}

std::string testFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per test suite and test, made if absent. The tests that use it remove it at the
    // end.
    const std::string folder = test_support::scratchFolder() + "synth_" + info->test_suite_name() + "_" + info->name();
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(Notes, ReadNamesOctavesAndLengths) {
    std::vector<synth::Note> notes;
    std::string error;
    // Notes are separated by single spaces, double spaces or a tab. A note without a length lasts
    // one beat, "r" is a rest, and "x" is a hit.
    ASSERT_TRUE(synth::readNotes("A4 C4:0.5  F#3:2\tBb2:0.25 r:3 x", &notes, &error)) << error;
    ASSERT_EQ(notes.size(), 6u);
    // A4 is 440 Hz, and the others follow equal temperament: C4 ≈ 261.63, F#3 ≈ 185.00, Bb2 ≈
    // 116.54.
    EXPECT_DOUBLE_EQ(notes[0].frequency, 440.0);
    EXPECT_DOUBLE_EQ(notes[0].beats, 1.0);
    EXPECT_NEAR(notes[1].frequency, 261.6256, 1e-3);
    EXPECT_DOUBLE_EQ(notes[1].beats, 0.5);
    EXPECT_NEAR(notes[2].frequency, 184.9972, 1e-3);
    EXPECT_NEAR(notes[3].frequency, 116.5409, 1e-3);
    EXPECT_EQ(notes[4].kind, synth::Note::Kind::Rest);
    EXPECT_DOUBLE_EQ(notes[4].beats, 3.0);
    EXPECT_EQ(notes[5].kind, synth::Note::Kind::Hit);
}

TEST(Notes, RefuseWhatIsNoNote) {
    // Each text is refused with a non-empty error: blank input, an unknown letter, octave 9, a
    // missing octave, two accidentals, a lowercase letter, an empty, negative, exponent, infinite,
    // zero or 65-beat length, a length with a bare leading or trailing dot, and a rest with a
    // non-numeric length.
    for (const char* text : {"", "   ", "H4", "C9", "C", "C#b4", "c4", "C4:", "C4:-1", "C4:1e3", "C4:inf", "C4:0",
                             "C4:65", "C4:.5", "C4:1.", "r:x"}) {
        std::vector<synth::Note> notes;
        std::string error;
        EXPECT_FALSE(synth::readNotes(text, &notes, &error)) << "\"" << text << "\"";
        EXPECT_FALSE(error.empty()) << text;
    }
}

struct RefusedCase {
    const char* name;
    std::string text;
    const char* problem;
    // Spaces added to the text when the case runs, so a large text is not built with the table.
    std::size_t padding = 0;
};

// Each refusal names the field and the problem in one line.
class RefusedDescription : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDescription, IsRefusedWithOneLineNamingTheField) {
    synth::SoundDescription sound;
    std::string error;
    EXPECT_FALSE(synth::readSoundDescription(GetParam().text + std::string(GetParam().padding, ' '), &sound, &error));
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

json withField(json description, const json::json_pointer& where, json value) {
    // The description is taken by value, so the shared kSine and kTrack constants are never
    // changed.
    description[where] = std::move(value);
    return description;
}

json without(json description, const std::string& key) {
    description.erase(key);
    return description;
}

// One level deeper than the tools' bound, counting the description's own object.
std::string deeplyNested() {
    std::string text = R"({"bus": "bus:/bruitage", "loop": false, "seconds": 0.1, "voices": )";
    // The voices value is kMaxJsonNesting nested arrays. Together with the description's own
    // object, that is one level more than the bound.
    text += std::string(tools::kMaxJsonNesting, '[') + std::string(tools::kMaxJsonNesting, ']') + "}";
    return text;
}

const json kSine = oneVoice({{"wave", "sine"}, {"pitch", 440}});
// Four one-beat notes fill the sound's four beats. At 120 beats a minute that is 2 seconds, as the
// defaults test asserts.
const json kTrack = {{"bus", "bus:/background"}, {"loop", true}, {"tempo", 120}, {"beats", 4},
                     {"tracks", json::array({{{"notes", "C4 E4 G4 C5"}, {"voices", json::array({{{"wave", "saw"}}})}}})}};

// NotesLongerThanTheSound repeats the four notes twice, giving 8 beats in a 4-beat sound.
// HitWithoutPitch uses hits in a voice with no pitch. NoVoices has neither voices nor tracks.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, RefusedDescription,
    ::testing::Values(
        RefusedCase{"MalformedJson", R"({"bus": "bus:/bruitage", "loop": fals)", "not JSON"},
        RefusedCase{"NotAnObject", "[1, 2]", "expected an object"},
        RefusedCase{"MissingBus", without(kSine, "bus").dump(), "missing field \"bus\""},
        RefusedCase{"MissingLoop", without(kSine, "loop").dump(), "missing field \"loop\""},
        RefusedCase{"MissingLength", without(kSine, "seconds").dump(), "missing field \"seconds\""},
        RefusedCase{"MissingWave", withField(kSine, "/voices/0"_json_pointer, {{"pitch", 440}}).dump(),
                    "voices[0]: missing field \"wave\""},
        RefusedCase{"MissingPitch", withField(kSine, "/voices/0"_json_pointer, {{"wave", "square"}}).dump(),
                    "voices[0]: missing field \"pitch\""},
        RefusedCase{"UnknownOscillator", withField(kSine, "/voices/0/wave"_json_pointer, "sinus").dump(),
                    "voices[0].wave: unknown oscillator \"sinus\""},
        RefusedCase{"UnknownField", withField(kSine, "/voices/0/envelope"_json_pointer, {{"atack", 0.1}}).dump(),
                    "voices[0].envelope: unknown field \"atack\""},
        RefusedCase{"UnknownFilter", withField(kSine, "/voices/0/filter"_json_pointer, {{"type", "notch"}, {"cutoff", 100}}).dump(),
                    "voices[0].filter.type: unknown filter"},
        RefusedCase{"WrongKind", withField(kSine, "/loop"_json_pointer, "yes").dump(), "loop: expected true or false"},
        RefusedCase{"OutOfRange", withField(kSine, "/voices/0/pitch"_json_pointer, 20000).dump(),
                    "voices[0].pitch: 20000 is outside"},
        RefusedCase{"NotABus", withField(kSine, "/bus"_json_pointer, "effects").dump(), "bus: \"effects\" is not a bus path"},
        RefusedCase{"SecondsAndBeats", withField(withField(kSine, "/beats"_json_pointer, 4), "/tempo"_json_pointer, 120).dump(),
                    "not both"},
        RefusedCase{"TracksWithoutTempo", without(kTrack, "tempo").dump(), "missing field \"tempo\""},
        RefusedCase{"NotesLongerThanTheSound", withField(kTrack, "/tracks/0/repeat"_json_pointer, 2).dump(),
                    "tracks[0].notes: 8 beats, longer than the sound's 4"},
        RefusedCase{"BadNote", withField(kTrack, "/tracks/0/notes"_json_pointer, "C4 Q4").dump(), "\"Q4\" is not a note"},
        RefusedCase{"HitWithoutPitch", withField(kTrack, "/tracks/0/notes"_json_pointer, "x x").dump(),
                    "tracks[0].voices[0]: a hit (\"x\") needs the voice's \"pitch\""},
        RefusedCase{"OneShotPastItsEnd", withField(kSine, "/voices/0/length"_json_pointer, 0.2).dump(),
                    "voices[0]: sounds until 0.21 s, past the end"},
        RefusedCase{"ParameterTwice", withField(kSine, "/parameters"_json_pointer, json::array({{{"name", "Volume"}}, {{"name", "Volume"}}})).dump(),
                    "parameters[1].name: \"Volume\" is named twice"},
        RefusedCase{"OnePoleBandPass", withField(kSine, "/voices/0/filter"_json_pointer, {{"type", "bandpass"}, {"cutoff", 900}, {"poles", 1}}).dump(),
                    "a band pass needs 2 poles"},
        RefusedCase{"NoVoices", without(kSine, "voices").dump(), "no \"voices\" and no \"tracks\""},
        RefusedCase{"NestedTooDeep", deeplyNested(), "nested deeper than"},
        RefusedCase{"TooLarge", kSine.dump(), "larger than", tools::kMaxInputBytes}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A track of many notes with long releases would take minutes to render: it is refused up front.
TEST(Description, RenderingIsBounded) {
    // 256 beats at 1200 beats a minute is 12.8 s at 48000 Hz. Each of the 16 tracks plays its
    // quarter-beat note 64 times across 8 voices, which makes 8192 notes, each releasing over 10
    // s.
    json heavy = {{"bus", "bus:/bruitage"}, {"loop", true}, {"tempo", 1200}, {"beats", 256}, {"rate", 48000},
                  {"tracks", json::array()}};
    for (int track = 0; track < 16; ++track) {
        json voices = json::array();
        for (int voice = 0; voice < 8; ++voice) {
            voices.push_back({{"wave", "saw"}, {"envelope", {{"release", 10}}}});
        }
        heavy["tracks"].push_back({{"notes", "C4:0.25"}, {"repeat", 64}, {"voices", voices}});
    }
    synth::SoundDescription sound;
    std::string error;
    EXPECT_FALSE(synth::readSoundDescription(heavy.dump(), &sound, &error));
    EXPECT_NE(error.find("too long to render"), std::string::npos) << error;
}

TEST(Description, DefaultsAndTheVoicesDefaultLength) {
    const synth::SoundDescription oneShot = describe(kSine);
    EXPECT_EQ(oneShot.rate, kRate);
    EXPECT_EQ(oneShot.peak, -6.0);
    // 0.1 s at 22050 Hz is 2205 frames.
    EXPECT_EQ(oneShot.frameCount(), 2205u);
    EXPECT_DOUBLE_EQ(oneShot.heldSeconds(oneShot.voices[0]), 0.1 - oneShot.voices[0].envelope.release)
        << "a one-shot's voice releases in time to end with it";
    const synth::SoundDescription loop = describe(withField(kSine, "/loop"_json_pointer, true));
    EXPECT_DOUBLE_EQ(loop.heldSeconds(loop.voices[0]), 0.1) << "a loop's voice is held to its end";
    const synth::SoundDescription music = describe(kTrack);
    // Four beats at 120 beats a minute last 2 seconds.
    EXPECT_DOUBLE_EQ(music.seconds, 2.0);
    EXPECT_EQ(music.tracks[0].notes.size(), 4u);
}

TEST(Render, IsDeterministicAndPeaksAtItsLevel) {
    const json noisy = oneVoice({{"wave", "noise"}, {"seed", 9}, {"filter", {{"type", "bandpass"}, {"cutoff", 900}}}});
    const std::vector<std::int16_t> first = render(withField(noisy, "/peak"_json_pointer, -12));
    EXPECT_EQ(first, render(withField(noisy, "/peak"_json_pointer, -12)));
    EXPECT_EQ(first.size(), 2205u);
    // −12 dB is 10^(−0.6) ≈ 0.2512 of full scale, which is 8231 after rounding. The loudest sample
    // must land on exactly that value, so the render scales the sound to its peak.
    EXPECT_EQ(peak(first, 0, first.size()), std::lround(std::pow(10.0, -12.0 / 20.0) * 32767.0));
    const std::vector<std::int16_t> otherSeed = render(withField(noisy, "/voices/0/seed"_json_pointer, 10));
    // The same seed must give identical samples, and a different seed must give different ones.
    EXPECT_NE(first, otherSeed);
}

TEST(Render, SilenceIsRefused) {
    std::vector<std::int16_t> samples;
    std::string error;
    // With a gain of 0 every sample is zero, and the refusal carries exactly this message.
    EXPECT_FALSE(synth::renderSound(describe(oneVoice({{"wave", "sine"}, {"pitch", 440}, {"gain", 0}})), &samples, &error));
    EXPECT_EQ(error, "the sound is silent");
}

// Every oscillator repeats at its pitch: a tone of 441 Hz changes sign 882 times a second.
TEST(Render, EveryOscillatorPlaysItsPitch) {
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        const std::vector<std::int16_t> samples = render(oneVoice({{"wave", wave}, {"pitch", 441}}, 0.5));
        // The window leaves out the first 1000 samples. The tolerance of 12 crossings a second
        // applies to every wave alike.
        EXPECT_NEAR(crossingsPerSecond(samples, 1000, 10000), 882.0, 12.0) << wave;
    }
    // Noise held for a period of 300 Hz changes its value 300 times a second at most.
    const std::vector<std::int16_t> grainy = render(oneVoice({{"wave", "noise"}, {"pitch", 300}}, 0.5));
    int changes = 0;
    for (std::size_t i = 1001; i < 10000; ++i) {
        changes += grainy[i] != grainy[i - 1] ? 1 : 0;
    }
    // 9000 samples at 300 changes a second over 22050 Hz gives 122 in integer division. The count
    // is held between 61 and 124.
    EXPECT_LE(changes, 9000 * 300 / 22050 + 2);
    EXPECT_GT(changes, 9000 * 300 / 22050 / 2);
}

// Every wave swings evenly about zero, a pulse of any width too: a sound with an offset would step by it
// where it is stopped. 441 Hz repeats every 50 samples, so the mean is taken over whole periods.
TEST(Render, EveryOscillatorIsCentredOnZero) {
    // A near-instant attack and release with full sustain keep the level steady across the
    // measured window.
    const json sustained = {{"attack", 0.001}, {"decay", 0.0}, {"sustain", 1.0}, {"release", 0.001}};
    const json waves[] = {
        {{"wave", "sine"}},
        {{"wave", "saw"}},
        {{"wave", "triangle"}},
        {{"wave", "square"}, {"duty", 0.5}},
        {{"wave", "square"}, {"duty", 0.25}},
        {{"wave", "square"}, {"duty", 0.1}},
        {{"wave", "square"}, {"duty", 0.8}},
    };
    for (json voice : waves) {
        voice["pitch"] = 441;
        voice["envelope"] = sustained;
        const std::vector<std::int16_t> samples = render(oneVoice(voice, 0.5));
        const std::size_t begin = 1000;
        // 22050 / 441 is exactly 50 samples per period, so 10000 samples span 200 whole periods.
        const std::size_t end = begin + 50 * 200;
        double sum = 0.0;
        for (std::size_t i = begin; i < end; ++i) {
            sum += samples[i];
        }
        // The mean must stay within half a percent of the window's peak.
        EXPECT_LE(std::abs(sum / static_cast<double>(end - begin)), 0.005 * peak(samples, begin, end)) << voice;
    }
}

TEST(Render, SweepsAndVibratoMoveThePitch) {
    const std::vector<std::int16_t> swept = render(oneVoice({{"wave", "sine"}, {"pitch", 200}, {"length", 0.5},
                                                             {"sweep", {{"factor", 4}, {"seconds", 0.2}}}},
                                                            0.6));
    // The sweep goes from 200 Hz to 800 Hz over 0.2 s. The first 400 samples, about 18 ms, are
    // still near 200 Hz, which is 400 crossings a second; the tolerance is wide because the pitch
    // is already rising.
    EXPECT_NEAR(crossingsPerSecond(swept, 0, 400), 400.0, 80.0) << "at its start";
    // Samples 5000 to 10000 lie about 0.23 to 0.45 s in, after the sweep and within the 0.5 s
    // length, at 800 Hz, which is 1600 crossings.
    EXPECT_NEAR(crossingsPerSecond(swept, 5000, 10000), 1600.0, 20.0) << "held at four times after the sweep";
    const std::vector<std::int16_t> vibrato = render(oneVoice({{"wave", "sine"}, {"pitch", 400},
                                                               {"vibrato", {{"rate", 5}, {"depth", 12}}}},
                                                              0.2));
    // At a 5 Hz rate, a quarter of a vibrato cycle is 0.05 s, which is 1102 samples. With a depth
    // of 12 the pitch rises toward twice 400 Hz, so the average lies between 800 and 1600
    // crossings.
    EXPECT_NEAR(crossingsPerSecond(vibrato, 0, 1102), 800.0 * 1.7, 250.0) << "an octave up in the first quarter";
}

TEST(Envelope, RisesDecaysSustainsAndReleases) {
    synth::Envelope shape;
    shape.attack = 0.01;
    shape.decay = 0.02;
    shape.sustain = 0.5;
    shape.release = 0.04;
    shape.shape = synth::EnvelopeShape::Linear;
    // At 1000 samples a second, the attack lasts 10 samples and the decay 20, the note is held for
    // 100 samples, and the release lasts 40, so the length is 140.
    const synth::EnvelopeCurve linear(shape, 1000.0, 100);
    EXPECT_EQ(linear.length(), 140u);
    EXPECT_DOUBLE_EQ(linear.level(0), 0.0);
    // Sample 5 is halfway through the attack, and sample 20 is halfway through the decay from 1 to
    // 0.5. Sample 120 is halfway through the release that starts at sample 100.
    EXPECT_DOUBLE_EQ(linear.level(5), 0.5);
    EXPECT_DOUBLE_EQ(linear.level(10), 1.0);
    EXPECT_DOUBLE_EQ(linear.level(20), 0.75);
    EXPECT_DOUBLE_EQ(linear.level(60), 0.5);
    EXPECT_DOUBLE_EQ(linear.level(120), 0.25);
    EXPECT_DOUBLE_EQ(linear.level(140), 0.0);
    shape.shape = synth::EnvelopeShape::Exponential;
    const synth::EnvelopeCurve exponential(shape, 1000.0, 100);
    EXPECT_LT(exponential.level(20), 0.6) << "falls fast first";
    // The exponential decay still reaches the sustain level exactly when the decay ends, at sample
    // 30.
    EXPECT_DOUBLE_EQ(exponential.level(30), 0.5);
    EXPECT_LT(exponential.level(120), 0.1);
    EXPECT_GT(exponential.level(139), 0.0);
    EXPECT_DOUBLE_EQ(exponential.level(140), 0.0) << "and still ends exactly";
    // Released before its attack ends: the release starts from where the attack got to.
    const synth::EnvelopeCurve early(shape, 1000.0, 5);
    // Even with the exponential shape, the attack is at 0.5 by sample 5, where the release begins.
    EXPECT_DOUBLE_EQ(early.level(5), 0.5);
}

struct FilterCase {
    synth::FilterType type;
    int poles;
    // The frequencies in Hz of the test tones expected to pass and to be weakened.
    double passed;
    double stopped;
};

// A filter passes the tone on its side of the cutoff (1 kHz) and weakens the one on the other side.
TEST(Filter, PassesOneSideOfItsCutoff) {
    const FilterCase cases[] = {
        {synth::FilterType::Lowpass, 2, 200.0, 5000.0},  {synth::FilterType::Lowpass, 1, 100.0, 8000.0},
        {synth::FilterType::Highpass, 2, 5000.0, 200.0}, {synth::FilterType::Highpass, 1, 8000.0, 100.0},
        {synth::FilterType::Bandpass, 2, 1000.0, 100.0}, {synth::FilterType::Bandpass, 2, 1000.0, 8000.0},
    };
    const auto steadyPeak = [](const synth::Filter& filter, double frequency) {
        synth::FilterState state(filter, kRate);
        double loudest = 0.0;
        for (int i = 0; i < 8000; ++i) {
            const double out = state.process(std::sin(kTwoPi * frequency * i / kRate), filter.cutoff);
            // The loudest value is reset to zero until sample 4000, so the filter's start-up does
            // not count toward the peak.
            loudest = i > 4000 ? std::max(loudest, std::abs(out)) : 0.0;
        }
        return loudest;
    };
    for (const FilterCase& test : cases) {
        synth::Filter filter;
        filter.type = test.type;
        filter.poles = test.poles;
        filter.cutoff = 1000.0;
        // 0.7071 is about 1/√2. The band pass uses a q of 2.
        filter.q = test.type == synth::FilterType::Bandpass ? 2.0 : 0.7071;
        const double passed = steadyPeak(filter, test.passed);
        const double stopped = steadyPeak(filter, test.stopped);
        EXPECT_GT(passed, 0.8) << static_cast<int>(test.type) << " " << test.poles;
        // Two poles must bring the stopped tone below 0.1 of its input, while one pole only needs
        // to reach 0.2.
        EXPECT_LT(stopped, test.poles == 2 ? 0.1 : 0.2) << static_cast<int>(test.type) << " " << test.poles;
    }
}

TEST(Render, TracksPlaceTheirNotesOnTheBeat) {
    json track = kTrack;
    track["loop"] = false;
    // Two beats of rest at 120 beats a minute put the A4 at 1.0 s, which is sample 22050.
    track["tracks"][0]["notes"] = "r:2 A4:1";
    track["tracks"][0]["voices"][0]["wave"] = "sine";
    const std::vector<std::int16_t> samples = render(track);
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0) {
        ++first;
    }
    // The test expects sample 22050 itself to be zero, so the first non-zero sample is 22051.
    EXPECT_EQ(first, kRate + 1) << "the third beat at 120 beats a minute starts at one second";
    // A4 at 440 Hz gives 880 crossings a second.
    EXPECT_NEAR(crossingsPerSecond(samples, kRate + 1000, kRate + 9000), 880.0, 12.0);
    // From 11000 samples into the note, about 0.5 s, every sample must be silent.
    EXPECT_EQ(peak(samples, kRate + 11000, samples.size()), 0) << "held 0.9 of a beat, released after";
}

// A loop plays on into its start: a tone whose periods do not fit the loop still joins, and a note
// that rings past the end is heard at the start.
TEST(Render, LoopsEndWhereTheyStart) {
    const json tone = {{"bus", "bus:/bruitage"}, {"loop", true}, {"seconds", 0.1},
                       {"voices", json::array({{{"wave", "sine"}, {"pitch", 437}}})}};
    // 22050 / 437 is about 50.46 samples per period, so the 2205 frames do not hold a whole number
    // of periods.
    const std::vector<std::int16_t> samples = render(tone);
    int largestStep = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    // The jump from the last sample to the first must be no larger than the largest step inside
    // the sound.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    EXPECT_GT(std::abs(samples.front()), 1000) << "the voice's release is heard at the start";

    json ringing = kTrack;
    // The note fills the last beat, and its 0.3 s release goes past the 2 s end, so it must be
    // heard in the first 2000 samples.
    ringing["tracks"][0]["notes"] = "r:3 C4:1";
    ringing["tracks"][0]["voices"][0]["envelope"] = {{"release", 0.3}};
    EXPECT_GT(peak(render(ringing), 0, 2000), 1000) << "the last note's release wraps into the start";
}

TEST(Wav, WritesAndReadsMonoSamples) {
    const std::string folder = testFolder();
    // These include both extremes of int16_t, which must survive the round trip unchanged.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
    std::string error;
    ASSERT_TRUE(synth::writeWav(folder + "/sound.wav", 24000, samples, &error)) << error;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> read;
    ASSERT_TRUE(synth::readWav(folder + "/sound.wav", &rate, &read, &error)) << error;
    EXPECT_EQ(rate, 24000u);
    EXPECT_EQ(read, samples);
    // No .partial file may be left beside the written WAV.
    EXPECT_FALSE(std::filesystem::exists(folder + "/sound.wav.partial"));

    EXPECT_FALSE(synth::writeWav(folder + "/missing/sound.wav", 24000, samples, &error));
    // A failed write must not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder + "/missing"));

    // What is not a mono 16-bit WAV, or is cut short, is refused.
    std::ifstream whole(folder + "/sound.wav", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // Byte 22 of a WAV header holds the channel count in a standard RIFF file, so setting it to 2
    // makes the file claim stereo.
    const std::string stereo = bytes.substr(0, 22) + '\x02' + bytes.substr(23);
    // Each of these must be refused: the file cut after 30 bytes or after 46 bytes, the stereo
    // copy, and a bare "RIFF".
    for (const std::string& damaged : {bytes.substr(0, 30), bytes.substr(0, 46), stereo, std::string("RIFF")}) {
        std::ofstream(folder + "/damaged.wav", std::ios::binary) << damaged;
        EXPECT_FALSE(synth::readWav(folder + "/damaged.wav", &rate, &read, &error)) << damaged.size();
    }
    EXPECT_FALSE(synth::readWav(folder, &rate, &read, &error)) << "a folder";
    std::filesystem::remove_all(folder);
}

struct ProgramRun {
    // Stays at -1 when the program did not exit normally.
    int status = -1;
    std::string messages;
};

ProgramRun runSynth(const std::string& arguments, const std::string& folder) {
    const std::string messages = folder + "/messages.txt";
    // Only standard error is captured, in messages.txt inside the test's folder.
    const std::string command = std::string("\"") + SYNTH_PROGRAM + "\" " + arguments + " 2>\"" + messages + "\"";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream text(messages);
    run.messages.assign((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    return run;
}

// Exit 0 only with the WAV written; a description that cannot be read or is refused exits 1 with one
// line naming the file and the problem and writes nothing, as does an output that cannot be written; a
// refused command line exits 2.
TEST(SynthProgram, WritesOrSaysWhyNot) {
    const std::string folder = testFolder();
    std::ofstream(folder + "/good.json") << kSine.dump();
    std::ofstream(folder + "/bad.json") << withField(kSine, "/voices/0/wave"_json_pointer, "organ").dump();
    const ProgramRun good = runSynth("\"" + folder + "/good.json\" \"" + folder + "/good.wav\"", folder);
    EXPECT_EQ(good.status, 0) << good.messages;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
    std::string error;
    ASSERT_TRUE(synth::readWav(folder + "/good.wav", &rate, &samples, &error)) << error;
    // The program's WAV must hold exactly the samples rendered in process for the same
    // description.
    EXPECT_EQ(samples, render(kSine));

    const ProgramRun bad = runSynth("\"" + folder + "/bad.json\" \"" + folder + "/bad.wav\"", folder);
    EXPECT_EQ(bad.status, 1);
    // The whole message is compared, including the list of known oscillators and the single
    // trailing newline.
    EXPECT_EQ(bad.messages, "synth: " + tools::pathExcerpt(folder + "/bad.json") +
                                ": voices[0].wave: unknown oscillator \"organ\" (sine, square, saw, triangle, noise)\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/bad.wav"));

    const ProgramRun folderGiven = runSynth("\"" + folder + "\" \"" + folder + "/none.wav\"", folder);
    EXPECT_EQ(folderGiven.status, 1);
    EXPECT_EQ(folderGiven.messages, "synth: " + tools::pathExcerpt(folder) + ": not a regular file\n");

    const ProgramRun unwritable = runSynth("\"" + folder + "/good.json\" \"" + folder + "/no/such/folder.wav\"", folder);
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.messages.find("cannot write"), std::string::npos);
    // No arguments is a refused command line, while --help exits 0.
    EXPECT_EQ(runSynth("", folder).status, 2);
    EXPECT_EQ(runSynth("--help", folder).status, 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
