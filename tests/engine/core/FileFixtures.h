#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gx {
class GxFileUtils;
}

// Small writers for the fixtures the file tests build for themselves.
namespace gx::testing {

using Bytes = std::vector<unsigned char>;

// An empty folder unique to this test process (removed and made again).
std::string freshDirectory(const std::string& name);

void writeFile(const std::string& path, const Bytes& bytes);
void writeFile(const std::string& path, const std::string& text);
Bytes readFile(const std::string& path);
bool fileExists(const std::string& path);

Bytes bytesOf(const std::string& text);
// Repetitive but not trivially periodic data that compresses well.
Bytes patternedBytes(std::size_t size);

// zlib stream (with its zlib header) and gzip stream of the bytes.
Bytes zlibCompress(const Bytes& data);
Bytes gzipCompress(const Bytes& data);

// Gives each test its own empty resource root (a folder whose name starts with the prefix) and a fresh shared
// file lookup over it; both are undone afterwards, with the autorelease pool drained.
class ResourceRootTest : public ::testing::Test {
protected:
    explicit ResourceRootTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override;
    void TearDown() override;
    std::string resource(const std::string& relativePath) const { return root_ + "/" + relativePath; }

    std::string root_;
    GxFileUtils* files_ = nullptr;

private:
    std::string prefix_;
};

// A zip archive holding the entries (name, contents), written with the archive library.
void writeZipArchive(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries,
                     bool compressed = true);

// Builds binary property lists from hand-encoded objects: each call adds one object (marker byte and
// payload, as the format lays them out) and answers its index; build() adds the offset table and trailer.
class BinaryPlistFixture {
public:
    uint64_t ascii(const std::string& text);
    uint64_t utf16(const std::u16string& text);
    uint64_t integer(int64_t value);  // 8-byte form
    uint64_t smallInteger(uint8_t value);  // 1-byte form
    uint64_t real(double value);
    uint64_t realFloat(float value);
    uint64_t boolean(bool value);
    uint64_t date();
    uint64_t data(const Bytes& bytes);
    uint64_t array(const std::vector<uint64_t>& items);
    uint64_t dictionary(const std::vector<std::pair<uint64_t, uint64_t>>& keysAndValues);
    uint64_t raw(const Bytes& encoded);
    Bytes build(uint64_t topObject) const;

private:
    std::vector<Bytes> objects_;
};

}  // namespace gx::testing
