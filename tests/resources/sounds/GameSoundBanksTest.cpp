// The game's sound banks as the build writes them into the bundle: every event the game plays is
// there, each is heard at a sound level through the sound kit, loops join seamlessly, and the banks
// are what the descriptions give, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "game/Item.h"
#include "game/NXAudioNode.h"
#include "game/SoundEmitter.h"
#include "platform/linux/Excerpt.h"
#include "soundkit/EventDescription.h"
#include "soundkit/EventInstance.h"
#include "soundkit/StudioSystem.h"
#include "soundkit/System.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WavReading.h"
#include "tests/tools/synth/GameSounds.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/SoundDescription.h"
#include "tools/synth/Wav.h"

namespace {

namespace fs = std::filesystem;
namespace studio = soundkit::studio;
using soundkit::kResultOk;

constexpr const char* kBankDirectory = GX_GAME_BANK_DIRECTORY;
constexpr const char* kBankFiles[] = {"Master Bank.bank", "Master Bank.bank.strings"};
constexpr std::size_t kFramesPerUpdate =
    soundkit::System::kRecorderSampleRate / soundkit::System::kRecorderUpdatesPerSecond;
// How loud every event is heard, in dB below full scale.
constexpr double kQuietestPeak = -20.0;
constexpr double kLoudestPeak = -3.0;
// A one-shot ends below the level of the recorder's dither, so it stops without a click.
constexpr int kQuiet = 64;

std::string testFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string folder = test_support::scratchFolder() + "game_sounds_" + std::to_string(getpid()) + "_" + name;
    fs::create_directories(folder);
    return folder;
}

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

const bankwriter::SoundSetEvent* eventNamed(const std::string& path) {
    for (const bankwriter::SoundSetEvent& event : sound_test::gameSoundSet().events) {
        if (event.path == path) {
            return &event;
        }
    }
    return nullptr;
}

const bankwriter::PcmSample& sampleOf(const bankwriter::SoundSetEvent& event) {
    const auto& samples = sound_test::gameSoundSet().samples;
    return *std::find_if(samples.begin(), samples.end(),
                         [&](const bankwriter::PcmSample& sample) { return sample.name == event.sample; });
}

// The stages' music as the scenes sources name it ("background" of each stage of each world).
std::vector<std::string> stageMusicPaths() {
    std::vector<std::string> paths;
    const fs::path scenes = fs::path(GX_TEST_SOURCE_DIR) / "resources" / "scenes";
    if (!fs::is_directory(scenes)) {
        return paths;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const nlohmann::json source = nlohmann::json::parse(fileText(entry.path().string()), nullptr, false);
        if (!source.is_object() || !source.contains("worlds")) {
            continue;
        }
        for (const nlohmann::json& world : source["worlds"]) {
            for (const nlohmann::json& stage : world.value("stages", nlohmann::json::array())) {
                const std::string music = stage.value("background", "");
                if (!music.empty()) {
                    paths.push_back(music);
                }
            }
        }
    }
    return paths;
}

// The kit with the bundle's banks, playing silently or into a recording.
class BundleBanks : public ::testing::Test {
protected:
    void TearDown() override { system.release(); }

    void startKit(soundkit::OutputType output, const std::string& recording = "") {
        soundkit::System* lowLevel = nullptr;
        ASSERT_EQ(system.getLowLevelSystem(&lowLevel), kResultOk);
        ASSERT_EQ(lowLevel->setOutput(output), kResultOk);
        ASSERT_EQ(system.initialize(64, 0, 0, recording.empty() ? nullptr : const_cast<char*>(recording.c_str())),
                  kResultOk);
        for (const char* file : kBankFiles) {
            studio::Bank bank;
            ASSERT_EQ(system.loadBankFile((std::string(kBankDirectory) + "/" + file).c_str(), 0, &bank), kResultOk)
                << file;
        }
    }

    studio::EventDescription* event(const std::string& fullPath) {
        soundkit::Guid id;
        studio::EventDescription* description = nullptr;
        if (system.lookupID(fullPath.c_str(), &id) != kResultOk || system.getEventByID(&id, &description) != kResultOk) {
            return nullptr;
        }
        return description;
    }

    studio::System system;
};

