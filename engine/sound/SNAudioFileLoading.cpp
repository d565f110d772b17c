#include "engine/sound/SNAudioFileLoading.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>

#include "engine/sound/SNTypes.h"
#include "platform/linux/AudioFileReader.h"

namespace {

constexpr int kMaximumChannels = 2;
// Converted files are decoded this many frames at a time.
constexpr std::int64_t kFramesPerRead = 65536;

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

// The frame count is the header's claim, and a compressed file can claim far more than it holds: the
// block grows with the frames really decoded, so a short file costs no more memory than it holds.
// Null unless all `frames` frames are read.
std::unique_ptr<std::uint8_t[]> readClaimedFrames(gx::platform::ConvertingAudioFileReader& file, std::int64_t frames,
                                                 std::int64_t bytesPerFrame) {
    std::unique_ptr<std::uint8_t[]> block;
    std::int64_t capacity = 0;
    for (std::int64_t read = 0; read < frames;) {
        const std::int64_t count = std::min(kFramesPerRead, frames - read);
        const std::int64_t needed = (read + count) * bytesPerFrame;
        if (needed > capacity) {
            const std::int64_t grown = std::min(frames * bytesPerFrame, std::max(needed, 2 * capacity));
            std::unique_ptr<std::uint8_t[]> larger = zeroedBlock(grown);
            if (!larger) {
                return nullptr;
            }
            if (block) {
                std::copy_n(block.get(), capacity, larger.get());
            }
            block = std::move(larger);
            capacity = grown;
        }
        if (!file.readFrames(reinterpret_cast<std::int16_t*>(block.get() + read * bytesPerFrame), count)) {
            return nullptr;
        }
        read += count;
    }
    return block;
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
    // Stored samples lie in the file: a header claiming more bytes than the file has is refused before
    // a block of the claimed size is made.
    std::error_code sizeError;
    const std::uintmax_t fileBytes = std::filesystem::file_size(path, sizeError);
    if (sizeError || bytes < 0 || static_cast<std::uintmax_t>(bytes) > fileBytes) {
        return std::nullopt;
    }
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
    pcm.samples = readClaimedFrames(*file, frames, bytesPerFrame);
    if (!pcm.samples) {
        return std::nullopt;
    }
    pcm.size = static_cast<int>(bytes);
    pcm.format = file->channels() == 2 ? SNFormatStereo16 : SNFormatMono16;
    pcm.frequency = static_cast<int>(file->sampleRate());
    return pcm;
}
