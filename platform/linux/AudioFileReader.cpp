/*
 * Opens sound files through libsndfile for two kinds of reader: one that reports the stored
 * encoding and hands back the raw sample bytes, and one that lets libsndfile decode the file into
 * interleaved 16-bit frames. Both factories share openForReading and return null when sf_open
 * fails. Each reader takes ownership of the SNDFILE handle, which its destructor closes. The raw
 * reader builds its format description from the SF_INFO subtype and endianness bits. Its byteCount
 * relies on bitsPerChannel being known, and readBytes rewinds to the first frame before every
 * read.
 */
#include "platform/linux/AudioFileReader.h"

#include <sndfile.h>

namespace gx::platform {

namespace {

// Maps a libsndfile subtype to the size of one stored sample. Any subtype not listed here, such as
// a compressed one, gives 0.
int bitsPerChannel(int subtype) {
    switch (subtype) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
            return 8;
        case SF_FORMAT_PCM_16:
            return 16;
        case SF_FORMAT_PCM_24:
            return 24;
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
            return 32;
        case SF_FORMAT_DOUBLE:
            return 64;
        default:
            return 0;
    }
}

// Big-endian when the file marks it so explicitly. Otherwise only AIFF and AU containers count as
// big-endian, unless the file marks them little-endian.
bool isBigEndian(int format) {
    const int container = format & SF_FORMAT_TYPEMASK;
    const int endian = format & SF_FORMAT_ENDMASK;
    if (endian == SF_ENDIAN_BIG) {
        return true;
    }
    // These containers store big-endian samples unless told otherwise.
    const bool bigByDefault = container == SF_FORMAT_AIFF || container == SF_FORMAT_AU;
    return bigByDefault && endian != SF_ENDIAN_LITTLE;
}

SNDFILE* openForReading(const std::string& path, SF_INFO& info) {
    // Zeroes SF_INFO because libsndfile expects its format field to be 0 when opening a non-RAW
    // file for reading.
    info = SF_INFO{};
    return sf_open(path.c_str(), SFM_READ, &info);
}

}  // namespace

std::unique_ptr<AudioFileReader> AudioFileReader::open(const std::string& path) {
    SF_INFO info;
    SNDFILE* file = openForReading(path, info);
    if (file == nullptr) {
        return nullptr;
    }
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    AudioFileFormat format;
    format.sampleRate = info.samplerate;
    format.channels = info.channels;
    format.bitsPerChannel = bitsPerChannel(subtype);
    // A 16-bit PCM subtype gives bitsPerChannel 16 and linearPcm true. A subtype outside the table
    // gives 0 and false.
    format.linearPcm = format.bitsPerChannel != 0;
    format.bigEndian = isBigEndian(info.format);
    return std::unique_ptr<AudioFileReader>(new AudioFileReader(file, format, info.frames));
}

AudioFileReader::AudioFileReader(void* file, const AudioFileFormat& format, std::int64_t frames)
    : file_(file), format_(format), frames_(frames) {}

AudioFileReader::~AudioFileReader() { sf_close(static_cast<SNDFILE*>(file_)); }

std::int64_t AudioFileReader::byteCount() const {
    // Stereo 24-bit gives 2 * (24 / 8) = 6 bytes per frame. A format whose bitsPerChannel is 0
    // gives 0 bytes per frame.
    const std::int64_t bytesPerFrame = static_cast<std::int64_t>(format_.channels) * (format_.bitsPerChannel / 8);
    std::int64_t bytes = 0;
    // A negative frame count, or a product that overflows int64, reports -1 instead of a wrapped
    // value.
    if (frames_ < 0 || __builtin_mul_overflow(frames_, bytesPerFrame, &bytes)) {
        return -1;
    }
    return bytes;
}

bool AudioFileReader::readBytes(void* destination, std::int64_t count) {
    auto* file = static_cast<SNDFILE*>(file_);
    // Seeking to frame 0 first means every call reads from the start of the sample data, whatever
    // was read before.
    if (count < 0 || sf_seek(file, 0, SEEK_SET) != 0) {
        return false;
    }
    return sf_read_raw(file, destination, count) == count;
}

std::unique_ptr<ConvertingAudioFileReader> ConvertingAudioFileReader::open(const std::string& path) {
    SF_INFO info;
    SNDFILE* file = openForReading(path, info);
    if (file == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<ConvertingAudioFileReader>(
        new ConvertingAudioFileReader(file, info.samplerate, info.channels, info.frames));
}

ConvertingAudioFileReader::ConvertingAudioFileReader(void* file, double sampleRate, int channels,
                                                     std::int64_t frames)
    : file_(file), sampleRate_(sampleRate), channels_(channels), frames_(frames) {}

ConvertingAudioFileReader::~ConvertingAudioFileReader() { sf_close(static_cast<SNDFILE*>(file_)); }

bool ConvertingAudioFileReader::readFrames(std::int16_t* destination, std::int64_t frames) {
    // sf_readf_short counts whole frames, so destination must hold frames * channels int16 values.
    return frames >= 0 && sf_readf_short(static_cast<SNDFILE*>(file_), destination, frames) == frames;
}

bool ConvertingAudioFileReader::seek(std::int64_t frame) {
    // sf_seek returns the frame it reached, or -1 on failure, so success means landing exactly on
    // the requested frame.
    return sf_seek(static_cast<SNDFILE*>(file_), frame, SEEK_SET) == frame;
}

}  // namespace gx::platform
