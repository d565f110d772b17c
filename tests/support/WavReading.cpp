/*
 * Reads a 16-bit WAV file through libsndfile into interleaved samples and measures loudness over
 * them: peak scans a frame range for the largest absolute sample, and the audible-frame queries
 * call peak one frame at a time. A file that cannot be opened leaves channels at 0, so frames()
 * and every measure are 0.
 */
#include "tests/support/WavReading.h"

#include <sndfile.h>

#include <cstdlib>

namespace soundkit_test {

int Recording::peak(std::size_t begin, std::size_t end) const {
    int loudest = 0;
    // An end past the recording is clipped to frames(), and a begin at or beyond end gives 0.
    for (std::size_t frame = begin; frame < end && frame < frames(); ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            // The widening to int lets -32768 become 32768 without overflow.
            const int value = std::abs(static_cast<int>(samples[frame * channels + channel]));
            loudest = value > loudest ? value : loudest;
        }
    }
    return loudest;
}

std::size_t Recording::firstAudibleFrame(int threshold) const {
    for (std::size_t frame = 0; frame < frames(); ++frame) {
        if (peak(frame, frame + 1) > threshold) {
            return frame;
        }
    }
    return frames();
}

std::size_t Recording::audibleFrames(int threshold) const {
    const std::size_t first = firstAudibleFrame(threshold);
    std::size_t last = first;
    for (std::size_t frame = first; frame < frames(); ++frame) {
        if (peak(frame, frame + 1) > threshold) {
            last = frame;
        }
    }
    // With no loud frame, first equals frames() and the result is 0; one loud frame alone gives 1.
    return first < frames() ? last - first + 1 : 0;
}

Recording readWav(const std::string& path) {
    Recording recording;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return recording;
    }
    recording.sampleRate = info.samplerate;
    recording.channels = info.channels;
    recording.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(file, recording.samples.data(), info.frames);
    // Trims to the frames actually read when fewer come back than the header's count.
    recording.samples.resize(static_cast<std::size_t>(read * info.channels));
    sf_close(file);
    return recording;
}

}  // namespace soundkit_test
