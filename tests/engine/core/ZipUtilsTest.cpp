/*
 * Tests the ZipUtils inflaters: zlib and gzip streams inflated in memory into a buffer that grows
 * from a size hint, gzip files read whole from disk, and GXZ containers, which have a 16-byte
 * header, in both plain and scrambled protected form. Each failure path must return a failure
 * value and hand back no buffer, so a caller never has anything to free after an error. The file
 * tests use a fixture that gives every test its own directory and resets the file utilities and
 * the encryption key before and after, so a key set by one test never reaches the next.
 */
#include "engine/core/GxFileUtils.h"
#include "engine/core/ZipUtils.h"
#include "platform/linux/PlatformDirectories.h"
#include "tests/engine/core/FileFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using gx::ZipUtils;
using namespace gx::testing;

// Runs the hinted inflater and copies its output. A length of 0 counts as failure and must come
// with a null pointer.
Bytes inflated(const Bytes& input, unsigned int hint = ZipUtils::kDefaultInflateHint) {
    unsigned char* out = nullptr;
    const int length = ZipUtils::gxInflateMemoryWithHint(input.data(), static_cast<unsigned>(input.size()), &out, hint);
    // The owner is taken before the length check so the returned buffer is released on both return
    // paths.
    std::unique_ptr<unsigned char[]> owned(out);
    if (length == 0) {
        EXPECT_EQ(out, nullptr);
        return Bytes();
    }
    return Bytes(out, out + length);
}

// The same 100000 bytes, compressed with a zlib header and with a gzip header, must inflate
// identically through one call, so the inflater tells the two formats apart by itself.
TEST(InflateMemory, GzipAndZlibStreamsGiveTheSameBytes) {
    const Bytes original = patternedBytes(100000);
    EXPECT_EQ(inflated(zlibCompress(original)), original);
    EXPECT_EQ(inflated(gzipCompress(original)), original);
}

// 600 × 1024 = 614400 bytes of output. Hints of 1 and 0 must still reach the full length by
// growing the buffer rather than stopping at the hint.
TEST(InflateMemory, OutputGrowsPastTheHint) {
    const Bytes original = patternedBytes(600 * 1024);
    unsigned char* out = nullptr;
    const Bytes compressed = zlibCompress(original);
    const int length = ZipUtils::gxInflateMemory(compressed.data(), static_cast<unsigned>(compressed.size()), &out);
    std::unique_ptr<unsigned char[]> owned(out);
    ASSERT_EQ(length, 600 * 1024);
    EXPECT_EQ(std::memcmp(out, original.data(), original.size()), 0);
    EXPECT_EQ(inflated(compressed, 1), original) << "a tiny hint still gets there";
    EXPECT_EQ(inflated(compressed, 0), original);
}

TEST(InflateMemory, DamagedStreamsFailInsteadOfGrowing) {
    const Bytes original = patternedBytes(300000);
    const Bytes compressed = gzipCompress(original);
    Bytes corrupt = compressed;
    // Two bytes in the middle of the stream are flipped, so the deflate data itself is damaged
    // while the header and the length stay intact.
    corrupt[corrupt.size() / 2] ^= 0xFF;
    corrupt[corrupt.size() / 2 + 1] ^= 0xA5;
    struct Case {
        const char* name;
        Bytes input;
    };
    const Case cases[] = {
        {"cut in the middle", Bytes(compressed.begin(), compressed.begin() + compressed.size() / 2)},
        {"cut before the trailer", Bytes(compressed.begin(), compressed.end() - 4)},
        {"header only", Bytes(compressed.begin(), compressed.begin() + 10)},
        {"damaged body", corrupt},
        {"not compressed at all", bytesOf("plain text, not a stream")},
        {"empty", Bytes()},
    };
    // Every case must fail through both overloads: the length-returning one gives an empty result,
    // and the status-returning one gives a non-Z_OK code.
    for (const Case& testCase : cases) {
        EXPECT_TRUE(inflated(testCase.input).empty()) << testCase.name;
        // The pointer starts out aimed at itself, which is not null, so the null check below
        // proves the inflater clears it on failure rather than leaving it untouched.
        unsigned char* out = reinterpret_cast<unsigned char*>(&out);
        unsigned int outLength = 1234;
        const int code = ZipUtils::gxInflateMemoryWithHint(testCase.input.data(),
                                                           static_cast<unsigned>(testCase.input.size()), &out,
                                                           &outLength, 1024);
        EXPECT_NE(code, Z_OK) << testCase.name;
        EXPECT_EQ(out, nullptr) << testCase.name;
    }
}

