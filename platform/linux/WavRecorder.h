#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace gx::platform {

// A 16-bit PCM WAV file that grows as frames are appended; its header is kept up to date after
// every write, so the file can be read while recording goes on.
class WavRecorder {
public:
    // Null (with a log line) when the file cannot be created.
    static std::unique_ptr<WavRecorder> create(const std::string& path, int sampleRate, int channels);
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    void append(const std::int16_t* interleaved, std::size_t frames);

private:
    explicit WavRecorder(void* file) : file_(file) {}

    // The libsndfile handle.
    void* file_;
};

}  // namespace gx::platform
