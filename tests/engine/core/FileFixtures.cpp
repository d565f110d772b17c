/*
 * Test helpers for the file-handling suites: scratch folders, whole-file reads and writes,
 * deterministic compressible data, zlib and gzip streams, zip archives written through the archive
 * library, and binary property lists built object by object. Failures are reported through gtest
 * assertions inside the helpers, so a failing helper marks the test failed without throwing.
 * ResourceRootTest ties these together. It points the platform resource root at a fresh folder for
 * each test and rebuilds the shared file lookup, then undoes both in TearDown.
 */
#include "tests/engine/core/FileFixtures.h"

#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "platform/linux/PlatformDirectories.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace gx::testing {

std::string freshDirectory(const std::string& name) {
    const std::string path = test_support::scratchFolder() + "gx_core_" + name + "_" + std::to_string(getpid());
    // The folder is removed and recreated through the shell; the pid suffix keeps parallel test
    // processes apart, and single quotes let names with spaces pass.
    EXPECT_EQ(std::system(("rm -rf '" + path + "' && mkdir -p '" + path + "'").c_str()), 0);
    return path;
}

void ResourceRootTest::SetUp() {
    // The test name joins the prefix, so each test of a suite gets its own folder.
    root_ = freshDirectory(prefix_ + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    platform::setResourceRoot(root_);
    // The purge comes after the root changes, so files_ is taken from a shared instance created
    // after the new root is set.
    GxFileUtils::purgeFileUtils();
    files_ = GxFileUtils::sharedFileUtils();
}

void ResourceRootTest::TearDown() {
    GxFileUtils::purgeFileUtils();
    // Drains the current autorelease pool so objects autoreleased during the test are released
    // before the next one.
    GxPoolManager::sharedPoolManager()->pop();
    platform::setResourceRoot("");
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // ASSERT_TRUE returns only from this helper; the calling test keeps running, though it is
    // marked failed.
    ASSERT_TRUE(file.good()) << path;
}

void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, bytesOf(text));
}

Bytes readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as empty bytes.
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& path) {
    struct stat status {};
    // Any existing path counts, folders included.
    return stat(path.c_str(), &status) == 0;
}

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes patternedBytes(std::size_t size) {
    Bytes bytes(size);
    uint32_t state = 12345;
    for (std::size_t index = 0; index < size; ++index) {
        // A fixed-seed linear congruential step, so every call yields the same bytes.
        state = state * 1103515245u + 12345u;
        // The base value changes every seven bytes and cycles through 251 values; two state bits
        // flip only its lowest two bits, so bytes 0 to 6 each lie in 0 to 3.
        bytes[index] = static_cast<unsigned char>((index / 7) % 251) ^ static_cast<unsigned char>((state >> 24) & 3);
    }
    return bytes;
}

