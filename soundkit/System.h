#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/linux/AudioOutput.h"
#include "soundbank/Result.h"
#include "soundkit/DSP.h"

namespace soundkit {

// Where the mix goes.
enum class OutputType : int {
    // The default OpenAL device; silence when there is none.
    AutoDetect = 0,
    // Nothing is mixed; voices keep their state, and their time moves on a game frame per update as a
    // recorder's does, so a sound ends at the same frame however fast the game runs.
    NoSound = 1,
    // The mix is recorded to a WAV file, one game frame of it per update.
    WavWriter = 2,
};

// Environment settings read when a system is made, so that the game (which keeps the output type
// it finds) can be heard silently or recorded without a change: SOUNDKIT_OUTPUT = "silent" or
// "wav", and SOUNDKIT_WAV_FILE = the recording's path.
constexpr const char* kOutputSetting = "SOUNDKIT_OUTPUT";
constexpr const char* kRecordingPathSetting = "SOUNDKIT_WAV_FILE";
constexpr const char* kDefaultRecordingPath = "soundkit-recording.wav";

// The low-level system: the output, its voices and the DSP units. Its calls run on the game's
// thread; `createDSPByType` may also be called from the Studio update thread when banks register.
class System {
public:
    static constexpr unsigned kDefaultDSPBufferLength = 1024;
    static constexpr int kDefaultDSPBufferCount = 4;
    // A recorder mixes one game frame per update; the silent output's time moves on as much.
    static constexpr int kRecorderUpdatesPerSecond = 60;
    static constexpr int kRecorderSampleRate = 48000;

    System();
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    Result getOutput(OutputType* output) const;
    // Before `init` only (kResultInternal after it).
    Result setOutput(OutputType output);
    Result getDSPBufferSize(unsigned* bufferLength, int* bufferCount) const;
    // Before `init` only; the length sets how often a device mixes.
    Result setDSPBufferSize(unsigned bufferLength, int bufferCount);
    // kResultInvalidArgument for type 0 or a number beyond the table, kResultPluginMissing for a
    // type that names no DSP on this platform.
    Result createDSPByType(DSPType type, DSP** dsp);

    // Opens the output. `maxChannels` voices are heard at once; `extraDriverData`, when not null,
    // is the recording's path (a zero-terminated string) for the WAV writer. The flags are kept
    // for the caller but change nothing here.
    Result init(int maxChannels, std::uint32_t flags, void* extraDriverData);
    // Closes the output; voices still held keep working silently.
    Result close();
    // A recorder mixes its next frame; the silent output's time moves on by one.
    Result update();

    bool isInitialized() const { return output_ != nullptr; }
    // Null before `init`.
    gx::platform::AudioOutput* output() { return output_.get(); }
    std::unique_ptr<gx::platform::AudioVoice> createVoice(std::shared_ptr<gx::platform::AudioClip> clip);

private:
    OutputType outputType_ = OutputType::AutoDetect;
    std::string recordingPath_;
    unsigned dspBufferLength_ = kDefaultDSPBufferLength;
    int dspBufferCount_ = kDefaultDSPBufferCount;
    int maxChannels_ = 0;
    std::unique_ptr<gx::platform::AudioOutput> output_;
};

}  // namespace soundkit