// Each test gets a directory named after it, so cases never see one another's files.
class CompressedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ = freshDirectory(std::string("zip_") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        gx::GxFileUtils::purgeFileUtils();
        ZipUtils::resetEncryptionKey();
    }
    void TearDown() override {
        gx::GxFileUtils::purgeFileUtils();
        ZipUtils::resetEncryptionKey();
    }
    std::string path(const std::string& name) const { return directory_ + "/" + name; }

    std::string directory_;
};

// Runs one of the file inflaters; a failure must hand back no buffer.
int readInflatedFile(int (*inflater)(const char*, unsigned char**), const std::string& file, Bytes& contents) {
    // Only a positive length copies bytes. A negative length means failure and must come with no
    // buffer.
    unsigned char* out = nullptr;
    const int length = inflater(file.c_str(), &out);
    std::unique_ptr<unsigned char[]> owned(out);
    contents = length > 0 ? Bytes(out, out + length) : Bytes();
    if (length < 0) {
        EXPECT_EQ(out, nullptr);
    }
    return length;
}

int readGzip(const std::string& file, Bytes& contents) {
    // gxInflateGZipFile also takes a first-read size (used below), so the lambda supplies the
    // two-argument form that the helper's function pointer needs.
    return readInflatedFile([](const char* name, unsigned char** out) { return ZipUtils::gxInflateGZipFile(name, out); },
                            file, contents);
}

// The sizes cover the empty file, a tiny one, both sides of 524288 bytes (512 KiB), and more than
// 2 MiB.
TEST_F(CompressedFileTest, GzipFilesOfEverySizeReadWhole) {
    for (const std::size_t size : {std::size_t(0), std::size_t(10), std::size_t(524288), std::size_t(524289),
                                   std::size_t(2 * 1024 * 1024 + 5)}) {
        const Bytes original = patternedBytes(size);
        writeFile(path("data.gz"), gzipCompress(original));
        Bytes contents;
        EXPECT_EQ(readGzip(path("data.gz"), contents), static_cast<int>(size));
        EXPECT_EQ(contents, original) << size;
        // Smaller first reads only take more turns of the growing buffer.
        for (const unsigned firstReadSize : {0u, 1u, 7u, 4096u}) {
            unsigned char* out = nullptr;
            const int length = ZipUtils::gxInflateGZipFile(path("data.gz").c_str(), &out, firstReadSize);
            const std::unique_ptr<unsigned char[]> owned(out);
            ASSERT_EQ(length, static_cast<int>(size)) << size << " from " << firstReadSize;
            EXPECT_TRUE(std::equal(original.begin(), original.end(), out)) << size << " from " << firstReadSize;
        }
    }
}

TEST_F(CompressedFileTest, DamagedOrMissingGzipFilesFail) {
    const Bytes compressed = gzipCompress(patternedBytes(200000));
    Bytes contents;
    writeFile(path("cut.gz"), Bytes(compressed.begin(), compressed.begin() + compressed.size() / 2));
    EXPECT_EQ(readGzip(path("cut.gz"), contents), -1);
    // The gzip trailer is a CRC-32 followed by the length, 4 bytes each, so byte size−6 lies
    // inside the CRC. The body still inflates, and only the check can reject the file.
    Bytes badCheck = compressed;
    badCheck[badCheck.size() - 6] ^= 0xFF;  // the stored CRC
    writeFile(path("badcheck.gz"), badCheck);
    EXPECT_EQ(readGzip(path("badcheck.gz"), contents), -1);
    EXPECT_EQ(readGzip(path("missing.gz"), contents), -1);
}

