#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "soundbank/File.h"
#include "soundbank/Guid.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// Reads little-endian values from the kit's file without ever passing the read limit, the
// absolute end of whatever record or chunk is open. A limit of 0 means no limit.
class BoundedReader {
public:
    explicit BoundedReader(File* file);

    File* file() const { return file_; }
    std::uint64_t readLimit() const { return readLimit_; }
    void setReadLimit(std::uint64_t limit) { readLimit_ = limit; }
    std::uint64_t position() const { return position_; }
    // Bytes between the position and the read limit (or the end of the file without a limit).
    std::uint64_t bytesLeft() const;

    Result seek(std::uint64_t position);
    // kResultPastReadLimit when `size` bytes would pass the limit; otherwise the file's own result.
    Result read(void* buffer, std::size_t size) {
        if (readLimit_ != 0 && (position_ > readLimit_ || size > readLimit_ - position_)) {
            return kResultPastReadLimit;
        }
        if (window_ != nullptr && position_ >= windowStart_ && position_ <= windowEnd_ &&
            size <= windowEnd_ - position_) {
            std::memcpy(buffer, window_ + (position_ - windowStart_), size);
            position_ += size;
            return kResultOk;
        }
        return readFromFile(buffer, size);
    }

    Result readUInt8(std::uint8_t* value);
    Result readUInt16(std::uint16_t* value);
    Result readUInt32(std::uint32_t* value);
    Result readUInt64(std::uint64_t* value);
    Result readFloat(float* value);
    Result readGUID(Guid* value);

private:
    Result readFromFile(void* buffer, std::size_t size);
    void forgetWindow() { window_ = nullptr, windowStart_ = 0, windowEnd_ = 0; }

    File* file_;
    std::uint64_t readLimit_ = 0;
    // The reader's position leads; the file is moved to it before each read through the file.
    std::uint64_t position_ = 0;
    // Bytes [windowStart_, windowEnd_) of the file, held in memory by the file: most values are
    // copied from here without a call into the file.
    const std::uint8_t* window_ = nullptr;
    std::uint64_t windowStart_ = 0;
    std::uint64_t windowEnd_ = 0;
};

// Little-endian decoding of bytes already in memory.
inline std::uint16_t decodeUInt16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}
inline std::uint32_t decodeUInt24(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16;
}
inline std::uint32_t decodeUInt32(const std::uint8_t* bytes) {
    return decodeUInt24(bytes) | static_cast<std::uint32_t>(bytes[3]) << 24;
}
inline std::uint64_t decodeUInt64(const std::uint8_t* bytes) {
    return static_cast<std::uint64_t>(decodeUInt32(bytes)) | static_cast<std::uint64_t>(decodeUInt32(bytes + 4)) << 32;
}

}  // namespace studio
}  // namespace soundkit
