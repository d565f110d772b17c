/*
 * Holds the low-level system's settings and opens the platform audio output from them. The output
 * type and recording path are read from the environment when the system is made. The setters
 * change the type and DSP buffer size only while no output is open, and `init` turns them into
 * output settings. Once the output is open, `update` renders a fixed slice per call and
 * `createVoice` makes voices on it. `close` drops the output, after which the setters work again.
 */
#include "soundkit/System.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace soundkit {

namespace {

// The rate a device is assumed to mix at when the DSP buffer length is turned into a refresh rate.
constexpr unsigned kAssumedDeviceRate = 48000;

// Unset or unknown values give AutoDetect; the comparisons are exact and case-sensitive, so "WAV"
// is not recognised.
OutputType outputFromSetting() {
    const char* setting = std::getenv(kOutputSetting);
    if (setting == nullptr) {
        return OutputType::AutoDetect;
    }
    if (std::strcmp(setting, "silent") == 0) {
        return OutputType::NoSound;
    }
    if (std::strcmp(setting, "wav") == 0) {
        return OutputType::WavWriter;
    }
    return OutputType::AutoDetect;
}

}  // namespace

System::System() : outputType_(outputFromSetting()) {
    const char* path = std::getenv(kRecordingPathSetting);
    // An empty variable counts as unset, so the default path is used.
    recordingPath_ = path != nullptr && path[0] != '\0' ? path : kDefaultRecordingPath;
}

System::~System() = default;

Result System::getOutput(OutputType* output) const {
    if (output == nullptr) {
        return kResultInvalidArgument;
    }
    *output = outputType_;
    return kResultOk;
}

Result System::setOutput(OutputType output) {
    // Rejects anything outside the three named types, such as an integer cast to OutputType.
    if (output != OutputType::AutoDetect && output != OutputType::NoSound && output != OutputType::WavWriter) {
        return kResultInvalidArgument;
    }
    if (isInitialized()) {
        return kResultInternal;
    }
    outputType_ = output;
    return kResultOk;
}

// Either pointer may be null; only the non-null ones are written.
Result System::getDSPBufferSize(unsigned* bufferLength, int* bufferCount) const {
    if (bufferLength != nullptr) {
        *bufferLength = dspBufferLength_;
    }
    if (bufferCount != nullptr) {
        *bufferCount = dspBufferCount_;
    }
    return kResultOk;
}

Result System::setDSPBufferSize(unsigned bufferLength, int bufferCount) {
    // A zero length is refused because `init` divides by it to find the refresh rate.
    if (bufferLength == 0 || bufferCount <= 0) {
        return kResultInvalidArgument;
    }
    if (isInitialized()) {
        return kResultInternal;
    }
    dspBufferLength_ = bufferLength;
    dspBufferCount_ = bufferCount;
    return kResultOk;
}

Result System::createDSPByType(DSPType type, DSP** dsp) {
    if (dsp == nullptr) {
        return kResultInvalidArgument;
    }
    *dsp = nullptr;
    const int number = static_cast<int>(type);
    // Only numbers from 1 to kDSPTypeCount - 1 get past this check.
    if (number <= 0 || number >= kDSPTypeCount) {
        return kResultInvalidArgument;
    }
    // A number in range can still have no DSP here; that case is told apart from a bad number.
    if (DSP::nameOfType(type) == nullptr) {
        return kResultPluginMissing;
    }
    *dsp = new (std::nothrow) DSP(type);
    return *dsp != nullptr ? kResultOk : kResultOutOfMemory;
}

// The flags parameter is unnamed and has no effect.
Result System::init(int maxChannels, std::uint32_t, void* extraDriverData) {
    if (maxChannels <= 0) {
        return kResultInvalidArgument;
    }
    if (isInitialized()) {
        return kResultInternal;
    }
    gx::platform::AudioOutputSettings settings;
    switch (outputType_) {
        case OutputType::AutoDetect:
            settings.kind = gx::platform::AudioOutputKind::Device;
            break;
        case OutputType::NoSound:
            settings.kind = gx::platform::AudioOutputKind::Silent;
            settings.silentOnRenderedTime = true;
            break;
        case OutputType::WavWriter:
            settings.kind = gx::platform::AudioOutputKind::Recorder;
            break;
    }
    // Worked example: the default length 1024 gives 48000 / 1024 = 46 after integer division, plus
    // 1, so a rate of 47; a length of 512 gives 93 + 1 = 94.
    settings.refreshRate = static_cast<int>(kAssumedDeviceRate / dspBufferLength_) + 1;
    settings.recorderSampleRate = kRecorderSampleRate;
    settings.recordingPath =
        extraDriverData != nullptr ? static_cast<const char*>(extraDriverData) : recordingPath_;
    // `isInitialized` follows whatever this leaves in `output_`.
    output_ = gx::platform::AudioOutput::open(settings);
    // Kept so that each voice made later gets the same channel limit.
    maxChannels_ = maxChannels;
    return kResultOk;
}

Result System::close() {
    output_.reset();
    return kResultOk;
}

Result System::update() {
    if (output_) {
        // At a 48000 Hz output this renders 48000 / 60 = 800 frames per update.
        output_->render(static_cast<std::size_t>(output_->sampleRate() / kRecorderUpdatesPerSecond));
    }
    return kResultOk;
}

std::unique_ptr<gx::platform::AudioVoice> System::createVoice(std::shared_ptr<gx::platform::AudioClip> clip) {
    // Null before `init` and after `close`.
    if (!output_) {
        return nullptr;
    }
    return output_->createVoice(std::move(clip), maxChannels_);
}

}  // namespace soundkit
