/*
 * Writes interleaved 16-bit frames to a WAV file through libsndfile. `create` opens the file for
 * writing, `append` writes frames and keeps libsndfile's reason when a write falls short, and
 * `close` ends the file. The destructor closes it when the caller has not. The handle is kept as
 * `void*` and cast back to `SNDFILE*` in each method.
 */
#include "platform/linux/WavRecorder.h"

#include <sndfile.h>

#include <utility>

#include "platform/linux/Excerpt.h"
#include "platform/linux/PlatformLog.h"

namespace gx::platform {

std::unique_ptr<WavRecorder> WavRecorder::create(const std::string& path, int sampleRate, int channels,
                                                 std::string& error) {
    // Value-initialised so every field is zero; in write mode libsndfile reads the sample rate,
    // channel count and format from it.
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        // With no handle to ask, `sf_strerror(nullptr)` gives the error of the last failed open.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    // Makes libsndfile rewrite the header after every write, so the lengths in it match the data
    // written so far.
    sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    return std::unique_ptr<WavRecorder>(new WavRecorder(file, path));
}

WavRecorder::~WavRecorder() {
    // A null handle means the file is already closed, so the destructor neither closes it again
    // nor logs anything.
    if (file_ != nullptr && !close()) {
        platformLog("audio: closing the recording %s failed: %s", pathExcerpt(path_).c_str(), lastError_.c_str());
    }
}

bool WavRecorder::append(const std::int16_t* interleaved, std::size_t frames) {
    SNDFILE* file = static_cast<SNDFILE*>(file_);
    if (file == nullptr) {
        lastError_ = "the recording is closed";
        return false;
    }
    // The count is in frames, and each frame holds one sample per channel: 100 stereo frames read
    // 200 `int16_t` values from `interleaved`.
    const sf_count_t written = sf_writef_short(file, interleaved, static_cast<sf_count_t>(frames));
    // A short count and an error flagged by the header update both fail, so a full disk fails even
    // when the samples themselves went through.
    if (written == static_cast<sf_count_t>(frames) && sf_error(file) == SF_ERR_NO_ERROR) {
        return true;
    }
    lastError_ = sf_strerror(file);
    return false;
}

bool WavRecorder::close() {
    SNDFILE* file = static_cast<SNDFILE*>(file_);
    if (file == nullptr) {
        return true;
    }
    // Cleared before `sf_close`, so even a failed close leaves the recorder closed, and neither a
    // second `close` nor the destructor touches the handle again.
    file_ = nullptr;
    // The header's last update is written on closing.
    const int status = sf_close(file);
    if (status != SF_ERR_NO_ERROR) {
        // The status code from `sf_close` is turned into text here, because the handle that
        // `sf_strerror` would need is gone.
        lastError_ = sf_error_number(status);
        return false;
    }
    return true;
}

}  // namespace gx::platform
