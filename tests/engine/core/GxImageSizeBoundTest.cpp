/*
 * Replaces every global allocation operator so the test program records its largest single
 * request. It then hands the image decoder small PNG, JPEG, TIFF and WebP files whose headers
 * claim a 16383 × 16383 picture. Each builder encodes a tiny solid picture and patches the size
 * fields in place; the PNG builder also rewrites the header checksum so only the size lies. The
 * parameterised test clears the record, decodes, and requires failure, an empty image and a peak
 * within 64 MiB.
 */
#include "engine/core/GxImage.h"

#include "tests/engine/core/ImageFixtureWriters.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <ostream>
#include <zlib.h>

// Every C++ allocation of this test program goes through here, so a test can see the largest request a
// decode made. Requests above kRefusedAbove fail at once, so a decoder that trusts a lying header fails
// fast instead of touching gigabytes.
namespace {

// This is 256 MiB. An honest buffer for the claimed picture would need 16383² × 4 = 1,073,610,756
// bytes, so it is refused here.
constexpr std::size_t kRefusedAbove = std::size_t{256} * 1024 * 1024;
std::atomic<std::size_t> largestRequest{0};

void* allocate(std::size_t size)
{
    std::size_t seen = largestRequest.load();
    // On failure compare_exchange_weak reloads seen. The loop retries until it stores size or
    // finds a value at least as large already recorded, and spurious failures simply go round
    // again.
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
    }
    // The peak is recorded before the refusal, so a refused request still shows in the test's
    // check. A zero-byte request gets one byte, so new still returns a distinct non-null pointer.
    return size > kRefusedAbove ? nullptr : std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size)
{
    void* memory = allocate(size);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
// Every form of delete uses free to match the malloc in allocate; the sized forms ignore the size.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

using gx::GxImage;
using gx::GxImageFormat;
using gx::testing::Bytes;

constexpr std::uint32_t kClaimedSide = 16383;
// What a small file may honestly cost at most: its own size many times over, far below the claimed picture.
constexpr std::size_t kLargestHonestRequest = std::size_t{64} * 1024 * 1024;

std::string testFolder()
{
    const std::string folder = test_support::scratchFolder() + "gx_image_bound_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    return folder;
}

void putBigEndian32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    for (int index = 0; index < 4; ++index) {
        bytes[offset + index] = static_cast<std::uint8_t>(value >> (24 - 8 * index));
    }
}

Bytes pngClaimingHugeSize()
{
    Bytes bytes = gx::testing::encodePng(gx::testing::solidPicture(4, 4, 10, 20, 30, 255), false);
    // The header chunk's width and height, then its checksum over type and data.
    putBigEndian32(bytes, 16, kClaimedSide);
    putBigEndian32(bytes, 20, kClaimedSide);
    // The checksum covers the chunk's 4-byte type and 13 data bytes, which is 17 bytes from offset
    // 12. It sits right after them at offset 29, so the file stays valid apart from its claimed
    // size.
    putBigEndian32(bytes, 29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)));
    return bytes;
}

Bytes jpegClaimingHugeSize()
{
    Bytes bytes = gx::testing::encodeJpeg(gx::testing::solidPicture(8, 8, 10, 20, 30, 255));
    // Starting at 2 skips the start-of-image marker. The bound index + 8 < size keeps every
    // patched byte inside the buffer, and only the first baseline frame header is changed.
    for (std::size_t index = 2; index + 8 < bytes.size(); ++index) {
        if (bytes[index] == 0xFF && bytes[index + 1] == 0xC0) {
            // Frame header: length (2), precision (1), height (2), width (2).
            bytes[index + 5] = bytes[index + 7] = static_cast<std::uint8_t>(kClaimedSide >> 8);
            bytes[index + 6] = bytes[index + 8] = static_cast<std::uint8_t>(kClaimedSide & 0xFF);
            break;
        }
    }
    return bytes;
}

Bytes tiffClaimingHugeSize()
{
    Bytes bytes = gx::testing::encodeTiff(gx::testing::solidPicture(4, 4, 10, 20, 30, 255), false, testFolder());
    // Little-endian file: walk the first directory's 12-byte entries for ImageWidth (256) and ImageLength (257).
    const auto read16 = [&](std::size_t offset) { return static_cast<std::uint32_t>(bytes[offset] | bytes[offset + 1] << 8); };
    // Bytes 4–7 give the first directory's offset in little-endian order. The directory opens with
    // a 2-byte entry count, followed by the 12-byte entries.
    const std::size_t directory = read16(4) | read16(6) << 16;
    for (std::uint32_t entry = 0; entry < read16(directory); ++entry) {
        const std::size_t at = directory + 2 + entry * 12;
        const std::uint32_t tag = read16(at);
        if (tag == 256 || tag == 257) {
            // Only the low two bytes of the value field at offset 8 are written. This serves SHORT
            // and LONG entries alike, because the real side of 4 leaves the upper bytes zero.
            bytes[at + 8] = static_cast<std::uint8_t>(kClaimedSide & 0xFF);
            bytes[at + 9] = static_cast<std::uint8_t>(kClaimedSide >> 8);
        }
    }
    return bytes;
}

Bytes webpClaimingHugeSize()
{
    Bytes bytes = gx::testing::encodeLosslessWebp(gx::testing::solidPicture(4, 4, 10, 20, 30, 255));
    // Lossless header after its signature byte: 14 bits width − 1, 14 bits height − 1, little-endian bits.
    std::uint32_t header = bytes[21] | bytes[22] << 8 | bytes[23] << 16 | static_cast<std::uint32_t>(bytes[24]) << 24;
    // Offset 21 comes after the 12-byte RIFF header, the 8-byte chunk header and the signature
    // byte, so the lossless chunk must come first. The mask clears both 14-bit fields and keeps
    // the top four bits.
    header = (header & ~0x0FFFFFFFu) | (kClaimedSide - 1) | (kClaimedSide - 1) << 14;
    for (int index = 0; index < 4; ++index) {
        bytes[21 + index] = static_cast<std::uint8_t>(header >> (8 * index));
    }
    return bytes;
}

struct LyingHeaderCase {
    const char* name;
    std::function<Bytes()> encode;
    GxImageFormat format;
};

void PrintTo(const LyingHeaderCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class LyingHeader : public ::testing::TestWithParam<LyingHeaderCase> {};

TEST_P(LyingHeader, IsRefusedBeforeThePixelMemoryIsTaken)
{
    const Bytes bytes = GetParam().encode();
    // The fixture stays under 1 KiB, so any large request means the decoder sized memory from the
    // header rather than from the data.
    ASSERT_LT(bytes.size(), 1024u);
    // Clearing the record just before the decode keeps the fixture's own encoding from counting
    // toward the peak.
    largestRequest = 0;
    GxImage image;
    EXPECT_FALSE(image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()), GetParam().format, 0, 0, 8));
    EXPECT_LE(largestRequest.load(), kLargestHonestRequest);
    EXPECT_EQ(image.getData(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LyingHeader,
                         ::testing::Values(LyingHeaderCase{"Png", pngClaimingHugeSize, GxImageFormat::Png},
                                           LyingHeaderCase{"Jpeg", jpegClaimingHugeSize, GxImageFormat::Jpeg},
                                           LyingHeaderCase{"Tiff", tiffClaimingHugeSize, GxImageFormat::Tiff},
                                           LyingHeaderCase{"Webp", webpClaimingHugeSize, GxImageFormat::Webp}),
                         [](const ::testing::TestParamInfo<LyingHeaderCase>& info) { return info.param.name; });

}  // namespace