// A GXZ container of the bytes: 16-byte header, then a zlib stream.
Bytes gxzContainer(const char* signature, uint16_t compressionType, uint16_t version, uint32_t claimedLength,
                   const Bytes& zlibStream) {
    // Layout: 4 signature bytes, big-endian 16-bit compression type, big-endian 16-bit version, 4
    // zero bytes, then the big-endian claimed length. A length of 40000 (0x9C40) is stored as 00
    // 00 9C 40.
    Bytes container(signature, signature + 4);
    container.push_back(static_cast<unsigned char>(compressionType >> 8));
    container.push_back(static_cast<unsigned char>(compressionType));
    container.push_back(static_cast<unsigned char>(version >> 8));
    container.push_back(static_cast<unsigned char>(version));
    container.insert(container.end(), 4, 0);
    for (int shift = 24; shift >= 0; shift -= 8) {
        container.push_back(static_cast<unsigned char>(claimedLength >> shift));
    }
    container.insert(container.end(), zlibStream.begin(), zlibStream.end());
    return container;
}

// Scrambles a container the way a protected one is stored: the unscrambler is its own inverse.
Bytes protect(Bytes container) {
    // Scrambling starts at byte 12, so it covers the claimed length and the stream, while the
    // signature, type, version and zero word stay readable. Only whole words are touched: a
    // 30-byte container gives (30−12)/4 = 4 words, and its last 2 bytes stay as they are.
    const std::size_t wordCount = (container.size() - 12) / 4;
    std::vector<uint32_t> words(wordCount);
    std::memcpy(words.data(), container.data() + 12, wordCount * 4);
    ZipUtils::gxDecodeEncodedPvr(words.data(), static_cast<int>(wordCount));
    std::memcpy(container.data() + 12, words.data(), wordCount * 4);
    return container;
}

int readGxz(const std::string& file, Bytes& contents) {
    return readInflatedFile(ZipUtils::gxInflateGXZFile, file, contents);
}

// Versions 0 to 2 are accepted with compression type 0 under "GXZ!". The claimed length must match
// the inflated size exactly. A protected "GxZp" container is refused at version 1.
TEST_F(CompressedFileTest, GxzHeaderRules) {
    const Bytes texture = patternedBytes(40000);
    const Bytes stream = zlibCompress(texture);
    const uint32_t size = static_cast<uint32_t>(texture.size());
    struct Case {
        const char* name;
        Bytes file;
        bool accepted;
    };
    const Case cases[] = {
        {"version 0", gxzContainer("GXZ!", 0, 0, size, stream), true},
        {"version 1", gxzContainer("GXZ!", 0, 1, size, stream), true},
        {"version 2", gxzContainer("GXZ!", 0, 2, size, stream), true},
        {"version 3", gxzContainer("GXZ!", 0, 3, size, stream), false},
        {"compression type 1", gxzContainer("GXZ!", 1, 0, size, stream), false},
        {"unknown signature", gxzContainer("GXZ?", 0, 0, size, stream), false},
        {"protected version 1", protect(gxzContainer("GxZp", 0, 1, size, stream)), false},
        {"length smaller than the data", gxzContainer("GXZ!", 0, 0, size - 1, stream), false},
        {"length larger than the data", gxzContainer("GXZ!", 0, 0, size + 1, stream), false},
        {"length beyond any stream", gxzContainer("GXZ!", 0, 0, 0xFFFFFFF0u, stream), false},
        {"stream cut short", gxzContainer("GXZ!", 0, 0, size, Bytes(stream.begin(), stream.end() - 20)), false},
        {"header only", Bytes(stream.begin(), stream.begin() + 10), false},
        {"empty file", Bytes(), false},
    };
    for (const Case& testCase : cases) {
        writeFile(path("texture.gxz"), testCase.file);
        Bytes contents;
        const int length = readGxz(path("texture.gxz"), contents);
        if (testCase.accepted) {
            EXPECT_EQ(length, static_cast<int>(size)) << testCase.name;
            EXPECT_EQ(contents, texture) << testCase.name;
        } else {
            EXPECT_EQ(length, -1) << testCase.name;
        }
    }
    Bytes contents;
    EXPECT_EQ(readGxz(path("missing.gxz"), contents), -1);
}

