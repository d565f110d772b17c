#include "engine/sound/SNAudioFileLoading.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "engine/sound/SNTypes.h"
#include "platform/linux/AudioFileReader.h"

namespace {

constexpr int kMaximumChannels = 2;

bool readsAsStored(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos) {
        return true;
    }
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return extension == "wav";
}

// A zeroed block for `bytes` bytes, or null when the size is out of bounds or memory runs out.
std::unique_ptr<std::uint8_t[]> zeroedBlock(std::int64_t bytes) {
    if (bytes <= 0 || bytes > SNMaximumSoundBytes) {
        return nullptr;
    }
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]());
}

}  // namespace

std::optional<SNPcmData> SNReadAudioData(const std::string& path) {
    return readsAsStored(path) ? SNReadPcmFile(path) : SNReadConvertedFile(path);
}

std::optional<SNPcmData> SNReadPcmFile(const std::string& path) {
    std::unique_ptr<gx::platform::AudioFileReader> file = gx::platform::AudioFileReader::open(path);
    if (!file) {
        return std::nullopt;
    }
    const gx::platform::AudioFileFormat& format = file->format();
    const bool supported = format.channels >= 1 && format.channels <= kMaximumChannels && format.linearPcm &&
                           !format.bigEndian && (format.bitsPerChannel == 8 || format.bitsPerChannel == 16);
    if (!supported) {
        return std::nullopt;
    }
    const std::int64_t bytes = file->byteCount();
    SNPcmData pcm;
    pcm.samples = zeroedBlock(bytes);
    if (!pcm.samples || !file->readBytes(pcm.samples.get(), bytes)) {
        return std::nullopt;
    }
    pcm.size = static_cast<int>(bytes);
    pcm.format = SNFormatMono8 + (format.channels == 2 ? 2 : 0) + (format.bitsPerChannel == 16 ? 1 : 0);
    pcm.frequency = static_cast<int>(format.sampleRate);
    return pcm;
}

std::optional<SNPcmData> SNReadConvertedFile(const std::string& path) {
    std::unique_ptr<gx::platform::ConvertingAudioFileReader> file =
        gx::platform::ConvertingAudioFileReader::open(path);
    if (!file || file->channels() < 1 || file->channels() > kMaximumChannels) {
        return std::nullopt;
    }
    const std::int64_t bytesPerFrame = 2 * static_cast<std::int64_t>(file->channels());
    const std::int64_t frames = file->frameCount();
    if (frames <= 0 || frames > SNMaximumSoundBytes / bytesPerFrame) {
        return std::nullopt;
    }
    const std::int64_t bytes = frames * bytesPerFrame;
    SNPcmData pcm;
    pcm.samples = zeroedBlock(bytes);
    if (!pcm.samples || !file->readFrames(reinterpret_cast<std::int16_t*>(pcm.samples.get()), frames)) {
        return std::nullopt;
    }
    pcm.size = static_cast<int>(bytes);
    pcm.format = file->channels() == 2 ? SNFormatStereo16 : SNFormatMono16;
    pcm.frequency = static_cast<int>(file->sampleRate());
    return pcm;
}