TEST_F(BundleBanks, HoldEveryEventTheGamePlays) {
    startKit(soundkit::OutputType::NoSound);
    std::vector<std::string> played = noxvale::NXAudioNode::numberedEventPaths();
    ASSERT_EQ(played.size(), 22u) << "six hero loops, eleven effects and five screens' music";
    for (const std::string& music : stageMusicPaths()) {
        played.push_back(music);
    }
    for (const std::string& path : played) {
        EXPECT_NE(event("event:" + path), nullptr) << path;
    }
}

// The descriptions' folder lists every event with what it is, for the stages to choose from.
TEST_F(BundleBanks, TheReadmeDescribesEveryEvent) {
    const std::string readme = fileText(sound_test::gameSoundDirectory() + "/README.md");
    std::set<std::string> described;
    const std::regex row(R"(\n\| `(/[^`]+)` \|)");
    for (auto match = std::sregex_iterator(readme.begin(), readme.end(), row); match != std::sregex_iterator(); ++match) {
        described.insert("event:" + (*match)[1].str());
    }
    std::set<std::string> made;
    for (const bankwriter::SoundSetEvent& event : sound_test::gameSoundSet().events) {
        made.insert(event.path);
    }
    EXPECT_EQ(described, made);
}

// The build renders each description with the program and the bank writer gathers the renderings;
// rendering here again gives the same bytes.
TEST_F(BundleBanks, AreTheDescriptionsRenderedAgainByteForByte) {
    bankwriter::SoundSet again;
    std::string error;
    ASSERT_TRUE(bankwriter::readGameSoundSet(sound_test::gameSoundDirectory(), "", &again, &error)) << error;
    ASSERT_EQ(again.samples.size(), sound_test::gameSoundSet().samples.size());
    for (std::size_t i = 0; i < again.samples.size(); ++i) {
        EXPECT_EQ(again.samples[i].frames, sound_test::gameSoundSet().samples[i].frames) << again.samples[i].name;
    }
    const std::string folder = testFolder();
    ASSERT_TRUE(bankwriter::writeSoundSetFiles(again, folder, &error)) << error;
    for (const char* file : kBankFiles) {
        EXPECT_TRUE(fileText(folder + "/" + file) == fileText(std::string(kBankDirectory) + "/" + file)) << file;
    }
    fs::remove_all(folder);
}

TEST_F(BundleBanks, TheGameFindsItsParameters) {
    const bankwriter::SoundSetEvent* atoms = eventNamed("event:/General/atoms");
    ASSERT_NE(atoms, nullptr);
    ASSERT_EQ(atoms->parameters.size(), 1u);
    EXPECT_EQ(atoms->parameters[0].name, oruk::sprites::item::kAtomPitchParameter);
    // Emitters and enemies play positional loops; an emitter sets their volume.
    int positional = 0;
    for (const bankwriter::SoundSetEvent& event : sound_test::gameSoundSet().events) {
        if (event.positional) {
            ++positional;
            EXPECT_TRUE(event.looping) << event.path;
            EXPECT_TRUE(std::any_of(event.parameters.begin(), event.parameters.end(), [](const auto& parameter) {
                return parameter.name == oruk::sprites::sound_emitter::kVolumeParameter;
            })) << event.path;
        }
    }
    EXPECT_GT(positional, 0);
}

TEST_F(BundleBanks, EventsAreDistinct) {
    const auto& samples = sound_test::gameSoundSet().samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        for (std::size_t j = i + 1; j < samples.size(); ++j) {
            EXPECT_NE(samples[i].frames, samples[j].frames) << samples[i].name << " and " << samples[j].name;
        }
    }
}

// A loop's last sample steps to its first no further than the loop steps anyway around that point (a
// hundredth of a second on either side), so it repeats without a click; a one-shot ends in silence.
TEST_F(BundleBanks, LoopsJoinTheirStartAndOneShotsEndSilent) {
    for (const bankwriter::SoundSetEvent& event : sound_test::gameSoundSet().events) {
        const std::vector<std::int16_t>& frames = sampleOf(event).frames;
        ASSERT_GT(frames.size(), 2u) << event.path;
        if (!event.looping) {
            EXPECT_LE(std::abs(frames.back()), kQuiet) << event.path;
            continue;
        }
        const std::size_t window = std::min<std::size_t>(sampleOf(event).frequency / 100, frames.size() / 2);
        int largestStep = 0;
        for (std::size_t i = 1; i < window; ++i) {
            largestStep = std::max({largestStep, std::abs(frames[i] - frames[i - 1]),
                                    std::abs(frames[frames.size() - i] - frames[frames.size() - i - 1])});
        }
        EXPECT_LE(std::abs(frames.front() - frames.back()), largestStep) << event.path;
    }
}

