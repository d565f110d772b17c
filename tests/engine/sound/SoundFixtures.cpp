/*
 * Makes and checks sound files for the sound tests. FixtureFolder gives each test process a
 * scratch folder that is removed with the object. squareWave produces 16-bit tones, which
 * writeSoundFile stores through libsndfile. Two other writers emit a hand-built 44-byte mono PCM
 * WAV header through one shared routine. readRecording loads any file libsndfile can open as
 * interleaved floats, and toneStrength measures one frequency in them, so a test can tell which
 * tones ended up in a recording.
 */
#include "tests/engine/sound/SoundFixtures.h"

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tests/support/ScratchFolder.h"

namespace sound_test {

// create_directories is called without an error_code, so a folder that cannot be made throws and
// fails the fixture when it is constructed.
FixtureFolder::FixtureFolder() {
    // The process id keeps test programs of one build folder running at the same time apart.
    folder_ = test_support::scratchFolder() + "gx_sound_" + std::to_string(getpid());
    std::filesystem::create_directories(folder_);
}

FixtureFolder::~FixtureFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing, which would otherwise terminate
    // the process during stack unwinding.
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::int16_t> squareWave(int sampleRate, double seconds, int frequency, int amplitude) {
    // The frame count truncates toward zero, e.g. 22050 × 0.3 gives 6615 frames.
    std::vector<std::int16_t> frames(static_cast<std::size_t>(sampleRate * seconds));
    // Counting half periods from the frame index keeps the tone's average frequency exact even when
    // a period is not a whole number of frames.
    for (std::size_t index = 0; index < frames.size(); ++index) {
        // Example at 22050 Hz and 880 Hz: frame 12 gives 21120 / 22050 = 0, so it is positive;
        // frame 13 gives 22880 / 22050 = 1, so it is negative. The first half period therefore
        // spans 13 frames, although a true half period is about 12.53 frames.
        const std::size_t halfPeriods = index * 2 * static_cast<std::size_t>(frequency) / static_cast<std::size_t>(sampleRate);
        frames[index] = static_cast<std::int16_t>(halfPeriods % 2 == 0 ? amplitude : -amplitude);
    }
    return frames;
}

bool writeSoundFile(const std::string& path, int format, int channels, int sampleRate,
                    const std::vector<std::int16_t>& interleaved) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    // channels must be positive; a trailing incomplete frame in `interleaved` is not written.
    const sf_count_t frames = static_cast<sf_count_t>(interleaved.size()) / channels;
    // The write succeeds only if libsndfile accepts every frame. The file is closed either way so
    // the header gets finalised.
    const bool written = sf_writef_short(file, interleaved.data(), frames) == frames;
    sf_close(file);
    return written;
}

namespace {

// Writes the lowest byte first, as RIFF requires; `bytes` is 2 or 4 here.
void putLittleEndian(std::FILE* file, std::uint32_t value, int bytes) {
    for (int index = 0; index < bytes; ++index) {
        std::fputc(static_cast<int>((value >> (8 * index)) & 0xFFu), file);
    }
}

// The RIFF size is 36 + dataBytes, which is the 44-byte header minus the 8 bytes of "RIFF" and the
// size field. The format is 1 (PCM) with 1 channel, so the block align is bitsPerSample / 8; at 16
// bits and 44100 Hz that is 2 bytes and 88200 bytes per second. Stream errors are sticky, so one
// ferror check at the end covers every put.
bool writeWavHeader(std::FILE* file, int bitsPerSample, int sampleRate, std::uint32_t dataBytes) {
    const int blockAlign = bitsPerSample / 8;
    std::fputs("RIFF", file);
    putLittleEndian(file, 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", file);
    putLittleEndian(file, 16, 4);
    putLittleEndian(file, 1, 2);
    putLittleEndian(file, 1, 2);
    putLittleEndian(file, static_cast<std::uint32_t>(sampleRate), 4);
    putLittleEndian(file, static_cast<std::uint32_t>(sampleRate * blockAlign), 4);
    putLittleEndian(file, static_cast<std::uint32_t>(blockAlign), 2);
    putLittleEndian(file, static_cast<std::uint32_t>(bitsPerSample), 2);
    std::fputs("data", file);
    putLittleEndian(file, dataBytes, 4);
    return std::ferror(file) == 0;
}

}  // namespace

bool writeUnsigned8BitWav(const std::string& path, int sampleRate, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool written = writeWavHeader(file, 8, sampleRate, static_cast<std::uint32_t>(bytes.size()));
    written = written && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is evaluated first, so the file is always closed, and a failed flush at close also
    // reports failure.
    return std::fclose(file) == 0 && written;
}

bool writeSparseWav(const std::string& path, std::uint32_t dataBytes) {
    constexpr int kHeaderBytes = 44;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = writeWavHeader(file, 16, 44100, dataBytes);
    // The stream is closed first so its buffered header reaches the file before the file is
    // resized by path.
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    // Growing a file with resize_file fills the new bytes with zeros, which is silence in 16-bit
    // PCM. The uintmax_t sum avoids 32-bit overflow, e.g. dataBytes 1000 gives a 1044-byte file.
    std::filesystem::resize_file(path, kHeaderBytes + static_cast<std::uintmax_t>(dataBytes), error);
    return written && closed && !error;
}

Recording readRecording(const std::string& path) {
    Recording recording;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        // On an open failure the rate and channel count stay 0 and the samples stay empty, which
        // toneStrength turns into 0.
        return recording;
    }
    recording.sampleRate = info.samplerate;
    recording.channels = info.channels;
    recording.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    // The buffer is first sized for every frame the header announces, then shrunk to the frames
    // actually read. libsndfile's float reads are scaled to about −1…1, so a 12000 amplitude reads
    // as about 0.366.
    recording.samples.resize(
        static_cast<std::size_t>(sf_readf_float(file, recording.samples.data(), info.frames) * info.channels));
    sf_close(file);
    return recording;
}

double toneStrength(const Recording& recording, double frequency) {
    if (recording.channels == 0 || recording.sampleRate == 0) {
        // The guard prevents division by zero in the frame count and the phase.
        return 0.0;
    }
    // One bin of a discrete Fourier transform over the whole first channel.
    double real = 0.0;
    double imaginary = 0.0;
    const std::size_t frames = recording.samples.size() / static_cast<std::size_t>(recording.channels);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double phase = 2.0 * M_PI * frequency * static_cast<double>(frame) / recording.sampleRate;
        const double sample = recording.samples[frame * static_cast<std::size_t>(recording.channels)];
        real += sample * std::cos(phase);
        imaginary += sample * std::sin(phase);
    }
    // Twice the bin magnitude over N is the amplitude of a sinusoid at that frequency. A square
    // wave of amplitude a filling the whole recording gives about 4a/π at its own frequency, e.g.
    // 0.366 becomes about 0.47.
    return frames == 0 ? 0.0 : 2.0 * std::hypot(real, imaginary) / static_cast<double>(frames);
}

}  // namespace sound_test
