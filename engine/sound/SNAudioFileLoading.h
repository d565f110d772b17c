#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Samples read from a sound file, ready for OpenAL.
struct SNPcmData {
    std::unique_ptr<std::uint8_t[]> samples;
    int size = 0;
    // One of the SNFormat* values.
    int format = 0;
    int frequency = 0;
};

// Sounds larger than this are refused before anything is allocated: OpenAL and the buffer records
// count a buffer's bytes in a signed 32-bit int.
constexpr std::int64_t SNMaximumSoundBytes = 0x7FFFFFFF;

// "wav" files (any case) and files without an extension are read as stored; all others converted.
std::optional<SNPcmData> SNReadAudioData(const std::string& path);
// Linear PCM, at most 2 channels, 8 or 16 bits, little-endian, taken byte for byte.
std::optional<SNPcmData> SNReadPcmFile(const std::string& path);
// Any readable encoding with at most 2 channels, converted to signed 16-bit samples.
std::optional<SNPcmData> SNReadConvertedFile(const std::string& path);
