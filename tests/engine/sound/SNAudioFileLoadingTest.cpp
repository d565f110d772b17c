/*
 * Tests the readers that turn sound files into PCM blocks. A table of generated files in several
 * containers, depths, byte orders and channel counts must read back sample for sample or be
 * refused. 8-bit data and unreadable paths are checked. Two tests give headers false lengths:
 * neither reader may allocate a claimed size past the limit or trust a short file's claim. A last
 * test checks how relative resource names resolve.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sound/SNAudioFileLoading.h"
#include "engine/sound/SNTypes.h"
#include "engine/sound/SNUtilities.h"
#include "tests/engine/sound/SoundFixtures.h"

namespace {

using sound_test::FixtureFolder;
using sound_test::squareWave;
using sound_test::writeSoundFile;

// One file to write and read back; its name is both the file name and the test name.
struct ReadCase {
    const char* name;
    int fileFormat;
    int channels;
    int sampleRate;
    // 0 when the file must be refused.
    int expectedFormat;
};

void PrintTo(const ReadCase& readCase, std::ostream* out) { *out << readCase.name; }

// Copies each mono sample into every channel, so two channels give a, a, b, b, and the expected
// interleaved data is known without decoding.
std::vector<std::int16_t> interleavedTone(int channels, int sampleRate) {
    const std::vector<std::int16_t> mono = squareWave(sampleRate, 0.05, 500, 6000);
    std::vector<std::int16_t> frames;
    for (std::int16_t value : mono) {
        frames.insert(frames.end(), static_cast<std::size_t>(channels), value);
    }
    return frames;
}

class AudioFileReadTest : public ::testing::TestWithParam<ReadCase> {
protected:
    FixtureFolder folder_;
};

TEST_P(AudioFileReadTest, ReadsSupportedFilesAndRefusesTheRest) {
    const ReadCase& c = GetParam();
    const std::string path = folder_.path(c.name);
    const std::vector<std::int16_t> samples = interleavedTone(c.channels, c.sampleRate);
    ASSERT_TRUE(writeSoundFile(path, c.fileFormat, c.channels, c.sampleRate, samples));

    const std::optional<SNPcmData> pcm = SNReadAudioData(path);
    if (c.expectedFormat == 0) {
        EXPECT_FALSE(pcm.has_value());
        return;
    }
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->format, c.expectedFormat);
    EXPECT_EQ(pcm->frequency, c.sampleRate);
    // Sizes are in bytes: two per 16-bit sample, counted over all channels.
    ASSERT_EQ(pcm->size, static_cast<int>(samples.size() * sizeof(std::int16_t)));
    // Compares raw samples, so a reader that converted or reordered channels fails here even with
    // the right size.
    const auto* decoded = reinterpret_cast<const std::int16_t*>(pcm->samples.get());
    EXPECT_EQ(std::vector<std::int16_t>(decoded, decoded + samples.size()), samples);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AudioFileReadTest,
    ::testing::Values(
        ReadCase{"mono16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, SNFormatMono16},
        ReadCase{"stereo16.WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, SNFormatStereo16},
        ReadCase{"no_extension", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 11025, SNFormatMono16},
        ReadCase{"compressed_stereo.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 32000, SNFormatStereo16},
        ReadCase{"mono.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 1, 16000, SNFormatMono16},
        ReadCase{"deep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 22050, 0},
        ReadCase{"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 22050, 0},
        ReadCase{"big_endian.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 1, 22050, 0},
        ReadCase{"three_channels.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 22050, 0},
        ReadCase{"three_channels.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 3, 22050, 0},
        // A stored file under another extension still goes through the converting reader.
        ReadCase{"stored.caf", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 8000, SNFormatStereo16}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        // Test names may hold only letters, digits and underscores, so "mono16.wav" becomes
        // "mono16_wav".
        std::string name = info.param.name;
        for (char& character : name) {
            character = std::isalnum(static_cast<unsigned char>(character)) ? character : '_';
        }
        return name;
    });

TEST(AudioFileLoadingTest, EightBitMonoKeepsItsBytes) {
    FixtureFolder folder;
    const std::string path = folder.path("eight.wav");
    // The bytes include both ends of the unsigned range and its midpoint 128, so any signed
    // conversion would change them.
    const std::vector<std::uint8_t> bytes = {0, 1, 127, 128, 200, 255, 3};
    ASSERT_TRUE(sound_test::writeUnsigned8BitWav(path, 8000, bytes));

    const std::optional<SNPcmData> pcm = SNReadAudioData(path);
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->format, SNFormatMono8);
    ASSERT_EQ(pcm->size, static_cast<int>(bytes.size()));
    EXPECT_EQ(std::vector<std::uint8_t>(pcm->samples.get(), pcm->samples.get() + bytes.size()), bytes);
}

TEST(AudioFileLoadingTest, MissingAndNonSoundFilesGiveNoData) {
    FixtureFolder folder;
    const std::string text = folder.path("notes.wav");
    std::FILE* file = std::fopen(text.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("not a sound at all", file);
    std::fclose(file);

    // A missing file fails the same way whatever its extension, and a text file under a sound name
    // is refused too.
    EXPECT_FALSE(SNReadAudioData(folder.path("missing.wav")).has_value());
    EXPECT_FALSE(SNReadAudioData(folder.path("missing.ogg")).has_value());
    EXPECT_FALSE(SNReadAudioData(text).has_value());
    EXPECT_FALSE(SNReadAudioData(folder.path("")).has_value());
}

// A header that claims more sample bytes than a buffer can count is refused before any block of
// that size is allocated. The file really is that long (sparse), so the count is not cut to the
// file's length on the way.
TEST(AudioFileLoadingTest, SampleCountBeyondABufferIsRefusedBeforeAllocating) {
    FixtureFolder folder;
    const std::string path = folder.path("huge.wav");
    // Asserted below to exceed SNMaximumSoundBytes, so the refusal comes from that limit rather
    // than from a short file.
    constexpr std::uint32_t kClaimedBytes = 0x80000010u;
    ASSERT_TRUE(sound_test::writeSparseWav(path, kClaimedBytes));
    ASSERT_GT(static_cast<std::int64_t>(kClaimedBytes), SNMaximumSoundBytes);

    EXPECT_FALSE(SNReadPcmFile(path).has_value());
    EXPECT_FALSE(SNReadConvertedFile(path).has_value());
}

// The process's peak resident memory in kB since it was last reset (the counter is process-wide, so
// each measurement starts with a reset).
long peakResidentKilobytes() {
    // Reads the VmHWM line, the peak resident set since the last reset; std::stol skips the spaces
    // after the tag and stops at the " kB" unit.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Writing 5 to clear_refs makes the kernel reset the peak counter to the current resident size.
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Sets the 36-bit sample count of a FLAC file's stream information block, which follows "fLaC" and
// the block's 4-byte header.
void claimFlacFrames(const std::string& path, std::uint64_t frames) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    char bytes[5] = {};
    // Offset 21 is 4 bytes of "fLaC", 4 of block header and 13 into the block, where the count's
    // top 4 bits share a byte with the bits-per-sample field.
    file.seekg(21);
    file.read(bytes, sizeof bytes);
    // Keeps the byte's high nibble and puts bits 32 to 35 of the count in the low one. 400000000
    // is 0x17D78400, giving 0 there and then 0x17, 0xD7, 0x84, 0x00 in the next four bytes.
    bytes[0] = static_cast<char>((bytes[0] & 0xF0) | ((frames >> 32) & 0x0F));
    for (int index = 1; index < 5; ++index) {
        bytes[index] = static_cast<char>((frames >> (8 * (4 - index))) & 0xFF);
    }
    file.seekp(21);
    file.write(bytes, sizeof bytes);
}

// A header is only a claim: a short file claiming a long sound is refused by either reader without
// taking the memory of the sound it claims. (The stored reader takes the file as 16-bit samples, as
// it would under a ".wav" name.)
TEST(AudioFileLoadingTest, AShortFileClaimingALongSoundTakesNoMoreMemoryThanItHolds) {
    FixtureFolder folder;
    const std::string path = folder.path("claims_long.flac");
    ASSERT_TRUE(writeSoundFile(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 8000, squareWave(8000, 0.01, 500, 6000)));
    constexpr std::uint64_t kClaimedFrames = 400000000;
    claimFlacFrames(path, kClaimedFrames);
    // At two bytes per mono 16-bit frame the claim is 800000000 bytes, under the limit, so only
    // distrust of the header can stop the allocation.
    ASSERT_LT(static_cast<std::int64_t>(kClaimedFrames * 2), SNMaximumSoundBytes);

    const struct {
        const char* name;
        std::optional<SNPcmData> (*read)(const std::string&);
    } readers[] = {{"stored", &SNReadPcmFile}, {"converted", &SNReadConvertedFile}};
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        // Reset before each reader so the first reader's peak cannot hide or inflate the second's.
        resetPeakResident();
        const long before = peakResidentKilobytes();
        ASSERT_GT(before, 0);
        EXPECT_FALSE(reader.read(path).has_value());
        // 64 MiB: far above what the tiny file needs and far below the roughly 800 MB claimed.
        constexpr long kAllowedKilobytes = 64 * 1024;
        EXPECT_LT(peakResidentKilobytes() - before, kAllowedKilobytes);
    }
}

TEST(SNUtilitiesTest, ResolvesRelativeNamesInTheBundle) {
    // Takes whichever entry the fonts folder yields first, so the test needs no fixed file name
    // there.
    const std::string bundled = "fonts/" + std::filesystem::directory_iterator(std::string(GX_TEST_SOURCE_DIR) +
                                                                              "/resources/fonts")
                                               ->path()
                                               .filename()
                                               .string();
    EXPECT_EQ(SNUtilities::fullPathFromRelativePath(bundled),
              std::string(GX_TEST_SOURCE_DIR) + "/resources/" + bundled);
    // Absolute names, names not in the bundle and names that climb out with ".." all come back
    // unchanged.
    EXPECT_EQ(SNUtilities::fullPathFromRelativePath("/absolute/file.wav"), "/absolute/file.wav");
    EXPECT_EQ(SNUtilities::fullPathFromRelativePath("sounds/not_there.wav"), "sounds/not_there.wav");
    EXPECT_EQ(SNUtilities::fullPathFromRelativePath("../escape.wav"), "../escape.wav");
}

}  // namespace
