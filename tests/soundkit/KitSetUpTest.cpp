/*
 * Drives the studio System through the calls a game makes when it starts: create, read and restore
 * the low-level output and DSP buffer settings, initialize, load the generated banks, then look up
 * events and buses by path and update. Each fixture test writes its banks to a scratch directory
 * named by process id and test, and TearDown removes that directory. Other tests check refusals:
 * unknown paths and ids of the wrong kind, another header version, DSP types outside the table,
 * and bank effects whose DSPs cannot be made. One test runs silently through an environment
 * setting and counts updates until a released one-shot is freed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "soundkit/DSP.h"
#include "soundkit/EventDescription.h"
#include "soundkit/EventInstance.h"
#include "soundkit/StudioHeaderVersion.h"
#include "soundkit/StudioSystem.h"
#include "soundkit/System.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tools/synth/GameSounds.h"

namespace {

namespace studio = soundkit::studio;
using soundkit::kResultOk;

// Only builds the name, so TearDown can work out the same path without creating the directory; the
// process id keeps test programs that run at the same time apart.
std::string testDirectoryName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return test_support::scratchFolder() + "soundkit_setup_" + std::to_string(getpid()) + "_" +
           info->test_suite_name() + "_" + info->name();
}

// create_directories also accepts a directory that already exists, so several calls within one
// test are fine.
std::string testDirectory() {
    const std::string directory = testDirectoryName();
    std::filesystem::create_directories(directory);
    return directory;
}

// Each test's banks are removed after it.
class KitSetUp : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(testDirectoryName()); }
};

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value;
// after a failed copy the directory is still returned, and the later bank loads fail.
std::string writeGameBanks() {
    const std::string directory = testDirectory();
    EXPECT_TRUE(sound_test::copyGameBanks(directory));
    return directory;
}

// The game's set-up, call by call, on the generated banks; then every path the game plays.
TEST_F(KitSetUp, GameSetUpCallsSucceedInOrder) {
    const std::string directory = writeGameBanks();
    studio::System* system = nullptr;
    ASSERT_EQ(studio::System::create(&system, studio::kStudioHeaderVersion), kResultOk);
    soundkit::System* lowLevel = nullptr;
    ASSERT_EQ(system->getLowLevelSystem(&lowLevel), kResultOk);
    unsigned bufferLength = 0;
    int bufferCount = 0;
    // The buffer size and output are read and then set back unchanged, in the game's order; both
    // calls come before initialize, since the output cannot be changed afterwards.
    ASSERT_EQ(lowLevel->getDSPBufferSize(&bufferLength, &bufferCount), kResultOk);
    soundkit::OutputType output = soundkit::OutputType::NoSound;
    ASSERT_EQ(lowLevel->getOutput(&output), kResultOk);
    ASSERT_EQ(lowLevel->setOutput(output), kResultOk);
    ASSERT_EQ(lowLevel->setDSPBufferSize(bufferLength, bufferCount), kResultOk);
    ASSERT_EQ(system->initialize(64, 0, 0, nullptr), kResultOk);
    for (const char* name : {"Master Bank.bank", "Master Bank.bank.strings"}) {
        studio::Bank bank;
        ASSERT_EQ(system->loadBankFile((directory + "/" + name).c_str(), 0, &bank), kResultOk) << name;
        int busCount = -1;
        ASSERT_EQ(bank.getBusCount(&busCount), kResultOk) << name;
        // The master bank holds four buses; the strings bank holds only paths, so it has none.
        EXPECT_EQ(busCount, std::string(name) == "Master Bank.bank" ? 4 : 0);
    }

    // Each event goes from path to id to description, and then through one instance's whole life:
    // create, read 3D attributes, start, stop at once, release.
    for (const bankwriter::SoundSetEvent& event : sound_test::gameSoundSet().events) {
        soundkit::Guid id;
        studio::EventDescription* description = nullptr;
        ASSERT_EQ(system->lookupID(event.path.c_str(), &id), kResultOk) << event.path;
        ASSERT_EQ(system->getEventByID(&id, &description), kResultOk) << event.path;
        studio::EventInstance* instance = nullptr;
        ASSERT_EQ(description->createInstance(&instance), kResultOk);
        soundkit::Attributes3D attributes;
        ASSERT_EQ(instance->get3DAttributes(&attributes), kResultOk);
        ASSERT_EQ(instance->start(), kResultOk);
        ASSERT_EQ(instance->stop(studio::StopMode::Immediate), kResultOk);
        ASSERT_EQ(instance->release(), kResultOk);
    }
    // Each of these buses is looked up through the strings bank's paths, then muted and paused as
    // the game does.
    for (const char* path : {"bus:/bruitage", "bus:/Reverb", "bus:/background"}) {
        soundkit::Guid id;
        studio::Bus* bus = nullptr;
        ASSERT_EQ(system->lookupID(path, &id), kResultOk) << path;
        ASSERT_EQ(system->getBusByID(&id, &bus), kResultOk) << path;
        EXPECT_EQ(bus->setFaderLevel(0.0f), kResultOk);
        EXPECT_EQ(bus->setPaused(true), kResultOk);
    }
    EXPECT_EQ(system->update(), kResultOk);
    EXPECT_EQ(system->release(), kResultOk);
}

// The game updates every frame from its start, banks or not; the update thread runs meanwhile.
TEST_F(KitSetUp, UpdatesWithNothingLoadedSucceed) {
    // Used as a value with no create call; a second release must still succeed.
    studio::System system;
    ASSERT_EQ(system.initialize(8, 0, 0, nullptr), kResultOk);
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(system.update(), kResultOk) << frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(system.release(), kResultOk);
    EXPECT_EQ(system.release(), kResultOk) << "released twice";
}

TEST_F(KitSetUp, UnknownPathsAndIdsYieldNothing) {
    const std::string directory = writeGameBanks();
    studio::System system;
    ASSERT_EQ(system.initialize(8, 0, 0, nullptr), kResultOk);
    studio::Bank bank;
    ASSERT_EQ(system.loadBankFile((directory + "/Master Bank.bank").c_str(), 0, &bank), kResultOk);
    ASSERT_EQ(system.loadBankFile((directory + "/Master Bank.bank.strings").c_str(), 0, &bank), kResultOk);
    soundkit::Guid id;
    EXPECT_EQ(system.lookupID("event:/General/none", &id), soundkit::kResultNotFound);
    soundkit::Guid busId;
    ASSERT_EQ(system.lookupID("bus:/bruitage", &busId), kResultOk);
    // Set beforehand to a non-null value so the check proves that a failed lookup writes nullptr
    // into the output; a bus id must not return an event.
    studio::EventDescription* description = reinterpret_cast<studio::EventDescription*>(&id);
    EXPECT_EQ(system.getEventByID(&busId, &description), soundkit::kResultNotFound) << "a bus is no event";
    EXPECT_EQ(description, nullptr);
    soundkit::Guid eventId;
    ASSERT_EQ(system.lookupID("event:/General/click", &eventId), kResultOk);
    // Same check the other way round: an event's id must not return a bus, and the output is set
    // to nullptr.
    studio::Bus* bus = reinterpret_cast<studio::Bus*>(&id);
    EXPECT_EQ(system.getBusByID(&eventId, &bus), soundkit::kResultNotFound) << "an event is no bus";
    EXPECT_EQ(bus, nullptr);
}

TEST_F(KitSetUp, CreateRefusesOtherHeaderVersions) {
    // Set beforehand to a non-null value so the test can see that create clears it when it refuses
    // the version; a null output pointer is refused too.
    studio::System* system = reinterpret_cast<studio::System*>(1);
    EXPECT_EQ(studio::System::create(&system, studio::kStudioHeaderVersion + 1), soundkit::kResultInvalidArgument);
    EXPECT_EQ(system, nullptr);
    EXPECT_EQ(studio::System::create(nullptr, studio::kStudioHeaderVersion), soundkit::kResultInvalidArgument);
}

// The output setting lets the game run silent without a code change: the state is kept as it
// would be with a device, and a released one-shot still plays out and is freed, after as many updates
// as it lasts game frames however long they take.
TEST_F(KitSetUp, SilentSettingKeepsEveryState) {
    const std::string directory = writeGameBanks();
    // The setting is removed right after create, yet the output stays NoSound, which shows that
    // create reads it only once.
    ASSERT_EQ(setenv(soundkit::kOutputSetting, "silent", 1), 0);
    studio::System* system = nullptr;
    ASSERT_EQ(studio::System::create(&system, studio::kStudioHeaderVersion), kResultOk);
    ASSERT_EQ(unsetenv(soundkit::kOutputSetting), 0);
    soundkit::System* lowLevel = nullptr;
    ASSERT_EQ(system->getLowLevelSystem(&lowLevel), kResultOk);
    soundkit::OutputType output = soundkit::OutputType::AutoDetect;
    ASSERT_EQ(lowLevel->getOutput(&output), kResultOk);
    EXPECT_EQ(output, soundkit::OutputType::NoSound);
    ASSERT_EQ(system->initialize(64, 0, 0, nullptr), kResultOk);
    // Once initialized, changing the output fails with kResultInternal.
    EXPECT_EQ(lowLevel->setOutput(soundkit::OutputType::AutoDetect), soundkit::kResultInternal)
        << "the output is chosen before initialising";
    studio::Bank bank;
    ASSERT_EQ(system->loadBankFile((directory + "/Master Bank.bank").c_str(), 0, &bank), kResultOk);
    ASSERT_EQ(system->loadBankFile((directory + "/Master Bank.bank.strings").c_str(), 0, &bank), kResultOk);
    soundkit::Guid id;
    ASSERT_EQ(system->lookupID("event:/General/click", &id), kResultOk);
    studio::EventDescription* click = nullptr;
    ASSERT_EQ(system->getEventByID(&id, &click), kResultOk);
    studio::EventInstance* instance = nullptr;
    ASSERT_EQ(click->createInstance(&instance), kResultOk);
    ASSERT_EQ(instance->start(), kResultOk);
    ASSERT_EQ(instance->release(), kResultOk);
    // Longer than the click, as a slow frame on a busy machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // After a 200 ms sleep, longer than the click, the instance is still counted; silent time
    // advances by updates, not by wall time.
    ASSERT_EQ(system->update(), kResultOk);
    int count = 0;
    ASSERT_EQ(click->getInstanceCount(&count), kResultOk);
    EXPECT_EQ(count, 1) << "the click has just started";
    // Starts at 1 to count the update above; the loop stops after kRecorderUpdatesPerSecond
    // updates, so an instance that is never freed cannot hang the test.
    int updates = 1;
    while (count > 0 && updates < soundkit::System::kRecorderUpdatesPerSecond) {
        ASSERT_EQ(system->update(), kResultOk);
        ASSERT_EQ(click->getInstanceCount(&count), kResultOk);
        ++updates;
    }
    EXPECT_EQ(count, 0);
    EXPECT_GT(updates, 5) << "the click's 0.08 s are five frames, and the update after them frees it";
    EXPECT_EQ(system->release(), kResultOk);
}

// Types 0, 36 and -1 are outside the table, types 15, 16 and 23 are known but missing on this
// platform, and the others create a DSP that reports its own type.
TEST_F(KitSetUp, DSPTypesOfTheTable) {
    struct Case {
        int type;
        soundkit::Result result;
    };
    const Case cases[] = {
        {0, soundkit::kResultInvalidArgument},  {1, kResultOk},  {3, kResultOk},
        {15, soundkit::kResultPluginMissing},   {16, soundkit::kResultPluginMissing},
        {23, soundkit::kResultPluginMissing},   {35, kResultOk}, {36, soundkit::kResultInvalidArgument},
        {-1, soundkit::kResultInvalidArgument},
    };
    soundkit::System lowLevel;
    for (const Case& test : cases) {
        soundkit::DSP* dsp = nullptr;
        EXPECT_EQ(lowLevel.createDSPByType(static_cast<soundkit::DSPType>(test.type), &dsp), test.result) << test.type;
        if (dsp != nullptr) {
            soundkit::DSPType type = soundkit::DSPType::Unknown;
            EXPECT_EQ(dsp->getType(&type), kResultOk);
            EXPECT_EQ(static_cast<int>(type), test.type);
            EXPECT_EQ(dsp->release(), kResultOk);
        }
        // A DSP must come back exactly when the result is ok, and must stay null on every refusal.
        EXPECT_EQ(dsp == nullptr, test.result != kResultOk) << test.type;
    }
}

// A bank's built-in effects are made as DSPs when it registers: a type this platform lacks fails
// the bank, as does a plug-in effect, since no plug-ins are registered with the kit.
TEST_F(KitSetUp, BankEffectsNeedTheirDSPs) {
    // Each case adds one built-in effect of the given type, and optionally a plug-in effect, to a
    // fresh game sound set, then writes it as its own bank file.
    struct Case {
        const char* name;
        std::uint32_t builtinType;
        bool plugin;
        soundkit::Result result;
    };
    const Case cases[] = {
        {"lowpass", 3, false, kResultOk},
        {"unavailable", 15, false, soundkit::kResultPluginMissing},
        {"plugin", 3, true, soundkit::kResultPluginMissing},
    };
    const std::string directory = testDirectory();
    for (const Case& test : cases) {
        bankwriter::SoundSetBanks banks;
        ASSERT_TRUE(bankwriter::buildSoundSet(sound_test::gameSoundSet(), &banks));
        auto effect = std::make_shared<studio::BuiltinEffect>();
        effect->id = bankwriter::guidForPath(std::string("effect:") + test.name);
        effect->effectType = test.builtinType;
        banks.bank.builtinEffects.push_back(effect);
        if (test.plugin) {
            auto plugin = std::make_shared<studio::PluginEffect>();
            plugin->id = bankwriter::guidForPath("plugin:effect");
            plugin->pluginName = "echo plug-in";
            banks.bank.pluginEffects.push_back(plugin);
        }
        const std::vector<std::uint8_t> bytes = bankwriter::writeBankWithSampleBanks(banks.bank, banks.sampleBanks);
        const std::string path = directory + "/" + test.name + ".bank";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        // A new System for each case, so a bank refused in one case cannot affect the next load.
        studio::System system;
        ASSERT_EQ(system.initialize(8, 0, 0, nullptr), kResultOk);
        studio::Bank bank;
        EXPECT_EQ(system.loadBankFile(path.c_str(), 0, &bank), test.result) << test.name;
    }
}

}  // namespace
