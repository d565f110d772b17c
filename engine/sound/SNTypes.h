#pragma once

#include <cstdint>

// Result codes of the sound stack's play operations, which otherwise return the OpenAL source name
// that plays the sound.
constexpr std::uint32_t SNSoundRefused = 0xFEEDBAB;
constexpr std::uint32_t SNSoundNoSource = 0xFEEDFAC;
// The buffer manager's answer for a file without a buffer.
constexpr int SNBufferNone = -1;

// OpenAL sample formats of loaded sounds.
constexpr int SNFormatMono8 = 0x1100;
constexpr int SNFormatMono16 = 0x1101;
constexpr int SNFormatStereo8 = 0x1102;
constexpr int SNFormatStereo16 = 0x1103;

// Notifications of the sound stack on the host's default notification centre, posted without object.
constexpr const char* kSNN_AudioManagerInitialised = "kSNN_AudioManagerInitialised";
constexpr const char* kSNN_BadAlContext = "kSNN_BadAlContext";
constexpr const char* kSNN_AsynchLoadComplete = "kSNN_AsynchLoadComplete";

// Mute and enable, shared by every object of the sound stack that makes sound.
class SNAudioInterruptProtocol {
public:
    virtual ~SNAudioInterruptProtocol() = default;
    virtual bool mute() = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool enabled() = 0;
    virtual void setEnabled(bool enabled) = 0;
};

// Transport of a sound a caller controls directly.
class SNAudioTransportProtocol {
public:
    virtual ~SNAudioTransportProtocol() = default;
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool rewind() = 0;
};