// protect() scrambles with whatever key is current, so each file can only be read back under the
// key it was written with.
TEST_F(CompressedFileTest, ProtectedContainersNeedTheRightKey) {
    const Bytes texture = patternedBytes(300000);
    const Bytes plain = gxzContainer("GxZp", 0, 0, static_cast<uint32_t>(texture.size()), zlibCompress(texture));
    writeFile(path("default.gxz"), protect(plain));
    Bytes contents;
    EXPECT_EQ(readGxz(path("default.gxz"), contents), static_cast<int>(texture.size())) << "built-in key";
    EXPECT_EQ(contents, texture);

    ZipUtils::setEncryptionKey({0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u});
    // default.gxz was scrambled with the built-in key. Under another key its header and stream
    // come out as garbage, and the read fails.
    EXPECT_EQ(readGxz(path("default.gxz"), contents), -1) << "another key unscrambles to garbage";
    writeFile(path("keyed.gxz"), protect(plain));
    EXPECT_EQ(readGxz(path("keyed.gxz"), contents), static_cast<int>(texture.size()));

    ZipUtils::resetEncryptionKey();
    // The key is taken from the environment as four colon-separated hexadecimal words, where a
    // leading zero may be left out ("1234567" is 0x01234567). The key is reset first so the
    // variable is taken up afresh.
    setenv(ZipUtils::kEncryptionKeyVariable, "1234567:89abcdef:FEDCBA98:76543210", 1);
    EXPECT_EQ(readGxz(path("keyed.gxz"), contents), static_cast<int>(texture.size())) << "key from the environment";
    ZipUtils::resetEncryptionKey();
    setenv(ZipUtils::kEncryptionKeyVariable, "not a key", 1);
    EXPECT_EQ(readGxz(path("default.gxz"), contents), static_cast<int>(texture.size()))
        << "a malformed environment key leaves the built-in one";
    // Removed so that later tests fall back to the built-in key.
    unsetenv(ZipUtils::kEncryptionKeyVariable);
}

// Starting from zero words, any word that comes out nonzero was touched by the decoder. Words 0 to
// 511 should nearly all change; after that only indices 512, 576, … change, which is 24 words up
// to 1984 in a 2000-word buffer.
TEST(DecodeEncodedPvr, ScramblesTheFirst512WordsThenEvery64th) {
    ZipUtils::resetEncryptionKey();
    std::vector<uint32_t> words(2000, 0);
    ZipUtils::gxDecodeEncodedPvr(words.data(), static_cast<int>(words.size()));
    int changedAfterFirst512 = 0;
    for (std::size_t index = 512; index < words.size(); ++index) {
        if (words[index] != 0) {
            ++changedAfterFirst512;
            EXPECT_EQ((index - 512) % 64, 0u) << index;
        }
    }
    EXPECT_GE(changedAfterFirst512, 20);
    int changedInFirst512 = 0;
    for (std::size_t index = 0; index < 512; ++index) {
        changedInFirst512 += words[index] != 0;
    }
    // 500 rather than 512 allows a few key-stream words that happen to be zero.
    EXPECT_GE(changedInFirst512, 500) << "the key stream is not zero";
    ZipUtils::gxDecodeEncodedPvr(words.data(), static_cast<int>(words.size()));
    EXPECT_EQ(words, std::vector<uint32_t>(2000, 0)) << "applying it twice restores the words";
}

}  // namespace
