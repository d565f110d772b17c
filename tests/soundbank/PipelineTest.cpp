/*
 * Drives the bank pipeline end to end. The bank writer puts the master sound set's bank and
 * strings bank on disk, a BankSystem loads them, and the tests check load states, path lookups,
 * registration counts in the object registry, and unloading. Pipeline tests run once with init
 * flags 0 and once with kInitSynchronousUpdate, so blocking, non-blocking and queued requests are
 * checked in both update modes. BankRegistration writes hand-edited bank models instead, to check
 * registration steps that depend on the format version or on an installed EffectPreparer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "soundbank/BankSystem.h"
#include "tests/support/ScratchFolder.h"
#include "tools/bankwriter/BankWriter.h"
#include "tools/bankwriter/SoundSet.h"

namespace {

namespace studio = soundkit::studio;
using bankwriter::guidForPath;
using soundkit::Guid;
using studio::BankLoadingState;

// Gives each test, and each parameter instance of it, its own folder under the scratch folder.
// Names of parameterized tests contain '/', which is replaced so that the name stays a single path
// component. create_directories leaves an existing folder in place.
std::string testDirectory() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& character : name) {
        if (character == '/') {
            character = '_';
        }
    }
    const std::string directory = test_support::scratchFolder() + "soundbank_pipeline_" + name;
    std::filesystem::create_directories(directory);
    return directory;
}

// Writes the bytes unchanged in binary mode; opening the stream replaces whatever an earlier case
// left at the path.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Counts registrations of one kind's objects as they come and go.
class CountingListener : public studio::RegistryListener {
public:
    void objectAdded(studio::ModelObject&) override { ++added; }
    void objectRemoved(studio::ModelObject&) override { ++removed; }
    // Atomic so the test thread can read counts that the system's update may change from another
    // thread.
    std::atomic<int> added{0};
    std::atomic<int> removed{0};
};

// Runs every test with the Studio update on its own thread and inside `update`.
class Pipeline : public ::testing::TestWithParam<std::uint32_t> {
protected:
    // The sound set's files are written before initialize(), so every bank path exists before the
    // first load. GetParam() supplies the init flags.
    void SetUp() override {
        directory = testDirectory();
        std::string error;
        ASSERT_TRUE(bankwriter::writeSoundSetFiles(bankwriter::masterSoundSet(), directory, &error)) << error;
        bankPath = directory + "/Master Bank.bank";
        stringsPath = directory + "/Master Bank.bank.strings";
        ASSERT_EQ(system.initialize(GetParam()), soundkit::kResultOk);
    }

    // Steps the Studio update until `done` holds (at most a few seconds).
    bool updateUntil(const std::function<bool()>& done) {
        // Calls update() once per pass and sleeps 1 ms between passes. It returns false on the
        // first non-OK update or after 10 seconds, so a stuck load fails the test instead of
        // hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (system.update() != soundkit::kResultOk || std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    BankLoadingState stateOf(const studio::Bank& bank) {
        // Starts from Unloaded so that a failing getLoadingState, which is also recorded as a test
        // failure, still returns a defined state.
        BankLoadingState state = BankLoadingState::Unloaded;
        EXPECT_EQ(bank.getLoadingState(&state), soundkit::kResultOk);
        return state;
    }

    std::string directory;
    std::string bankPath;
    std::string stringsPath;
    studio::BankSystem system;
};

// With flags 0 a load blocks until the bank is Loaded. lookupID answers from the strings bank
// regardless of input case, and it returns the GUID of the stored spelling, which is what
// guidForPath(stored) computes.
TEST_P(Pipeline, BothBanksLoadBlockingAndPathsResolveIgnoringCase) {
    studio::Bank bank;
    studio::Bank strings;
    ASSERT_EQ(system.loadBankFile(bankPath.c_str(), 0, &bank), soundkit::kResultOk);
    ASSERT_EQ(system.loadBankFile(stringsPath.c_str(), 0, &strings), soundkit::kResultOk);
    EXPECT_EQ(stateOf(bank), BankLoadingState::Loaded);
    EXPECT_EQ(stateOf(strings), BankLoadingState::Loaded);
    EXPECT_NE(bank.handle(), strings.handle());

    const struct {
        const char* path;
        const char* stored;
    } lookups[] = {
        {"event:/General/click", "event:/General/click"},
        {"EVENT:/general/CLICK", "event:/General/click"},
        {"bus:/bruitage", "bus:/bruitage"},
        {"Bus:/Bruitage", "bus:/bruitage"},
        {"bus:/", "bus:/"},
        {"event:/Music/theme", "event:/Music/theme"},
    };
    for (const auto& lookup : lookups) {
        Guid guid;
        ASSERT_EQ(system.lookupID(lookup.path, &guid), soundkit::kResultOk) << lookup.path;
        EXPECT_EQ(guid, guidForPath(lookup.stored)) << lookup.path;
    }
    // Starts the guid non-zero so the test can see that a miss clears it.
    Guid guid = guidForPath("anything");
    EXPECT_EQ(system.lookupID("event:/General/nothing", &guid), soundkit::kResultNotFound);
    EXPECT_TRUE(guid.isZero());

    // Objects are registered per kind: the bus and the event are found by the GUIDs of their
    // paths, and the set's three waveforms are counted.
    studio::ObjectRegistry& registry = system.runtime()->registry();
    EXPECT_TRUE(registry.manager(studio::ModelKind::GroupBus)->find(guidForPath("bus:/bruitage")));
    EXPECT_TRUE(registry.manager(studio::ModelKind::Event)->find(guidForPath("event:/General/click")));
    EXPECT_EQ(registry.manager(studio::ModelKind::Waveform)->count(), 3u);
}

// A path lookup needs only the strings bank, but the event enters the registry only when the bank
// holding it loads. The GUID found before that load then resolves to the event.
TEST_P(Pipeline, StringsBankLoadedFirstStillFindsTheOtherBanksObjects) {
    studio::Bank strings;
    studio::Bank bank;
    ASSERT_EQ(system.loadBankFile(stringsPath.c_str(), 0, &strings), soundkit::kResultOk);
    Guid guid;
    ASSERT_EQ(system.lookupID("event:/General/click", &guid), soundkit::kResultOk);
    EXPECT_FALSE(system.runtime()->registry().find(guid));
    ASSERT_EQ(system.loadBankFile(bankPath.c_str(), 0, &bank), soundkit::kResultOk);
    EXPECT_TRUE(system.runtime()->registry().find(guid));
}

// A second load of a file that is already loaded is refused, leaves the second Bank without a
// handle, and registers nothing again. The bus keeps one registration, there are still three
// events, and the first bank stays loaded.
TEST_P(Pipeline, LoadingTheSameBankTwiceGives70AndNoHandle) {
    studio::Bank first;
    ASSERT_EQ(system.loadBankFile(bankPath.c_str(), 0, &first), soundkit::kResultOk);
    studio::Bank second;
    EXPECT_EQ(system.loadBankFile(bankPath.c_str(), 0, &second), soundkit::kResultAlreadyLoaded);
    EXPECT_FALSE(second.isValid());
    EXPECT_EQ(second.handle(), 0u);

    EXPECT_EQ(stateOf(first), BankLoadingState::Loaded);
    EXPECT_EQ(system.runtime()->loadedBankCount(), 1u);
    studio::ObjectManager* buses = system.runtime()->registry().manager(studio::ModelKind::GroupBus);
    EXPECT_EQ(buses->registrationCount(guidForPath("bus:/bruitage")), 1u);
    EXPECT_EQ(system.runtime()->registry().manager(studio::ModelKind::Event)->count(), 3u);
}

// Two banks that both contain bus:/bruitage share one registered object. The bus count is 2
// because the master bank also holds a music bus. bruitage has two registrations, and the listener
// sees each of the two objects added once.
TEST_P(Pipeline, SharedBusIsCountedOnceAndOutlivesOneOfItsBanks) {
    bankwriter::SoundSet other;
    other.bankName = "Other";
    other.buses = {"bus:/bruitage"};
    std::string error;
    ASSERT_TRUE(bankwriter::writeSoundSetFiles(other, directory, &error)) << error;
    CountingListener listener;
    studio::ObjectManager* buses = system.runtime()->registry().manager(studio::ModelKind::GroupBus);
    // Attached before either load so it observes every registration, and detached at the end
    // because the listener is a local object.
    buses->addListener(&listener);
    const Guid bruitage = guidForPath("bus:/bruitage");

    studio::Bank master;
    studio::Bank otherBank;
    ASSERT_EQ(system.loadBankFile(bankPath.c_str(), 0, &master), soundkit::kResultOk);
    ASSERT_EQ(system.loadBankFile((directory + "/Other.bank").c_str(), 0, &otherBank), soundkit::kResultOk);
    EXPECT_EQ(buses->count(), 2u);
    EXPECT_EQ(buses->registrationCount(bruitage), 2u);
    EXPECT_EQ(listener.added, 2);
    const auto masterModel = system.runtime()->findLoadedBank(guidForPath("bank:/Master Bank"));
    const auto otherModel = system.runtime()->findLoadedBank(guidForPath("bank:/Other"));
    ASSERT_TRUE(masterModel && otherModel);
    // Both bank models hold the same entry in their first bus slot, which is the shared
    // registration.
    EXPECT_EQ(otherModel->groupBuses[0], masterModel->groupBuses[0]);

    ASSERT_EQ(master.unload(), soundkit::kResultOk);
    // Flushing makes sure the unload has run before the counts below are read.
    ASSERT_EQ(system.flushCommands(), soundkit::kResultOk);
    EXPECT_FALSE(master.isValid());
    EXPECT_EQ(buses->registrationCount(bruitage), 1u);
    ASSERT_TRUE(buses->find(bruitage));
    // The remaining bus still carries the live marker, so dropping one of its two registrations
    // did not tear the object down.
    EXPECT_EQ(buses->find(bruitage)->marker(), studio::kLiveObjectMarker);
    // Only the music bus, which the master bank alone held, went with it.
    EXPECT_EQ(listener.removed, 1);
    EXPECT_EQ(buses->count(), 1u);

    // Dropping the last registration removes bruitage, leaving no bus and no loaded bank.
    ASSERT_EQ(otherBank.unload(), soundkit::kResultOk);
    ASSERT_EQ(system.flushCommands(), soundkit::kResultOk);
    EXPECT_FALSE(buses->find(bruitage));
    EXPECT_EQ(buses->count(), 0u);
    EXPECT_EQ(listener.removed, 2);
    EXPECT_EQ(system.runtime()->loadedBankCount(), 0u);
    buses->removeListener(&listener);
}

// A non-blocking load returns a valid handle at once. With the synchronous flag nothing progresses
// while the test sleeps, so the state is still Loading and the load result reads kResultNotReady.
// In both modes, repeated update() calls bring the bank to Loaded.
TEST_P(Pipeline, NonBlockingLoadCompletesInUpdate) {
    studio::Bank strings;
    ASSERT_EQ(system.loadBankFile(stringsPath.c_str(), studio::kLoadBankNonBlocking, &strings), soundkit::kResultOk);
    ASSERT_TRUE(strings.isValid());
    if (GetParam() == studio::kInitSynchronousUpdate) {
        // Nothing runs until the caller updates.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(stateOf(strings), BankLoadingState::Loading);
        soundkit::Result result = soundkit::kResultOk;
        ASSERT_EQ(strings.getLoadResult(&result), soundkit::kResultOk);
        EXPECT_EQ(result, studio::kResultNotReady);
    }
    ASSERT_TRUE(updateUntil([&] { return stateOf(strings) == BankLoadingState::Loaded; }));
    Guid guid;
    EXPECT_EQ(system.lookupID("bus:/bruitage", &guid), soundkit::kResultOk);
}

// The caller polls the bank's handle while the update thread gives it its model (run under
// ThreadSanitizer in CI): not ready until the bank is loaded, then its buses and the master bus.
TEST_P(Pipeline, BusCountIsPolledWhileANonBlockingLoadRuns) {
    // Each poll may only give kResultOk or kResultNotReady, and polling ends at the first
    // kResultOk. The expected count is the number of buses listed in the master sound set plus
    // one, so a set listing two buses expects 3.
    studio::Bank bank;
    ASSERT_EQ(system.loadBankFile(bankPath.c_str(), studio::kLoadBankNonBlocking, &bank), soundkit::kResultOk);
    int count = -1;
    ASSERT_TRUE(updateUntil([&] {
        const soundkit::Result result = bank.getBusCount(&count);
        EXPECT_TRUE(result == soundkit::kResultOk || result == studio::kResultNotReady) << result;
        return result == soundkit::kResultOk;
    }));
    EXPECT_EQ(stateOf(bank), BankLoadingState::Loaded);
    EXPECT_EQ(count, static_cast<int>(bankwriter::masterSoundSet().buses.size()) + 1);
}

// The unload is requested right after a non-blocking load starts. Once flushed, the load has still
// registered both buses and the unload has removed both again. The unloaded callback fired exactly
// once with this bank's handle, and no bank remains loaded.
TEST_P(Pipeline, UnloadAskedWhileLoadingRunsAfterTheLoadIsRegistered) {
    CountingListener listener;
    system.runtime()->registry().manager(studio::ModelKind::GroupBus)->addListener(&listener);
    std::vector<std::uint32_t> unloaded;
    ASSERT_EQ(system.setCallback([&](studio::Bank bank) { unloaded.push_back(bank.handle()); },
                                 studio::kCallbackBankUnloaded),
              soundkit::kResultOk);
    studio::Bank bank;
    ASSERT_EQ(system.loadBankFile(bankPath.c_str(), studio::kLoadBankNonBlocking, &bank), soundkit::kResultOk);
    ASSERT_EQ(bank.unload(), soundkit::kResultOk);
    ASSERT_EQ(system.flushCommands(), soundkit::kResultOk);
    EXPECT_EQ(listener.added, 2);
    EXPECT_EQ(listener.removed, 2);
    EXPECT_EQ(unloaded, std::vector<std::uint32_t>{bank.handle()});
    EXPECT_FALSE(bank.isValid());
    EXPECT_EQ(system.runtime()->loadedBankCount(), 0u);
    system.runtime()->registry().manager(studio::ModelKind::GroupBus)->removeListener(&listener);
}

// Each case writes a damaged or foreign file to the same path, then checks the specific failure
// result and that the Bank stays invalid. The cases are a missing format chunk, format version 43,
// compatible version 81, a LIST form, a RIFF size 64 bytes past the data, a bank whose GUID is
// zero (written from a default BankModel), and 40 bytes of 'x'.
TEST_P(Pipeline, FailedLoadsReportTheirResultAndLeaveNoBank) {
    bankwriter::SoundSetBanks banks;
    ASSERT_TRUE(bankwriter::buildSoundSet(bankwriter::masterSoundSet(), &banks));
    // Writes the built master bank with a single writer option changed from its defaults.
    const auto written = [&](const std::function<void(bankwriter::BankWriterOptions&)>& change) {
        bankwriter::BankWriterOptions options;
        change(options);
        return bankwriter::writeBank(banks.bank, options);
    };
    studio::BankModel zeroGuid;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        soundkit::Result expected;
    } cases[] = {
        {"missing FMT", written([](auto& o) { o.omitFormatChunk = true; }), soundkit::kResultMalformedData},
        {"version 43", written([](auto& o) { o.formatVersion = 43; }), soundkit::kResultUnsupportedVersion},
        {"compatible 81", written([](auto& o) { o.compatibleVersion = 81; }), soundkit::kResultUnsupportedVersion},
        {"LIST form", written([](auto& o) { o.formAsList = true; }), soundkit::kResultWrongFormat},
        {"RIFF past the end", written([](auto& o) { o.riffSizeAdjust = 64; }), soundkit::kResultMalformedData},
        {"zero bank GUID", bankwriter::writeBank(zeroGuid), soundkit::kResultInternal},
        {"not a bank", std::vector<std::uint8_t>(40, 'x'), soundkit::kResultWrongFormat},
    };
    for (const auto& testCase : cases) {
        const std::string path = directory + "/case.bank";
        writeFile(path, testCase.bytes);
        studio::Bank bank;
        EXPECT_EQ(system.loadBankFile(path.c_str(), 0, &bank), testCase.expected) << testCase.name;
        EXPECT_FALSE(bank.isValid()) << testCase.name;
    }
    // A file that does not exist reports kResultChunkNotFound. After all these failures no bank is
    // loaded and no bus is registered.
    studio::Bank missing;
    EXPECT_EQ(system.loadBankFile((directory + "/absent.bank").c_str(), 0, &missing), soundkit::kResultChunkNotFound);
    EXPECT_EQ(system.runtime()->loadedBankCount(), 0u);
    EXPECT_EQ(system.runtime()->registry().manager(studio::ModelKind::GroupBus)->count(), 0u);
}

// A 511-character path naming a file that does not exist gets the same result as any missing file.
// One more character, a null path, or a null out-pointer is refused as an invalid argument, and so
// is a null path passed to lookupID.
TEST_P(Pipeline, PathsUpTo511CharactersAreAccepted) {
    studio::Bank bank;
    // Pads with 'a' so that folder, slash and padding add up to exactly 511 characters; a
    // 100-character folder gets 410 letters.
    const std::string longest = directory + "/" + std::string(511 - directory.size() - 1, 'a');
    ASSERT_EQ(longest.size(), 511u);
    EXPECT_EQ(system.loadBankFile(longest.c_str(), 0, &bank), soundkit::kResultChunkNotFound);
    EXPECT_EQ(system.loadBankFile((longest + "a").c_str(), 0, &bank), soundkit::kResultInvalidArgument);
    EXPECT_EQ(system.loadBankFile(nullptr, 0, &bank), soundkit::kResultInvalidArgument);
    EXPECT_EQ(system.loadBankFile(bankPath.c_str(), 0, nullptr), soundkit::kResultInvalidArgument);
    Guid guid;
    EXPECT_EQ(system.lookupID(nullptr, &guid), soundkit::kResultInvalidArgument);
}

// A reader thread calls lookupID in a loop while the main thread loads and unloads both banks
// three times. Each round waits until the reader has scored a hit before unloading, so lookups
// overlap the strings bank going away. The test passes if no call blocks or crashes and no bank
// stays loaded afterwards.
TEST_P(Pipeline, LookupsFromAnotherThreadWhileBanksLoadAndUnload) {
    std::atomic<bool> running{true};
    std::atomic<int> found{0};
    std::thread reader([&] {
        while (running) {
            Guid guid;
            if (system.lookupID("event:/General/click", &guid) == soundkit::kResultOk) {
                ++found;
            }
        }
    });
    for (int round = 0; round < 3; ++round) {
        studio::Bank bank;
        studio::Bank strings;
        ASSERT_EQ(system.loadBankFile(bankPath.c_str(), 0, &bank), soundkit::kResultOk);
        ASSERT_EQ(system.loadBankFile(stringsPath.c_str(), 0, &strings), soundkit::kResultOk);
        // Spins until the reader has found the path at least once in this round; found is reset
        // only after the unloads have been flushed.
        while (found == 0) {
            std::this_thread::yield();
        }
        ASSERT_EQ(strings.unload(), soundkit::kResultOk);
        ASSERT_EQ(bank.unload(), soundkit::kResultOk);
        ASSERT_EQ(system.flushCommands(), soundkit::kResultOk);
        found = 0;
    }
    // Stops and joins the reader before the fixture's BankSystem is destroyed.
    running = false;
    reader.join();
    EXPECT_EQ(system.runtime()->loadedBankCount(), 0u);
}

// Parameter 0 means default init flags. The name generator replaces the numeric index in test
// names, giving names such as UpdateThread/Pipeline.X/DefaultFlags.
INSTANTIATE_TEST_SUITE_P(UpdateThread, Pipeline, ::testing::Values(0u), [](const auto&) { return "DefaultFlags"; });
INSTANTIATE_TEST_SUITE_P(SynchronousUpdate, Pipeline, ::testing::Values(studio::kInitSynchronousUpdate),
                         [](const auto&) { return "SynchronousUpdateFlag"; });

// Before initialize(), loading, lookup and update() are all refused with kResultNotInitialised.
TEST(PipelineWithoutInitialise, CallsGive75) {
    studio::BankSystem system;
    studio::Bank bank;
    EXPECT_EQ(system.loadBankFile("Master Bank.bank", 0, &bank), soundkit::kResultNotInitialised);
    Guid guid;
    EXPECT_EQ(system.lookupID("bus:/", &guid), soundkit::kResultNotInitialised);
    EXPECT_EQ(system.update(), soundkit::kResultNotInitialised);
}

}  // namespace

namespace {

// Registration steps that depend on the bank's format version or on the effect preparer.
class BankRegistration : public ::testing::Test {
protected:
    // Only builds the bank models in memory; each test edits banks.bank before load() writes it to
    // disk and loads it.
    void SetUp() override {
        directory = testDirectory();
        ASSERT_TRUE(bankwriter::buildSoundSet(bankwriter::masterSoundSet(), &banks));
    }

    // Writes the bank together with its sample banks, then initializes with the synchronous-update
    // flag added to the given flags. It loads with flags 0, which blocks until registration has
    // finished.
    soundkit::Result load(std::uint32_t studioFlags, studio::Bank* bank) {
        const std::string path = directory + "/bank.bank";
        writeFile(path, bankwriter::writeBankWithSampleBanks(banks.bank, banks.sampleBanks));
        EXPECT_EQ(system.initialize(studioFlags | studio::kInitSynchronousUpdate), soundkit::kResultOk);
        return system.loadBankFile(path.c_str(), 0, bank);
    }

    std::string directory;
    bankwriter::SoundSetBanks banks;
    studio::BankSystem system;
};

// In a version 64 bank, events whose fourth GUID names a registered object go behind the others.
// Only the click names a registered object (the bruitage bus), so badge and theme stay primary in
// their order and the click comes last. The bus entry's eventSlot then holds the click.
TEST_F(BankRegistration, Version64BankMovesLinkedEventsBehindThePrimaryOnes) {
    banks.bank.formatVersion = 64;
    // The click refers to the bruitage bus; the other two events refer to nothing registered.
    banks.bank.events[0]->fourthGuid = guidForPath("bus:/bruitage");
    banks.bank.events[2]->fourthGuid = guidForPath("nothing registered");
    studio::Bank bank;
    ASSERT_EQ(load(0, &bank), soundkit::kResultOk);
    const auto model = system.runtime()->findLoadedBank(guidForPath("bank:/Master Bank"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->primaryEventCount, 2u);
    ASSERT_EQ(model->events.size(), 3u);
    EXPECT_EQ(model->events[0]->id, guidForPath("event:/General/badge"));
    EXPECT_EQ(model->events[1]->id, guidForPath("event:/Music/theme"));
    EXPECT_EQ(model->events[2]->id, guidForPath("event:/General/click"));

    Guid eventSlot;
    // changeEntry passes the bus's registry entry to the callback, which copies out its eventSlot.
    ASSERT_TRUE(system.runtime()->registry().manager(studio::ModelKind::GroupBus)->changeEntry(
        guidForPath("bus:/bruitage"), [&](studio::RegisteredObject& entry) { eventSlot = entry.eventSlot; }));
    EXPECT_EQ(eventSlot, guidForPath("event:/General/click"));
}

// In a version 69 bank, a waveform takes the loading mode of its instrument: instrument 0 is set
// to 1, and the click sample's waveform then reports 1.
TEST_F(BankRegistration, Version69WaveformTakesItsInstrumentsLoadingMode) {
    banks.bank.formatVersion = 69;
    banks.bank.waveformInstruments[0]->loadingMode = 1;
    studio::Bank bank;
    ASSERT_EQ(load(0, &bank), soundkit::kResultOk);
    const auto waveform = std::dynamic_pointer_cast<studio::Waveform>(
        system.runtime()->registry().manager(studio::ModelKind::Waveform)->find(guidForPath("sample:click")));
    ASSERT_TRUE(waveform);
    EXPECT_EQ(waveform->loadingMode, 1u);
}

// An EffectPreparer whose two results each case sets, so that built-in or plugin preparation can
// be made to fail.
class FailingEffects : public studio::EffectPreparer {
public:
    soundkit::Result prepareBuiltinEffect(studio::BuiltinEffect&) override { return builtinResult; }
    soundkit::Result preparePluginEffect(studio::PluginEffect&) override { return pluginResult; }
    soundkit::Result builtinResult = soundkit::kResultOk;
    soundkit::Result pluginResult = soundkit::kResultOk;
};

// Adds one built-in and one plugin effect, and the plugin effect always reports missing. Without
// kInitAllowMissingPlugins that fails the load. With the flag the load succeeds unless the
// built-in effect fails, in which case its result is returned. A failed load leaves none of the
// three events registered.
TEST_F(BankRegistration, EffectPreparationFailsTheBankUnlessAMissingPluginIsAllowed) {
    banks.bank.builtinEffects.push_back(std::make_shared<studio::BuiltinEffect>());
    banks.bank.builtinEffects.back()->id = guidForPath("effect:/lowpass");
    banks.bank.pluginEffects.push_back(std::make_shared<studio::PluginEffect>());
    banks.bank.pluginEffects.back()->id = guidForPath("effect:/plugin");
    FailingEffects effects;
    effects.pluginResult = soundkit::kResultPluginMissing;
    const struct {
        std::uint32_t flags;
        soundkit::Result builtin;
        soundkit::Result expected;
    } cases[] = {
        {0, soundkit::kResultOk, soundkit::kResultPluginMissing},
        {studio::kInitAllowMissingPlugins, soundkit::kResultOk, soundkit::kResultOk},
        {studio::kInitAllowMissingPlugins, soundkit::kResultInvalidArgument, soundkit::kResultInvalidArgument},
    };
    for (const auto& testCase : cases) {
        effects.builtinResult = testCase.builtin;
        const std::string path = directory + "/effects.bank";
        writeFile(path, bankwriter::writeBankWithSampleBanks(banks.bank, banks.sampleBanks));
        // Each case uses a fresh BankSystem, because the init flags differ between cases and the
        // preparer must be installed before the load.
        studio::BankSystem effectSystem;
        ASSERT_EQ(effectSystem.initialize(testCase.flags | studio::kInitSynchronousUpdate), soundkit::kResultOk);
        effectSystem.runtime()->setEffectPreparer(&effects);
        studio::Bank bank;
        EXPECT_EQ(effectSystem.loadBankFile(path.c_str(), 0, &bank), testCase.expected) << testCase.flags;
        EXPECT_EQ(effectSystem.runtime()->registry().manager(studio::ModelKind::Event)->count(),
                  testCase.expected == soundkit::kResultOk ? 3u : 0u);
    }
}

}  // namespace
