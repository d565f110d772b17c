#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound_test {

// A folder of its own for each test process, removed with the object.
class FixtureFolder {
public:
    FixtureFolder();
    ~FixtureFolder();
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

private:
    std::string folder_;
};

// A square wave of `frequency` Hz at `amplitude`, one value per frame.
std::vector<std::int16_t> squareWave(int sampleRate, double seconds, int frequency, int amplitude);

// Writes interleaved 16-bit samples in the given libsndfile container and encoding (an SF_FORMAT_*
// combination); false when libsndfile refuses.
bool writeSoundFile(const std::string& path, int format, int channels, int sampleRate,
                    const std::vector<std::int16_t>& interleaved);
// Writes an 8-bit unsigned mono WAV holding exactly `bytes`.
bool writeUnsigned8BitWav(const std::string& path, int sampleRate, const std::vector<std::uint8_t>& bytes);
// A 16-bit mono WAV whose header claims `dataBytes` of samples; the file is made that long as a
// sparse file, so it takes no room on disk.
bool writeSparseWav(const std::string& path, std::uint32_t dataBytes);

// Every sample of a sound file as floats, interleaved; empty when it cannot be read.
struct Recording {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};
Recording readRecording(const std::string& path);
// How strongly `frequency` Hz sounds in the first channel, averaged over the whole recording, in
// the recording's float scale (0 for silence).
double toneStrength(const Recording& recording, double frequency);

}  // namespace sound_test
