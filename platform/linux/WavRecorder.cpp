#include "platform/linux/WavRecorder.h"

#include <sndfile.h>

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
    return std::unique_ptr<WavRecorder>(new WavRecorder(file));
}

WavRecorder::~WavRecorder() { sf_close(static_cast<SNDFILE*>(file_)); }

void WavRecorder::append(const std::int16_t* interleaved, std::size_t frames) {
    sf_writef_short(static_cast<SNDFILE*>(file_), interleaved, static_cast<sf_count_t>(frames));
}

}  // namespace gx::platform
