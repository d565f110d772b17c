/*
 * Checks the two kit file kinds, and the bank reader built on them, against a known byte pattern.
 * Each test fills a vector with bytes that depend on their position and wraps it in a MemoryFile,
 * or writes it to a scratch file opened as a DiskFile. It then seeks and reads at chosen positions
 * and compares the results with the vector. The reader checks run over a MemoryFile, over a File
 * subclass that only forwards reads, and over a DiskFile, so every way the reader gets bytes is
 * used. Each DiskFile is released before its scratch path is removed, and the last two tests cover
 * the size bound on opening and a missing path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "soundbank/BoundedReader.h"
#include "soundbank/DiskFile.h"
#include "soundbank/MemoryFile.h"
#include "tests/support/ScratchFolder.h"

namespace soundbank_test {
namespace {

// Byte i is the low 8 bits of i*31+7, so neighbouring bytes differ and a read from the wrong
// offset shows: bytes 0, 1 and 2 are 7, 38 and 69.
std::vector<std::uint8_t> patternBytes(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    }
    return bytes;
}

std::string writeTempFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The scratch folder's path is used directly as a prefix, so it has to end with a separator.
    const std::string path = test_support::scratchFolder() + "soundbank_kitfile_" + name;
    std::ofstream out(path, std::ios::binary);
    // The ofstream closes when it leaves scope at the return, so the whole pattern is flushed
    // before the caller opens the path.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Both kinds of kit file behave the same; a disk file is checked across its buffer's edges.
void expectFileBehaviour(soundkit::File& file, const std::vector<std::uint8_t>& bytes) {
    EXPECT_EQ(file.size(), bytes.size());
    EXPECT_EQ(file.tell(), 0u);
    // Positions sit on and around multiples of 65536: a 20-byte read at 65530 covers 65530..65549
    // and so crosses 65536. 1000 comes last, so the file has to seek backwards after reads far
    // ahead.
    for (std::uint64_t position : {std::uint64_t{0}, std::uint64_t{65530}, std::uint64_t{65536},
                                   std::uint64_t{131071}, std::uint64_t{1000}}) {
        ASSERT_EQ(file.seek(position), soundkit::kResultOk);
        std::uint8_t read[20] = {};
        std::size_t count = 0;
        ASSERT_EQ(file.read(read, sizeof read, &count), soundkit::kResultOk);
        EXPECT_EQ(count, sizeof read);
        EXPECT_EQ(std::vector<std::uint8_t>(read, read + count),
                  std::vector<std::uint8_t>(bytes.begin() + position, bytes.begin() + position + count))
            << position;
        // A full read moves the position by exactly the number of bytes it returned.
        EXPECT_EQ(file.tell(), position + count);
    }
    // Three bytes before the end, an 8-byte read returns the 3 bytes that exist together with
    // kResultFileEnded, rather than failing with no data.
    ASSERT_EQ(file.seek(bytes.size() - 3), soundkit::kResultOk);
    std::uint8_t tail[8] = {};
    std::size_t count = 0;
    EXPECT_EQ(file.read(tail, sizeof tail, &count), soundkit::kResultFileEnded);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(tail[2], bytes.back());
    // At the end, a further read returns no bytes and still reports the end.
    EXPECT_EQ(file.read(tail, 1, &count), soundkit::kResultFileEnded);
    EXPECT_EQ(count, 0u);
    // Seeking to exactly the size is allowed; only positions beyond it fail.
    EXPECT_EQ(file.seek(bytes.size()), soundkit::kResultOk);
    EXPECT_EQ(file.seek(bytes.size() + 1), soundkit::kResultSeekFailed);

    std::vector<std::uint8_t> whole(bytes.size());
    ASSERT_EQ(file.seek(0), soundkit::kResultOk);
    // After all the seeks above, one read of the full size from 0 must return kResultOk and every
    // byte.
    ASSERT_EQ(file.read(whole.data(), whole.size(), &count), soundkit::kResultOk);
    EXPECT_EQ(whole, bytes);
}

// 200000 bytes reach past 196608, the third multiple of 65536, so every checked position plus 20
// bytes lies inside the file.
constexpr std::size_t kFileSize = 200000;

TEST(KitFile, MemoryFile) {
    const auto bytes = patternBytes(kFileSize);
    // The first file is built from a pointer and size into `bytes`, which lives until the test
    // ends; the second is built from the vector itself.
    soundkit::MemoryFile borrowed(bytes.data(), bytes.size());
    expectFileBehaviour(borrowed, bytes);
    soundkit::MemoryFile owned(bytes);
    expectFileBehaviour(owned, bytes);
}

TEST(KitFile, DiskFile) {
    const auto bytes = patternBytes(kFileSize);
    const std::string path = writeTempFile("disk", bytes);
    std::unique_ptr<soundkit::DiskFile> file;
    ASSERT_EQ(soundkit::DiskFile::open(path, &file), soundkit::kResultOk);
    expectFileBehaviour(*file, bytes);
    // The file object is released before std::remove deletes its path.
    file.reset();
    std::remove(path.c_str());
}

// The bank reader takes values from the bytes a file holds in memory and goes to the file only at
// their edges; reads and seeks back and forth across those edges give the file's bytes.
void expectReaderFollowsTheBytes(soundkit::File& file, const std::vector<std::uint8_t>& bytes) {
    soundkit::studio::BoundedReader reader(&file);
    for (std::uint64_t position : {std::uint64_t{0}, std::uint64_t{65530}, std::uint64_t{65534}, std::uint64_t{8},
                                   std::uint64_t{65535}, std::uint64_t{131070}, std::uint64_t{65540},
                                   std::uint64_t{kFileSize - 4}}) {
        // Seeks go forward and back (65534, then 8). A value at 65534 or 65535 spans 65536, and
        // one at 131070 spans 131072.
        ASSERT_EQ(reader.seek(position), soundkit::kResultOk) << position;
        std::uint32_t value = 0;
        ASSERT_EQ(reader.readUInt32(&value), soundkit::kResultOk) << position;
        // decodeUInt32 applied to the same bytes is the reference, so the reader's byte order is
        // not restated here.
        EXPECT_EQ(value, soundkit::studio::decodeUInt32(bytes.data() + position)) << position;
        EXPECT_EQ(reader.position(), position + 4);
        // From kFileSize-4 = 199996 the second value would end at 200004, past the 200000 bytes,
        // so it must end with kResultFileEnded. Every other position leaves room for both values.
        ASSERT_EQ(reader.readUInt32(&value), position + 8 <= kFileSize ? soundkit::kResultOk : soundkit::kResultFileEnded);
        if (position + 8 <= kFileSize) {
            EXPECT_EQ(value, soundkit::studio::decodeUInt32(bytes.data() + position + 4)) << position;
        }
    }
    ASSERT_EQ(reader.seek(65534), soundkit::kResultOk);
    // With the limit at 65536, a four-byte value at 65534 would end at 65538, past it.
    reader.setReadLimit(65536);
    std::uint32_t value = 0;
    EXPECT_EQ(reader.readUInt32(&value), soundkit::kResultPastReadLimit);
    // A refused read leaves the position where it was.
    EXPECT_EQ(reader.position(), 65534u);
}

// A file that holds nothing in memory: every value goes through its reads.
class UnbufferedFile : public soundkit::File {
public:
    // bytes_ is built from a pointer into the caller's vector, which outlives this object in the
    // test. Each override below forwards to it, so this class adds no state of its own.
    explicit UnbufferedFile(const std::vector<std::uint8_t>& bytes) : bytes_(bytes.data(), bytes.size()) {}
    soundkit::Result read(void* buffer, std::size_t size, std::size_t* bytesRead) override {
        return bytes_.read(buffer, size, bytesRead);
    }
    soundkit::Result seek(std::uint64_t position) override { return bytes_.seek(position); }
    std::uint64_t tell() const override { return bytes_.tell(); }
    std::uint64_t size() const override { return bytes_.size(); }

private:
    soundkit::MemoryFile bytes_;
};

TEST(KitFile, BankReaderFollowsTheBytesOfEveryKindOfFile) {
    const auto bytes = patternBytes(kFileSize);
    soundkit::MemoryFile memory(bytes.data(), bytes.size());
    expectReaderFollowsTheBytes(memory, bytes);
    UnbufferedFile unbuffered(bytes);
    expectReaderFollowsTheBytes(unbuffered, bytes);
    const std::string path = writeTempFile("reader", bytes);
    std::unique_ptr<soundkit::DiskFile> disk;
    ASSERT_EQ(soundkit::DiskFile::open(path, &disk), soundkit::kResultOk);
    expectReaderFollowsTheBytes(*disk, bytes);
    disk.reset();
    std::remove(path.c_str());
}

// A disk file is read up to the bound of every resource and refused beyond it, before any of it is read.
// The files are sparse: their sizes cost nothing on the disk.
TEST(KitFile, DiskFileLargerThanTheBoundIsRefused) {
    // Each case names a size, the size the file is grown to, and the result open must give for
    // that size.
    const struct {
        const char* name;
        std::uint64_t size;
        soundkit::Result result;
    } cases[] = {
        {"32 MiB", soundkit::DiskFile::kMaxFileSize, soundkit::kResultOk},
        {"32 MiB and a byte", soundkit::DiskFile::kMaxFileSize + 1, soundkit::kResultMalformedData},
        {"40 MiB", std::uint64_t{40} << 20, soundkit::kResultMalformedData},
        {"2 GiB", std::uint64_t{2} << 30, soundkit::kResultMalformedData},
    };
    // Sixteen real bytes are written once; truncate then sets each case's size, growing the file
    // without writing data.
    const std::string path = writeTempFile("large", patternBytes(16));
    for (const auto& entry : cases) {
        // truncate returns 0 on success; the cast is there because it takes an off_t.
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(entry.size)), 0) << entry.name;
        std::unique_ptr<soundkit::DiskFile> file;
        EXPECT_EQ(soundkit::DiskFile::open(path, &file), entry.result) << entry.name;
        // The out pointer is filled only when open succeeds and stays null when the file is
        // refused.
        EXPECT_EQ(file != nullptr, entry.result == soundkit::kResultOk) << entry.name;
    }
    std::remove(path.c_str());
}

TEST(KitFile, MissingDiskFileIsNotFound) {
    std::unique_ptr<soundkit::DiskFile> file;
    // No test creates the folder named in this path, so open reports kResultChunkNotFound and
    // leaves the pointer empty.
    EXPECT_EQ(soundkit::DiskFile::open(test_support::scratchFolder() + "soundbank_kitfile_missing/none.bank", &file),
              soundkit::kResultChunkNotFound);
    EXPECT_FALSE(file);
}

}  // namespace
}  // namespace soundbank_test
