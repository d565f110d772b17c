#pragma once

#include <cstddef>
#include <cstdint>

// The extension a sound-file input is read under, picked by its first byte: the engine reads WAV files
// and files without an extension as stored samples and converts every other kind.
constexpr const char* kSoundFileExtensions[] = {".wav", "", ".caf", ".aiff", ".flac", ".ogg", ".au", ".WAV"};
constexpr std::size_t kSoundFileExtensionCount = sizeof kSoundFileExtensions / sizeof kSoundFileExtensions[0];

inline const char* soundFileExtension(std::uint8_t pick) { return kSoundFileExtensions[pick % kSoundFileExtensionCount]; }
