#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace gx::platform {

class OpenALContext;

// Interleaved 16-bit frames handed to the output once and shared by every voice that plays them.
// On the silent output, or when the device refuses the data, the clip keeps only its length.
class AudioClip {
public:
    AudioClip(std::shared_ptr<OpenALContext> context, const std::int16_t* frames, std::size_t frameCount,
              int channels, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::size_t frameCount() const { return frameCount_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    double durationSeconds() const;
    // The AL buffer, 0 when there is none.
    unsigned buffer() const { return buffer_; }

private:
    std::shared_ptr<OpenALContext> context_;
    std::size_t frameCount_;
    int channels_;
    int frequency_;
    unsigned buffer_ = 0;
};

}  // namespace gx::platform
