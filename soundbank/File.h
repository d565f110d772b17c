#pragma once

#include <cstddef>
#include <cstdint>

#include "soundbank/Result.h"

namespace soundkit {

// The kit's low-level file: what the bank reader needs of any byte source. Positions are
// absolute, counted from the start of the bank data.
class File {
public:
    virtual ~File() = default;

    // Reads up to `size` bytes at the current position. `bytesRead` gets the number read;
    // fewer bytes than asked gives kResultFileEnded (the bytes that were there are delivered).
    virtual Result read(void* buffer, std::size_t size, std::size_t* bytesRead) = 0;
    // Moves to an absolute position; a position beyond the end gives kResultSeekFailed.
    virtual Result seek(std::uint64_t position) = 0;
    virtual std::uint64_t tell() const = 0;
    virtual std::uint64_t size() const = 0;
    // The bytes from absolute `position` on that the file holds in memory (a buffered file fills its
    // buffer there first), so that a reader can take small values without a call per value. The
    // bytes stay valid until the file's next read, seek or call of this. 0 when it has none.
    virtual std::size_t bufferedBytes(std::uint64_t /*position*/, const std::uint8_t** /*bytes*/) { return 0; }
};

}  // namespace soundkit
