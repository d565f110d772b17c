#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace gx::platform {

// What an audio file holds, as the host's audio-file services describe it.
struct AudioFileFormat {
    double sampleRate = 0.0;
    int channels = 0;
    int bitsPerChannel = 0;
    // Integer or float samples, uncompressed.
    bool linearPcm = false;
    bool bigEndian = false;
};

// Reads a sound file's stored sample bytes as they are, without conversion.
class AudioFileReader {
public:
    // Null when the file cannot be opened or is not a sound file.
    static std::unique_ptr<AudioFileReader> open(const std::string& path);
    ~AudioFileReader();
    AudioFileReader(const AudioFileReader&) = delete;
    AudioFileReader& operator=(const AudioFileReader&) = delete;

    const AudioFileFormat& format() const { return format_; }
    // Bytes of sample data in the file; −1 when the count does not fit 64 bits.
    std::int64_t byteCount() const;
    // Reads exactly `count` bytes from the start of the sample data.
    bool readBytes(void* destination, std::int64_t count);

private:
    AudioFileReader(void* file, const AudioFileFormat& format, std::int64_t frames);

    // The libsndfile handle.
    void* file_;
    AudioFileFormat format_;
    std::int64_t frames_;
};

// Reads a sound file of any supported encoding, compressed or not, converted to interleaved signed
// 16-bit samples in native byte order at the file's own rate and channel count.
class ConvertingAudioFileReader {
public:
    static std::unique_ptr<ConvertingAudioFileReader> open(const std::string& path);
    ~ConvertingAudioFileReader();
    ConvertingAudioFileReader(const ConvertingAudioFileReader&) = delete;
    ConvertingAudioFileReader& operator=(const ConvertingAudioFileReader&) = delete;

    double sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::int64_t frameCount() const { return frames_; }
    // Reads `frames` frames from the current position; false unless all of them were read.
    bool readFrames(std::int16_t* destination, std::int64_t frames);
    // Moves the read position to frame `frame`.
    bool seek(std::int64_t frame);

private:
    ConvertingAudioFileReader(void* file, double sampleRate, int channels, std::int64_t frames);

    // The libsndfile handle.
    void* file_;
    double sampleRate_;
    int channels_;
    std::int64_t frames_;
};

}  // namespace gx::platform
