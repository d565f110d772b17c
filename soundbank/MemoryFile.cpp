/*
 * Implements File over a byte range held in memory. read copies from the current position and
 * advances it, seek only moves the position, and bufferedBytes returns a pointer into the bytes so
 * a caller can use them without copying.
 */
#include "soundbank/MemoryFile.h"

#include <cstring>
#include <utility>

namespace soundkit {

MemoryFile::MemoryFile(const void* data, std::uint64_t size)
    : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}

// ownBytes_ is declared before data_, so the vector is moved in before data_ takes its pointer.
MemoryFile::MemoryFile(std::vector<std::uint8_t> ownBytes)
    : ownBytes_(std::move(ownBytes)), data_(ownBytes_.data()), size_(ownBytes_.size()) {}

Result MemoryFile::read(void* buffer, std::size_t size, std::size_t* bytesRead) {
    const std::uint64_t available = size_ - position_;
    const std::size_t count = size <= available ? size : static_cast<std::size_t>(available);
    if (count > 0) {
        std::memcpy(buffer, data_ + position_, count);
    }
    position_ += count;
    if (bytesRead != nullptr) {
        *bytesRead = count;
    }
    // A short read still advances and reports what it copied: asking for 10 bytes with 4 left
    // copies 4 and returns kResultFileEnded.
    return count == size ? kResultOk : kResultFileEnded;
}

std::size_t MemoryFile::bufferedBytes(std::uint64_t position, const std::uint8_t** bytes) {
    if (position >= size_) {
        return 0;
    }
    *bytes = data_ + position;
    return static_cast<std::size_t>(size_ - position);
}

Result MemoryFile::seek(std::uint64_t position) {
    // Seeking to exactly size_ is allowed and leaves nothing to read.
    if (position > size_) {
        return kResultSeekFailed;
    }
    position_ = position;
    return kResultOk;
}

}  // namespace soundkit
