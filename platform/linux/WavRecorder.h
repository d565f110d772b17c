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
    // Null, with the reason in `error`, when the file cannot be created.
    static std::unique_ptr<WavRecorder> create(const std::string& path, int sampleRate, int channels,
                                               std::string& error);
    // Closes the file when `close` has not; a failure then is logged, as nobody is left to tell.
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    // False when the frames (or the header that counts them) could not all be written, for example
    // on a full disk; the reason is in `lastError`.
    bool append(const std::int16_t* interleaved, std::size_t frames);
    // Writes the header's last update and closes the file; false (reason in `lastError`) when that
    // fails. Nothing more can be appended; closing again does nothing.
    bool close();
    const std::string& path() const { return path_; }
    const std::string& lastError() const { return lastError_; }

private:
    WavRecorder(void* file, std::string path) : file_(file), path_(std::move(path)) {}

    // The libsndfile handle; null once closed.
    void* file_;
    std::string path_;
    std::string lastError_;
};

}  // namespace gx::platform
