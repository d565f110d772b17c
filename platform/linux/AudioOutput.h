#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/AudioClip.h"
#include "platform/linux/AudioClock.h"
#include "platform/linux/AudioVoice.h"

namespace gx::platform {

class OpenALContext;
class WavRecorder;

enum class AudioOutputKind {
    // The default OpenAL playback device.
    Device,
    // An OpenAL loopback device whose mix is rendered on request into a WAV file.
    Recorder,
    // No device: voices keep their state and time but nothing is mixed.
    Silent,
};

struct AudioOutputSettings {
    AudioOutputKind kind = AudioOutputKind::Device;
    // How often a device mixes, per second.
    int refreshRate = 46;
    // Recorder, and the silent output on rendered time.
    int recorderSampleRate = 48000;
    std::string recordingPath;
    // Silent only: the clock moves on by what `render` is asked for, as a recorder's does, rather than
    // with the wall clock, so a voice ends after as many rendered frames however fast the program runs.
    bool silentOnRenderedTime = false;
};

// The sound kit's way out to the speakers: clips, voices and the output's clock over OpenAL Soft.
// A device or recorder that cannot be opened gives the silent output instead, so a machine without
// a sound card runs the program the same way. A recording's failure is not logged but kept for the
// owner (`recordingFailure`): the one who asked for the file decides what it means.
class AudioOutput {
public:
    static constexpr int kRecorderChannels = 2;

    static std::unique_ptr<AudioOutput> open(const AudioOutputSettings& settings);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // What was opened, after any fallback.
    AudioOutputKind kind() const { return kind_; }
    int sampleRate() const { return sampleRate_; }
    const std::shared_ptr<AudioClock>& clock() const { return clock_; }

    std::shared_ptr<AudioClip> createClip(const std::int16_t* frames, std::size_t frameCount, int channels,
                                          int frequency);
    // A voice is heard only while fewer than `maxHeardVoices` voices hold a source; past that it is
    // created without one and runs its course silently.
    std::unique_ptr<AudioVoice> createVoice(std::shared_ptr<AudioClip> clip, int maxHeardVoices);
    int heardVoiceCount() const;

    // Recorder: mixes `frames` more frames and appends them to the recording; the clock moves on by
    // as much. The silent output on rendered time: only the clock moves on. Nothing on other outputs.
    // A recording that cannot be written is dropped: the output becomes silent, its voices keeping the
    // rendered time.
    void render(std::size_t frames);

    // Why the recording asked for could not be opened, or stopped being written, or closed; "" while
    // it is fine and for the other outputs.
    const std::string& recordingFailure() const { return recordingFailure_; }
    // The recording's file, for a recorder asked for (even one that failed).
    const std::string& recordingPath() const { return recordingPath_; }
    // Ends the recording now, writing the file's last header; the output goes on silently. False
    // when the recording has failed, then or before.
    bool finishRecording();

private:
    AudioOutput(AudioOutputKind kind, int sampleRate, std::shared_ptr<OpenALContext> context,
                std::unique_ptr<WavRecorder> recorder);
    // Drops the recorder after a failure: the output is silent from now on.
    void recordingFailed(const std::string& reason);

    AudioOutputKind kind_;
    int sampleRate_;
    std::shared_ptr<OpenALContext> context_;
    std::unique_ptr<WavRecorder> recorder_;
    // A recorder's loopback mix advances only when rendered, also after its file failed; so does the
    // clock of the silent output on rendered time.
    bool rendersOnRequest_;
    std::shared_ptr<AudioClock> clock_;
    std::vector<std::int16_t> renderBuffer_;
    std::string recordingPath_;
    std::string recordingFailure_;
};

}  // namespace gx::platform
