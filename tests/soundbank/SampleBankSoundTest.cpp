/*
 * Tests opening sounds from sample banks stored inside a bank file. The fixture writes the game's
 * bank followed by a second sample bank, reads the bank form back, and points the bank's source at
 * those same bytes in place. Tests check the mode createWaveformSound chooses, the sharing of one
 * codec header between opens of one entry, separate read positions for two sample banks over one
 * file, and the refusal of bad entries, sources and waveforms.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "soundbank/BankFileReader.h"
#include "soundbank/BankSystem.h"
#include "soundbank/MemoryFile.h"
#include "soundbank/RiffStream.h"
#include "soundbank/SampleBankSound.h"
#include "soundbank/SharedHeaderList.h"
#include "tools/bankwriter/SoundSet.h"

namespace {

namespace studio = soundkit::studio;
using bankwriter::guidForPath;

// The game's bank with a second sample bank after the first, read back from its bytes.
class SampleBankSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        bankwriter::SoundSetBanks banks;
        ASSERT_TRUE(bankwriter::buildSoundSet(bankwriter::masterSoundSet(), &banks));
        bankwriter::SampleBankBuilder second(guidForPath("second samples"));
        bankwriter::PcmSample ramp{"ramp", 48000, 1, {}};
        // The ramp's frames run 1000 to 1063, so any read from it can be checked from its frame
        // offset alone.
        for (int i = 0; i < 64; ++i) {
            ramp.frames.push_back(static_cast<std::int16_t>(1000 + i));
        }
        second.add(ramp);
        containers = banks.sampleBanks;
        containers.push_back(second.build());
        bytes = bankwriter::writeBankWithSampleBanks(banks.bank, containers);
        soundkit::MemoryFile file(bytes.data(), bytes.size());
        studio::RiffStream stream(&file);
        ASSERT_EQ(studio::readBankForm(bank, stream), soundkit::kResultOk);
        // There must be one sound-data entry for each container written.
        ASSERT_EQ(bank.soundData.entries.size(), 2u);
        // source.buffer points into bytes. Members are declared with bytes before bank, so bank is
        // destroyed first and never holds a dangling buffer.
        bank.source.mode = studio::BankSourceMode::MemoryInPlace;
        bank.source.buffer = bytes.data();
        bank.source.length = bytes.size();
    }

    // Finds a waveform by the GUID made from "sample:" plus its name. On a miss it records a
    // failure and returns the first waveform so the test can go on.
    const studio::Waveform& waveformNamed(const std::string& sample) {
        for (const auto& waveform : bank.waveforms) {
            if (waveform->id == guidForPath("sample:" + sample)) {
                return *waveform;
            }
        }
        ADD_FAILURE() << sample;
        return *bank.waveforms.front();
    }

    std::vector<std::vector<std::uint8_t>> containers;
    std::vector<std::uint8_t> bytes;
    studio::BankModel bank;
};

// Each case sets the waveform's loading mode and the bank's load and flag words, then checks the
// sound's mode bits. The decompress load flag and loading mode 1 switch from in-place compressed
// data to a decoded copy, mode 2 streams, and mode 3 stays in place. The sample name must be kept
// exactly when low-memory mode is off.
TEST_F(SampleBankSoundTest, WaveformModeFollowsItsLoadingModeAndBankFlags) {
    struct Case {
        std::uint32_t loadingMode;
        std::uint32_t loadFlags;
        std::uint32_t bankFlags;
        bool nonBlocking;
        std::uint32_t expectedMode;
    };
    const std::uint32_t inBank = studio::kModeBankWaveform | studio::kModeOpenMemoryInPlace;
    const Case cases[] = {
        {0, 0, 0, false, studio::kModeCompressedSample | inBank | soundkit::kModeLowMemory},
        {0, studio::kLoadBankDecompressSamples, 0, false,
         studio::kModeBankWaveform | studio::kModeDecodedSample | studio::kModeOpenMemory | soundkit::kModeLowMemory},
        {1, 0, studio::kBankFlagKeepSampleNames, false,
         studio::kModeBankWaveform | studio::kModeDecodedSample | studio::kModeOpenMemory},
        {2, 0, studio::kBankFlagKeepSampleNames, true, studio::kModeStream | studio::kModeNonBlocking | inBank},
        {3, 0, studio::kBankFlagKeepSampleNames, false, inBank},
    };
    for (const Case& testCase : cases) {
        studio::Waveform waveform;
        waveform.bank = &bank;
        waveform.loadingMode = testCase.loadingMode;
        waveform.subSoundIndex = 2;
        bank.loadFlags = testCase.loadFlags;
        bank.flags = testCase.bankFlags;
        std::unique_ptr<studio::SampleBankSound> sound;
        ASSERT_EQ(studio::createWaveformSound(waveform, nullptr, 4800, testCase.nonBlocking, &sound),
                  soundkit::kResultOk);
        EXPECT_EQ(sound->mode(), testCase.expectedMode) << testCase.loadingMode;
        // The start of 4800 must come out as 100 ms in every case, and only the one requested
        // subsound is opened.
        EXPECT_EQ(sound->initialPositionMilliseconds(), 100u);
        ASSERT_EQ(sound->codec().subsoundCount(), 1u);
        soundkit::CodecFSB5::SampleInfo info;
        ASSERT_EQ(sound->codec().getSampleInfo(sound->codec().sampleOfSubsound(0), &info, nullptr),
                  soundkit::kResultOk);
        EXPECT_EQ(info.name, (testCase.expectedMode & soundkit::kModeLowMemory) != 0 ? "" : "theme");
    }
}

TEST_F(SampleBankSoundTest, SecondOpenOfAnEntryUsesTheKeyInItsSlot) {
    bank.flags = studio::kBankFlagKeepSampleNames;
    std::unique_ptr<studio::SampleBankSound> first;
    std::unique_ptr<studio::SampleBankSound> second;
    // The first open records the bank's sample GUID in slot 0. The second open of the same entry
    // finds that key and reuses the registered header, so the shared-header list holds one header
    // and slot 1 stays unset.
    ASSERT_EQ(studio::createWaveformSound(waveformNamed("click"), nullptr, 0, false, &first), soundkit::kResultOk);
    EXPECT_EQ(bank.soundData.guidSlots[0], guidForPath("bank:/Master Bank#samples"));
    ASSERT_EQ(studio::createWaveformSound(waveformNamed("badge"), nullptr, 0, false, &second), soundkit::kResultOk);
    EXPECT_EQ(first->codec().sharedHeader(), second->codec().sharedHeader());
    EXPECT_EQ(soundkit::SharedHeaderList::instance().size(), 1u);
    EXPECT_TRUE(bank.soundData.guidSlots[1].isZero());
}

// Two sample banks read through one open bank file, their reads interleaved: each keeps its data.
TEST_F(SampleBankSoundTest, SampleBanksSharingTheOpenBankFileKeepTheirOwnPositions) {
    // One MemoryFile over the bank bytes is given to both sample banks.
    soundkit::MemoryFile bankFile(bytes.data(), bytes.size());
    std::unique_ptr<studio::SampleBankSound> theme;
    std::unique_ptr<studio::SampleBankSound> ramp;
    // The fourth argument picks the entry and the fifth the subsound: entry 0 subsound 2 for the
    // theme, entry 1 subsound 0 for the ramp.
    ASSERT_EQ(studio::openSampleBank(bank, &bankFile, 0, 0, 2, 0, &theme), soundkit::kResultOk);
    ASSERT_EQ(studio::openSampleBank(bank, &bankFile, 0, 1, 0, 0, &ramp), soundkit::kResultOk);

    const std::vector<std::int16_t> themeFrames = bankwriter::masterSoundSet().samples[2].frames;
    std::size_t bytesRead = 0;
    std::int16_t themeChunk[8];
    std::int16_t rampChunk[8];
    // Reads alternate between the two sounds in 16-byte steps. If they shared one file position,
    // each read would start where the other left off and the frames would not match.
    for (int step = 0; step < 3; ++step) {
        ASSERT_EQ(theme->codec().readSampleData(2, step * sizeof themeChunk, themeChunk, sizeof themeChunk, &bytesRead),
                  soundkit::kResultOk);
        ASSERT_EQ(ramp->codec().readSampleData(0, step * sizeof rampChunk, rampChunk, sizeof rampChunk, &bytesRead),
                  soundkit::kResultOk);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(themeChunk[i], themeFrames[step * 8 + i]);
            EXPECT_EQ(rampChunk[i], 1000 + step * 8 + i);
        }
    }
}

// Entry 2 is past the two entries, and a negative entry or subsound is an internal error, while
// subsound 3 is an invalid argument.
TEST_F(SampleBankSoundTest, BadEntriesAndSourcesAreRefused) {
    std::unique_ptr<studio::SampleBankSound> sound;
    EXPECT_EQ(studio::openSampleBank(bank, nullptr, 0, 2, 0, 0, &sound), soundkit::kResultInternal);
    EXPECT_EQ(studio::openSampleBank(bank, nullptr, 0, -1, 0, 0, &sound), soundkit::kResultInternal);
    EXPECT_EQ(studio::openSampleBank(bank, nullptr, 0, 0, -1, 0, &sound), soundkit::kResultInternal);
    EXPECT_EQ(studio::openSampleBank(bank, nullptr, 0, 0, 3, 0, &sound), soundkit::kResultInvalidArgument);

    // Cutting the source to 10 bytes past entry 1's offset leaves its data too short, which is
    // malformed. A length of 0 is refused as internal.
    bank.source.length = bank.soundData.entries[1].offset + 10;
    EXPECT_EQ(studio::openSampleBank(bank, nullptr, 0, 1, 0, 0, &sound), soundkit::kResultMalformedData);
    bank.source.length = 0;
    EXPECT_EQ(studio::openSampleBank(bank, nullptr, 0, 0, 0, 0, &sound), soundkit::kResultInternal);

    // A waveform with no bank is refused, and no shared header stays registered after these failed
    // opens.
    studio::Waveform orphan;
    EXPECT_EQ(studio::createWaveformSound(orphan, nullptr, 0, false, &sound), soundkit::kResultInternal);
    EXPECT_EQ(soundkit::SharedHeaderList::instance().size(), 0u);
}

}  // namespace
