#pragma once

#include <cstdint>
#include <vector>

#include "soundbank/File.h"

namespace soundkit {

// A file over bytes in memory. `MemoryFile` either borrows the caller's bytes (which must outlive
// it) or keeps its own copy.
class MemoryFile : public File {
public:
    MemoryFile(const void* data, std::uint64_t size);
    explicit MemoryFile(std::vector<std::uint8_t> ownBytes);

    Result read(void* buffer, std::size_t size, std::size_t* bytesRead) override;
    Result seek(std::uint64_t position) override;
    std::uint64_t tell() const override { return position_; }
    std::uint64_t size() const override { return size_; }
    std::size_t bufferedBytes(std::uint64_t position, const std::uint8_t** bytes) override;

private:
    std::vector<std::uint8_t> ownBytes_;
    const std::uint8_t* data_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
};

}  // namespace soundkit
