#include "platform/linux/WavRecorder.h"

#include <sndfile.h>

#include <utility>

#include "platform/linux/PlatformLog.h"

namespace gx::platform {

std::unique_ptr<WavRecorder> WavRecorder::create(const std::string& path, int sampleRate, int channels) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        platformLog("audio: cannot record to %s: %s", path.c_str(), sf_strerror(nullptr));
        return nullptr;
    }
    sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    return std::unique_ptr<WavRecorder>(new WavRecorder(file, path));
}

WavRecorder::~WavRecorder() {
    SNDFILE* file = static_cast<SNDFILE*>(file_);
    // The header's last update is written on closing.
    if (sf_close(file) != 0) {
        platformLog("audio: closing the recording %s failed: %s", path_.c_str(), sf_strerror(nullptr));
    }
}

bool WavRecorder::append(const std::int16_t* interleaved, std::size_t frames) {
    SNDFILE* file = static_cast<SNDFILE*>(file_);
    const sf_count_t written = sf_writef_short(file, interleaved, static_cast<sf_count_t>(frames));
    if (written == static_cast<sf_count_t>(frames) && sf_error(file) == SF_ERR_NO_ERROR) {
        return true;
    }
    lastError_ = sf_strerror(file);
    return false;
}

}  // namespace gx::platform
