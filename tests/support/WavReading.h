#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace soundkit_test {

struct Recording {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // Loudest absolute sample value in frames [begin, end).
    int peak(std::size_t begin, std::size_t end) const;
    int peak() const { return peak(0, frames()); }
    // Frames from the first to the last frame louder than `threshold`, 0 when none is.
    std::size_t audibleFrames(int threshold) const;
    std::size_t firstAudibleFrame(int threshold) const;
};

// The whole of a 16-bit WAV file; an empty recording when it cannot be read.
Recording readWav(const std::string& path);

}  // namespace soundkit_test