namespace {

Bytes deflateWithWindowBits(const Bytes& data, int windowBits) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The extra 32 bytes are slack beyond deflateBound; the buffer is trimmed to total_out
    // afterwards.
    Bytes out(deflateBound(&stream, data.size()) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

Bytes zlibCompress(const Bytes& data) {
    return deflateWithWindowBits(data, 15);
}

Bytes gzipCompress(const Bytes& data) {
    return deflateWithWindowBits(data, 15 + 16);
}

void writeZipArchive(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries,
                     bool compressed) {
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, contents] : entries) {
        zip_fileinfo info{};
        // Method 0 stores entries uncompressed; the zeroed zip_fileinfo leaves date and attribute
        // fields at zero.
        ASSERT_EQ(zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      compressed ? Z_DEFLATED : 0, Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(archive, contents.data(), static_cast<unsigned>(contents.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(archive), ZIP_OK);
    }
    // zipClose writes the central directory, without which the archive cannot be read.
    ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
}

namespace {

void appendBigEndian(Bytes& bytes, uint64_t value, int size) {
    for (int index = size - 1; index >= 0; --index) {
        bytes.push_back(static_cast<unsigned char>(value >> (8 * index)));
    }
}

// Marker with the count in its low nibble, or 0xF and a one-byte integer object for larger counts.
Bytes counted(unsigned char type, std::size_t count) {
    // Counts below 15 fit in the marker's low nibble; larger ones follow as a one-byte integer
    // object, so 20 becomes the marker with 0xF, then 0x10 and 0x14, and counts must stay below
    // 256.
    if (count < 15) {
        return Bytes{static_cast<unsigned char>(type << 4 | count)};
    }
    return Bytes{static_cast<unsigned char>(type << 4 | 0xF), 0x10, static_cast<unsigned char>(count)};
}

}  // namespace

uint64_t BinaryPlistFixture::raw(const Bytes& encoded) {
    objects_.push_back(encoded);
    // The index returned is the object's position in objects_, which build() also uses as its
    // reference number.
    return objects_.size() - 1;
}

uint64_t BinaryPlistFixture::ascii(const std::string& text) {
    Bytes encoded = counted(0x5, text.size());
    encoded.insert(encoded.end(), text.begin(), text.end());
    return raw(encoded);
}

uint64_t BinaryPlistFixture::utf16(const std::u16string& text) {
    // The count is in UTF-16 code units, each written as two big-endian bytes.
    Bytes encoded = counted(0x6, text.size());
    for (const char16_t unit : text) {
        appendBigEndian(encoded, unit, 2);
    }
    return raw(encoded);
}

uint64_t BinaryPlistFixture::integer(int64_t value) {
    // Marker 0x13 is an integer of 2^3 bytes; negative values are written in two's complement
    // through the unsigned cast.
    Bytes encoded{0x13};
    appendBigEndian(encoded, static_cast<uint64_t>(value), 8);
    return raw(encoded);
}

uint64_t BinaryPlistFixture::smallInteger(uint8_t value) {
    return raw(Bytes{0x10, value});
}

uint64_t BinaryPlistFixture::real(double value) {
    uint64_t bits = 0;
    // The double's IEEE bits are copied out and written big-endian after marker 0x23; realFloat
    // does the same in four bytes after 0x22.
    std::memcpy(&bits, &value, sizeof(bits));
    Bytes encoded{0x23};
    appendBigEndian(encoded, bits, 8);
    return raw(encoded);
}

uint64_t BinaryPlistFixture::realFloat(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    Bytes encoded{0x22};
    appendBigEndian(encoded, bits, 4);
    return raw(encoded);
}

uint64_t BinaryPlistFixture::boolean(bool value) {
    return raw(Bytes{static_cast<unsigned char>(value ? 0x09 : 0x08)});
}

uint64_t BinaryPlistFixture::date() {
    // Marker 0x33 followed by a fixed eight-byte payload.
    return raw(Bytes{0x33, 0x41, 0xC0, 0, 0, 0, 0, 0, 0});
}

uint64_t BinaryPlistFixture::data(const Bytes& bytes) {
    Bytes encoded = counted(0x4, bytes.size());
    encoded.insert(encoded.end(), bytes.begin(), bytes.end());
    return raw(encoded);
}

uint64_t BinaryPlistFixture::array(const std::vector<uint64_t>& items) {
    Bytes encoded = counted(0xA, items.size());
    for (const uint64_t item : items) {
        // References are single bytes, matching the reference size of 1 in the trailer, so
        // referenced indices must be below 256.
        encoded.push_back(static_cast<unsigned char>(item));
    }
    return raw(encoded);
}

uint64_t BinaryPlistFixture::dictionary(const std::vector<std::pair<uint64_t, uint64_t>>& keysAndValues) {
    Bytes encoded = counted(0xD, keysAndValues.size());
    for (const auto& entry : keysAndValues) {
        // All key references come first, then all value references, as the format lays out a
        // dictionary.
        encoded.push_back(static_cast<unsigned char>(entry.first));
    }
    for (const auto& entry : keysAndValues) {
        encoded.push_back(static_cast<unsigned char>(entry.second));
    }
    return raw(encoded);
}

Bytes BinaryPlistFixture::build(uint64_t topObject) const {
    Bytes out = bytesOf("bplist00");
    std::vector<uint64_t> offsets;
    for (const Bytes& object : objects_) {
        offsets.push_back(out.size());
        out.insert(out.end(), object.begin(), object.end());
    }
    const uint64_t offsetTable = out.size();
    for (const uint64_t offset : offsets) {
        // Offsets are two bytes each, matching the trailer's offset size, so the header and
        // objects together must stay under 65536 bytes.
        appendBigEndian(out, offset, 2);
    }
    // The 32-byte trailer holds six unused bytes, the offset size and the reference size, then the
    // object count, top object and offset-table position as 8-byte values. A lone ascii("a") gives
    // an 8-byte header, the object 0x51 'a' at offset 8, the table 00 08 at offset 10, and a
    // 44-byte file.
    out.insert(out.end(), 6, 0);
    out.push_back(2);  // offset size
    out.push_back(1);  // reference size
    appendBigEndian(out, objects_.size(), 8);
    appendBigEndian(out, topObject, 8);
    appendBigEndian(out, offsetTable, 8);
    return out;
}

}  // namespace gx::testing
