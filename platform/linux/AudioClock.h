#pragma once

#include <chrono>
#include <cstdint>

namespace gx::platform {

// The output's time, which voices without a source play against: wall-clock time for a device or
// the silent output, the amount of mix rendered so far for a recorder (so a recording does not
// depend on how fast the program runs).
class AudioClock {
public:
    // A clock that follows the wall clock from now.
    AudioClock() : start_(std::chrono::steady_clock::now()) {}
    // A clock that follows rendered frames at `sampleRate`.
    explicit AudioClock(int sampleRate) : sampleRate_(sampleRate) {}

    double seconds() const;
    void addRenderedFrames(std::uint64_t frames) { renderedFrames_ += frames; }

private:
    std::chrono::steady_clock::time_point start_;
    int sampleRate_ = 0;
    std::uint64_t renderedFrames_ = 0;
};

}  // namespace gx::platform
