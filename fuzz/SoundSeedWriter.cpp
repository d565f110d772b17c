// Writes the seeds of fuzz_sound_file: short tones in every kind of file the engine reads (stored WAV
// samples of 8 and 16 bits, mono and stereo, and converted kinds), each behind the byte that picks its
// extension, and a few files the engine refuses (24-bit, float and big-endian samples).
#include "fuzz/SoundFileExtensions.h"
#include "tests/engine/sound/SoundFixtures.h"

#include <sndfile.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 8000;
constexpr double kSeconds = 0.01;

std::uint8_t extensionPick(const char* extension) {
    for (std::size_t pick = 0; pick < kSoundFileExtensionCount; ++pick) {
        if (std::strcmp(kSoundFileExtensions[pick], extension) == 0) {
            return static_cast<std::uint8_t>(pick);
        }
    }
    return 0;
}

// The sound file behind its extension's byte; false when the file could not be made.
bool writeSeed(const std::string& folder, const std::string& name, const char* extension,
               const std::string& soundFile) {
    std::ifstream sound(soundFile, std::ios::binary);
    if (!sound) {
        return false;
    }
    std::ofstream seed(folder + "/" + name, std::ios::binary);
    seed.put(static_cast<char>(extensionPick(extension)));
    seed << sound.rdbuf();
    std::filesystem::remove(soundFile);
    return static_cast<bool>(seed);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: seed_writer_sound_files SEED_FOLDER\n";
        return 1;
    }
    const std::string folder = std::string(argv[1]) + "/fuzz_sound_file";
    std::filesystem::create_directories(folder);
    sound_test::FixtureFolder work;
    const std::vector<std::int16_t> mono = sound_test::squareWave(kRate, kSeconds, 500, 6000);
    std::vector<std::int16_t> stereo;
    for (std::int16_t value : mono) {
        stereo.insert(stereo.end(), {value, static_cast<std::int16_t>(-value)});
    }
    const struct {
        const char* name;
        const char* extension;
        int format;
        int channels;
    } files[] = {
        {"mono16.wav", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1},
        {"stereo16-no-extension", "", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2},
        {"stereo8.wav", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2},
        {"deep24.wav", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1},
        {"float.wav", ".wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1},
        {"big-endian.wav", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 1},
        {"mono.caf", ".caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 1},
        {"stereo.aiff", ".aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2},
        {"stereo.flac", ".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2},
        {"mono.ogg", ".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1},
        {"mono.au", ".au", SF_FORMAT_AU | SF_FORMAT_ULAW, 1},
    };
    for (const auto& file : files) {
        const std::string sound = work.path(file.name);
        const std::vector<std::int16_t>& samples = file.channels == 2 ? stereo : mono;
        if (!sound_test::writeSoundFile(sound, file.format, file.channels, kRate, samples) ||
            !writeSeed(folder, file.name, file.extension, sound)) {
            std::cerr << "seed_writer_sound_files: cannot write " << file.name << "\n";
            return 1;
        }
    }
    return 0;
}