// The music and the other loops are stopped wherever they are, at a change of screen: one that swung
// about a level other than zero would step by that level. Each one's mean over its whole length is
// within three thousandths of full scale of zero, a step too small to hear.
TEST_F(BundleBanks, LoopsSwingAboutZero) {
    constexpr double kLargestMean = 0.003 * 32768.0;
    for (const bankwriter::SoundSetEvent& event : sound_test::gameSoundSet().events) {
        if (!event.looping) {
            continue;
        }
        const std::vector<std::int16_t>& frames = sampleOf(event).frames;
        ASSERT_FALSE(frames.empty()) << event.path;
        double sum = 0.0;
        for (const std::int16_t frame : frames) {
            sum += frame;
        }
        EXPECT_LE(std::abs(sum / static_cast<double>(frames.size())), kLargestMean) << event.path;
    }
}

// The events of the descriptions, by their files, so that listing the tests renders nothing.
std::vector<std::string> gameEventPaths() {
    std::vector<std::string> paths;
    const fs::path folder = sound_test::gameSoundDirectory();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".json") {
            paths.push_back("event:/" + fs::relative(entry.path(), folder).replace_extension().generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

class RecordedEvent : public BundleBanks, public ::testing::WithParamInterface<std::string> {};

// Each event played from the bundle's banks into the kit's recorder, for its whole length: heard,
// neither faint nor near clipping.
TEST_P(RecordedEvent, PeaksWithinItsLevels) {
    const std::string folder = testFolder();
    const std::string recording = folder + "/recording.wav";
    startKit(soundkit::OutputType::WavWriter, recording);
    studio::EventDescription* description = event(GetParam());
    ASSERT_NE(description, nullptr) << GetParam();
    studio::EventInstance* instance = nullptr;
    ASSERT_EQ(description->createInstance(&instance), kResultOk);
    ASSERT_EQ(instance->start(), kResultOk);
    const bankwriter::PcmSample& sample = sampleOf(*eventNamed(GetParam()));
    const double seconds = static_cast<double>(sample.frames.size()) / sample.frequency;
    const int updates = static_cast<int>(std::ceil(seconds * soundkit::System::kRecorderUpdatesPerSecond)) + 2;
    for (int i = 0; i < updates; ++i) {
        ASSERT_EQ(system.update(), kResultOk);
    }
    ASSERT_EQ(system.release(), kResultOk);
    const soundkit_test::Recording recorded = soundkit_test::readWav(recording);
    ASSERT_EQ(recorded.frames(), static_cast<std::size_t>(updates) * kFramesPerUpdate);
    const double peak = 20.0 * std::log10(recorded.peak() / 32768.0);
    EXPECT_GE(peak, kQuietestPeak) << GetParam();
    EXPECT_LE(peak, kLoudestPeak) << GetParam();
    // The kit plays a centred voice a little below its sample's level: the sample keeps to the range too.
    const int samplePeak = std::abs(*std::max_element(sample.frames.begin(), sample.frames.end(), [](int a, int b) {
        return std::abs(a) < std::abs(b);
    }));
    EXPECT_LE(20.0 * std::log10(samplePeak / 32768.0), kLoudestPeak) << GetParam();
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(GameEvents, RecordedEvent, ::testing::ValuesIn(gameEventPaths()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(std::string("event:/").size());
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

struct GameSetRun {
    int status = -1;
    std::string messages;
};

GameSetRun runGameSet(const std::string& folder, const std::string& sounds, const std::string& rendered) {
    const std::string command = std::string("\"") + BANKWRITER_PROGRAM + "\" --game-set \"" + folder + "/banks\" \"" +
                                sounds + "\"" + (rendered.empty() ? "" : " \"" + rendered + "\"") + " 2>\"" + folder +
                                "/messages.txt\"";
    fs::create_directories(folder + "/banks");
    GameSetRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.messages = fileText(folder + "/messages.txt");
    return run;
}

struct BadSoundCase {
    const char* name;
    const char* description;
    const char* problem;
};

class BadGameSound : public ::testing::TestWithParam<BadSoundCase> {};

// One bad description among good ones stops the banks with one line naming its file and the problem.
TEST_P(BadGameSound, StopsTheBanksNamingTheFile) {
    const std::string folder = testFolder();
    const std::string sounds = folder + "/sounds";
    fs::create_directories(sounds + "/General");
    fs::copy_file(sound_test::gameSoundDirectory() + "/General/click.json", sounds + "/General/click.json");
    const std::string bad = sounds + "/General/broken.json";
    std::ofstream(bad) << GetParam().description;
    const GameSetRun run = runGameSet(folder, sounds, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.messages.rfind("bankwriter: " + gx::platform::pathExcerpt(bad) + ": ", 0), 0u) << run.messages;
    EXPECT_NE(run.messages.find(GetParam().problem), std::string::npos) << run.messages;
    EXPECT_EQ(std::count(run.messages.begin(), run.messages.end(), '\n'), 1) << run.messages;
    EXPECT_TRUE(fs::is_empty(folder + "/banks"));
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, BadGameSound,
    ::testing::Values(
        BadSoundCase{"Malformed", R"({"bus": "bus:/bruitage", "loop": false,)", "not JSON"},
        BadSoundCase{"MissingField", R"({"bus": "bus:/bruitage", "seconds": 0.1, "voices": [{"wave": "sine", "pitch": 440}]})",
                     "missing field \"loop\""},
        BadSoundCase{"UnknownOscillator",
                     R"({"bus": "bus:/bruitage", "loop": false, "seconds": 0.1, "voices": [{"wave": "organ", "pitch": 440}]})",
                     "unknown oscillator \"organ\""},
        BadSoundCase{"UnknownBus",
                     R"({"bus": "bus:/voices", "loop": false, "seconds": 0.1, "voices": [{"wave": "sine", "pitch": 440}]})",
                     "\"bus:/voices\" is not one of the game's buses"}),
    [](const ::testing::TestParamInfo<BadSoundCase>& info) { return std::string(info.param.name); });

// The banks are made from the build's renderings when it gives them: each must be its description's.
TEST(GameSoundSetProgram, WritesTheBanksFromRenderingsThatMatchTheirDescriptions) {
    const std::string folder = testFolder();
    const std::string sounds = folder + "/sounds";
    const std::string rendered = folder + "/rendered";
    fs::create_directories(sounds + "/General");
    fs::create_directories(rendered + "/General");
    fs::copy_file(sound_test::gameSoundDirectory() + "/General/click.json", sounds + "/General/click.json");
    synth::SoundDescription click;
    std::vector<std::int16_t> samples;
    std::string error;
    ASSERT_TRUE(synth::readSoundDescriptionFile(sounds + "/General/click.json", &click, &error)) << error;
    ASSERT_TRUE(synth::renderSound(click, &samples, &error)) << error;

    ASSERT_TRUE(synth::writeWav(rendered + "/General/click.wav", click.rate, samples, &error)) << error;
    const GameSetRun good = runGameSet(folder, sounds, rendered);
    EXPECT_EQ(good.status, 0) << good.messages;
    for (const char* file : kBankFiles) {
        EXPECT_TRUE(fs::exists(folder + "/banks/" + file)) << file;
    }

    fs::remove_all(folder + "/banks");
    samples.pop_back();
    ASSERT_TRUE(synth::writeWav(rendered + "/General/click.wav", click.rate, samples, &error)) << error;
    const GameSetRun stale = runGameSet(folder, sounds, rendered);
    EXPECT_EQ(stale.status, 1);
    EXPECT_EQ(stale.messages,
              "bankwriter: " + gx::platform::pathExcerpt(rendered + "/General/click.wav") +
                  ": not the rendering of its description (render it again)\n");
    EXPECT_TRUE(fs::is_empty(folder + "/banks"));

    fs::remove(rendered + "/General/click.wav");
    const GameSetRun missing = runGameSet(folder, sounds, rendered);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.messages.find("cannot read " + rendered + "/General/click.wav"), std::string::npos)
        << missing.messages;
    fs::remove_all(folder);
}

}  // namespace
