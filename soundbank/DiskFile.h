#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "soundbank/File.h"

namespace soundkit {

// A file on disk read through a buffer of its own, so that the reader's many small reads and
// its short forward seeks (closing records and chunks) stay in memory.
class DiskFile : public File {
public:
    // The largest file read: the bound the game holds each of its resource files to, many times its largest
    // bank.
    static constexpr std::uint64_t kMaxFileSize = std::uint64_t{32} << 20;

    // Opens `path` for reading; a file that cannot be opened gives kResultChunkNotFound, the
    // kit's "file not found", and one larger than kMaxFileSize kResultMalformedData.
    static Result open(const std::string& path, std::unique_ptr<DiskFile>* out);
    ~DiskFile() override;

    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    Result read(void* buffer, std::size_t size, std::size_t* bytesRead) override;
    Result seek(std::uint64_t position) override;
    std::uint64_t tell() const override { return position_; }
    std::uint64_t size() const override { return size_; }
    std::size_t bufferedBytes(std::uint64_t position, const std::uint8_t** bytes) override;

private:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    DiskFile(std::FILE* stream, std::uint64_t size);
    Result fillBuffer();

    std::FILE* stream_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t bufferStart_ = 0;
    std::size_t bufferLength_ = 0;
};

}  // namespace soundkit
