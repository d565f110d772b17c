/*
 * Builds the audio output chosen in AudioOutputSettings, falling back to a silent one when OpenAL
 * cannot give a device or the recording cannot be started. The output holds the OpenAL context
 * that its clips and voices share, the WAV recorder, and the clock that voices without a source
 * measure time against. For a recorder, render drives the loopback mix, the file and the clock in
 * one step. A write or close failure drops the recorder, keeps the reason and turns the output
 * silent while rendering continues.
 */
#include "platform/linux/AudioOutput.h"

#include "platform/linux/OpenALContext.h"
#include "platform/linux/PlatformLog.h"
#include "platform/linux/WavRecorder.h"

namespace gx::platform {

std::unique_ptr<AudioOutput> AudioOutput::open(const AudioOutputSettings& settings) {
    if (settings.kind == AudioOutputKind::Device) {
        // When the device cannot be opened, this logs and falls through to the silent output built
        // at the end of the function.
        std::shared_ptr<OpenALContext> context = OpenALContext::openDefaultDevice(settings.refreshRate);
        if (context) {
            return std::unique_ptr<AudioOutput>(new AudioOutput(AudioOutputKind::Device, 0, context, nullptr));
        }
        platformLog("audio: playing silently");
    } else if (settings.kind == AudioOutputKind::Recorder) {
        // This default reason stands when the loopback context is null, because create is then
        // never called. Otherwise create receives `failure` to report its own problem.
        std::string failure = "OpenAL Soft's loopback device cannot be opened";
        std::shared_ptr<OpenALContext> context = OpenALContext::openLoopback(settings.recorderSampleRate);
        std::unique_ptr<WavRecorder> recorder =
            context ? WavRecorder::create(settings.recordingPath, settings.recorderSampleRate, kRecorderChannels,
                                          failure)
                    : nullptr;
        std::unique_ptr<AudioOutput> output;
        if (recorder) {
            output.reset(new AudioOutput(AudioOutputKind::Recorder, settings.recorderSampleRate, context,
                                         std::move(recorder)));
        } else {
            // A failed recorder becomes silent at rate 0, so its clock follows the wall clock and
            // render does nothing. The failure reason and the path remain readable.
            output.reset(new AudioOutput(AudioOutputKind::Silent, 0, nullptr, nullptr));
            output->recordingFailure_ = failure;
        }
        output->recordingPath_ = settings.recordingPath;
        return output;
    }
    // Reached by the silent kind and by a device that failed to open. A positive rate makes the
    // clock count rendered frames; 0 keeps it on the wall clock.
    const int silentRate = settings.silentOnRenderedTime ? settings.recorderSampleRate : 0;
    return std::unique_ptr<AudioOutput>(new AudioOutput(AudioOutputKind::Silent, silentRate, nullptr, nullptr));
}

// A sample rate above 0 occurs only for a recorder or a silent output on rendered time. It decides
// both whether render acts and which AudioClock constructor is used.
AudioOutput::AudioOutput(AudioOutputKind kind, int sampleRate, std::shared_ptr<OpenALContext> context,
                         std::unique_ptr<WavRecorder> recorder)
    : kind_(kind),
      sampleRate_(sampleRate),
      context_(std::move(context)),
      recorder_(std::move(recorder)),
      rendersOnRequest_(sampleRate > 0),
      clock_(sampleRate > 0 ? std::make_shared<AudioClock>(sampleRate) : std::make_shared<AudioClock>()) {
    if (context_) {
        // OpenAL calls act on the current context, so it is made current before the distance model
        // is set.
        context_->makeCurrent();
        // Positional voices are placed in metres around a listener at the origin.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }
}

AudioOutput::~AudioOutput() = default;

std::shared_ptr<AudioClip> AudioOutput::createClip(const std::int16_t* frames, std::size_t frameCount, int channels,
                                                   int frequency) {
    // The clip receives the output's context, which is null for a silent output.
    return std::make_shared<AudioClip>(context_, frames, frameCount, channels, frequency);
}

std::unique_ptr<AudioVoice> AudioOutput::createVoice(std::shared_ptr<AudioClip> clip, int maxHeardVoices) {
    // Without a context no voice is heard. With maxHeardVoices 32 and 32 sources already live, the
    // new voice gets no source.
    const bool heard = context_ && heardVoiceCount() < maxHeardVoices;
    return std::make_unique<AudioVoice>(context_, clock_, std::move(clip), heard);
}

int AudioOutput::heardVoiceCount() const { return context_ ? context_->liveSources : 0; }

void AudioOutput::render(std::size_t frames) {
    // Device outputs and wall-clock silent outputs ignore render, and a request for zero frames
    // does nothing.
    if (!rendersOnRequest_ || frames == 0) {
        return;
    }
    if (context_) {
        // The mix is interleaved stereo, so 512 frames need 1024 int16 samples. The buffer is
        // reused across calls and grows when needed.
        renderBuffer_.resize(frames * kRecorderChannels);
        context_->makeCurrent();
        context_->render(renderBuffer_.data(), frames);
        if (recorder_ && !recorder_->append(renderBuffer_.data(), frames)) {
            recordingFailed(recorder_->lastError());
        }
    }
    // The clock advances even without a context, or after the recorder was dropped, so voices keep
    // counting rendered time.
    clock_->addRenderedFrames(frames);
}

bool AudioOutput::finishRecording() {
    // A close failure is kept just like a write failure. The recorder is dropped in every case, so
    // a second call returns the same result without touching the file.
    if (recorder_ && !recorder_->close()) {
        recordingFailed(recorder_->lastError());
    }
    recorder_.reset();
    // Only a recorder turns silent here; a device keeps its kind. rendersOnRequest_ stays set, so
    // the loopback mix still advances on render.
    if (kind_ == AudioOutputKind::Recorder) {
        kind_ = AudioOutputKind::Silent;
    }
    return recordingFailure_.empty();
}

void AudioOutput::recordingFailed(const std::string& reason) {
    // As when the file cannot be made at the start: the output goes on without sound. The mix still
    // runs, unwritten, so voices keep their time and end as they would have.
    recordingFailure_ = reason;
    recorder_.reset();
    kind_ = AudioOutputKind::Silent;
}

}  // namespace gx::platform
