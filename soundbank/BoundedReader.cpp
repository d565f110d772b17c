/*
 * Implements the reader's position tracking and its slow path. Reads that miss the in-memory
 * window go to the file, which is first moved to the reader's position. Typed values are assembled
 * from little-endian bytes fetched through `read`, so every value keeps to the read limit.
 */
#include "soundbank/BoundedReader.h"

#include <cstring>

namespace soundkit {
namespace studio {

// Starts at the file's current position; with a null file the position is 0, and every seek or
// file read then returns kResultInternal.
BoundedReader::BoundedReader(File* file) : file_(file), position_(file != nullptr ? file->tell() : 0) {}

std::uint64_t BoundedReader::bytesLeft() const {
    // With no limit the end is the file size; a position past the end gives 0 rather than a
    // wrapped value.
    const std::uint64_t end = readLimit_ != 0 ? readLimit_ : (file_ != nullptr ? file_->size() : 0);
    return end > position_ ? end - position_ : 0;
}

Result BoundedReader::seek(std::uint64_t position) {
    if (file_ == nullptr) {
        return kResultInternal;
    }
    // A target inside the window, its end included, only moves the position; the file itself is
    // moved at the next read that goes through it.
    if (window_ != nullptr && position >= windowStart_ && position <= windowEnd_) {
        position_ = position;
        return kResultOk;
    }
    const Result result = file_->seek(position);
    position_ = file_->tell();
    return result;
}

Result BoundedReader::readFromFile(void* buffer, std::size_t size) {
    if (file_ == nullptr) {
        return kResultInternal;
    }
    const std::uint8_t* bytes = nullptr;
    const std::size_t buffered = file_->bufferedBytes(position_, &bytes);
    // When the file holds at least `size` bytes from here in memory, that span becomes the new
    // window, so later small reads skip the file.
    if (buffered >= size && buffered > 0) {
        window_ = bytes;
        windowStart_ = position_;
        windowEnd_ = position_ + buffered;
        std::memcpy(buffer, bytes, size);
        position_ += size;
        return kResultOk;
    }
    forgetWindow();
    Result result = file_->seek(position_);
    if (result != kResultOk) {
        return result;
    }
    std::size_t bytesRead = 0;
    result = file_->read(buffer, size, &bytesRead);
    // A short read still advances by the bytes actually read, which keeps the position in step
    // with the file.
    position_ += bytesRead;
    return result;
}

Result BoundedReader::readUInt8(std::uint8_t* value) { return read(value, 1); }

Result BoundedReader::readUInt16(std::uint16_t* value) {
    std::uint8_t bytes[2];
    const Result result = read(bytes, sizeof bytes);
    if (result == kResultOk) {
        *value = decodeUInt16(bytes);
    }
    return result;
}

Result BoundedReader::readUInt32(std::uint32_t* value) {
    std::uint8_t bytes[4];
    const Result result = read(bytes, sizeof bytes);
    if (result == kResultOk) {
        *value = decodeUInt32(bytes);
    }
    return result;
}

Result BoundedReader::readUInt64(std::uint64_t* value) {
    std::uint8_t bytes[8];
    const Result result = read(bytes, sizeof bytes);
    if (result == kResultOk) {
        *value = decodeUInt64(bytes);
    }
    return result;
}

Result BoundedReader::readFloat(float* value) {
    std::uint32_t bits = 0;
    const Result result = readUInt32(&bits);
    if (result == kResultOk) {
        std::memcpy(value, &bits, sizeof bits);
    }
    return result;
}

Result BoundedReader::readGUID(Guid* value) {
    std::uint8_t bytes[16];
    const Result result = read(bytes, sizeof bytes);
    if (result == kResultOk) {
        value->data1 = decodeUInt32(bytes);
        value->data2 = decodeUInt16(bytes + 4);
        value->data3 = decodeUInt16(bytes + 6);
        std::memcpy(value->data4.data(), bytes + 8, value->data4.size());
    }
    return result;
}

}  // namespace studio
}  // namespace soundkit
