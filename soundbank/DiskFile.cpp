/*
 * Reads a disk file through one 64 KiB window. open sizes the file once and refuses anything over
 * kMaxFileSize; read copies from the window and refills it at the logical position whenever that
 * position leaves it; bufferedBytes returns a pointer into the window itself. seek and tell touch
 * only the logical position, and the stream is repositioned only on a refill.
 */
#include "soundbank/DiskFile.h"

#include <algorithm>
#include <cstring>

namespace soundkit {

Result DiskFile::open(const std::string& path, std::unique_ptr<DiskFile>* out) {
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr) {
        return kResultChunkNotFound;
    }
    if (std::fseek(stream, 0, SEEK_END) != 0) {
        std::fclose(stream);
        return kResultSeekFailed;
    }
    const long end = std::ftell(stream);
    if (end < 0 || std::fseek(stream, 0, SEEK_SET) != 0) {
        std::fclose(stream);
        return kResultSeekFailed;
    }
    // A file beyond the bound is no bank of the game's: it is refused as a bad file before any of it is read.
    if (static_cast<std::uint64_t>(end) > kMaxFileSize) {
        std::fclose(stream);
        return kResultMalformedData;
    }
    out->reset(new DiskFile(stream, static_cast<std::uint64_t>(end)));
    return kResultOk;
}

DiskFile::DiskFile(std::FILE* stream, std::uint64_t size)
    : stream_(stream), size_(size), buffer_(kBufferSize) {}

DiskFile::~DiskFile() { std::fclose(stream_); }

Result DiskFile::fillBuffer() {
    // The cast to long cannot overflow: refills happen only below size_, which open bounds to 32
    // MiB.
    if (std::fseek(stream_, static_cast<long>(position_), SEEK_SET) != 0) {
        return kResultSeekFailed;
    }
    bufferStart_ = position_;
    // When no bytes can be read at this position, read turns that into kResultFileEnded.
    bufferLength_ = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
    return kResultOk;
}

Result DiskFile::read(void* buffer, std::size_t size, std::size_t* bytesRead) {
    auto* target = static_cast<std::uint8_t*>(buffer);
    std::size_t copied = 0;
    Result result = kResultOk;
    // Example: with the window at [0, 65536), position 65530 and 100 bytes wanted, 6 are copied,
    // the window refills at 65536 and the other 94 follow.
    while (copied < size) {
        const bool inBuffer = position_ >= bufferStart_ && position_ < bufferStart_ + bufferLength_;
        if (!inBuffer) {
            if (position_ >= size_) {
                result = kResultFileEnded;
                break;
            }
            result = fillBuffer();
            if (result != kResultOk) {
                break;
            }
            if (bufferLength_ == 0) {
                result = kResultFileEnded;
                break;
            }
        }
        const std::size_t offset = static_cast<std::size_t>(position_ - bufferStart_);
        const std::size_t chunk = std::min(size - copied, bufferLength_ - offset);
        std::memcpy(target + copied, buffer_.data() + offset, chunk);
        copied += chunk;
        position_ += chunk;
    }
    // The count covers the bytes copied before an early stop, so a partial read comes back with
    // kResultFileEnded or a seek error.
    if (bytesRead != nullptr) {
        *bytesRead = copied;
    }
    return result;
}

std::size_t DiskFile::bufferedBytes(std::uint64_t position, const std::uint8_t** bytes) {
    const bool inBuffer = position >= bufferStart_ && position < bufferStart_ + bufferLength_;
    if (!inBuffer) {
        if (position >= size_) {
            return 0;
        }
        // A refill moves the logical position to `position`, so tell() then reports it; the
        // returned pointer stays valid only until the next refill.
        position_ = position;
        if (fillBuffer() != kResultOk) {
            return 0;
        }
    }
    const std::size_t offset = static_cast<std::size_t>(position - bufferStart_);
    *bytes = buffer_.data() + offset;
    return bufferLength_ - offset;
}

Result DiskFile::seek(std::uint64_t position) {
    // Seeking exactly to the end is allowed; the next read then ends at once.
    if (position > size_) {
        return kResultSeekFailed;
    }
    position_ = position;
    return kResultOk;
}

}  // namespace soundkit
