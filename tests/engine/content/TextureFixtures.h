#pragma once

// Writers for the texture containers the tests load: PVR files of both versions and the gzip and GXZ
// wrappers around them.

#include "tests/engine/core/ImageFixtureWriters.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace gx::testing {

// Version 2 pixel-format identifiers and version 3 pixel formats used by the tests.
constexpr std::uint32_t kPvr2RGBA8888 = 0x12;
constexpr std::uint32_t kPvr2RGBA4444 = 0x10;
constexpr std::uint32_t kPvr2RGB565 = 0x13;
constexpr std::uint32_t kPvr2A8 = 0x1B;
constexpr std::uint32_t kPvr2BGRA8888 = 0x1A;
constexpr std::uint32_t kPvr2PVRTC4 = 0x19;
constexpr std::uint64_t kPvr3RGBA8888 = 0x0808080861626772ull;
constexpr std::uint64_t kPvr3RGB565 = 0x0005060500626772ull;
constexpr std::uint64_t kPvr3RGB888 = 0x0008080800626772ull;
constexpr std::uint64_t kPvr3LA88 = 0x000008080000616Cull;
constexpr std::uint64_t kPvr3L8 = 0x000000080000006Cull;
constexpr std::uint64_t kPvr3PVRTC4RGBA = 3;

struct PvrV2 {
    PvrV2(std::uint32_t width, std::uint32_t height, std::uint32_t pixelFormat, std::uint32_t alphaMask, Bytes data)
        : width(width), height(height), pixelFormat(pixelFormat), alphaMask(alphaMask), data(std::move(data))
    {
    }

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t pixelFormat = kPvr2RGBA8888;
    std::uint32_t alphaMask = 0;
    Bytes data;
    // The header's data length when it should differ from the data's real length.
    std::optional<std::uint32_t> dataLength;
    std::uint32_t tag = 0x21525650;
};

struct PvrV3 {
    PvrV3(std::uint32_t width, std::uint32_t height, std::uint64_t pixelFormat, std::uint32_t mipmapCount,
          Bytes metadata, Bytes data)
        : width(width), height(height), pixelFormat(pixelFormat), mipmapCount(mipmapCount),
          metadata(std::move(metadata)), data(std::move(data))
    {
    }

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t pixelFormat = kPvr3RGBA8888;
    std::uint32_t mipmapCount = 1;
    Bytes metadata;
    Bytes data;
    // The header's metadata length when it should differ from the metadata's real length.
    std::optional<std::uint32_t> metadataLength;
};

Bytes encodePvr(const PvrV2& file);
Bytes encodePvr(const PvrV3& file);
Bytes gzipWrapped(const Bytes& bytes);
// A plain GXZ container ("GXZ!", zlib, version 0) around the bytes.
Bytes gxzWrapped(const Bytes& bytes);
// A pattern of the given length, so each level of a file is recognisable.
Bytes patternBytes(std::size_t length, std::uint8_t seed);

// Property-list XML for frame and animation lists: a key with a text value, a key with a dictionary
// of entries, and a whole document of top-level entries.
std::string plistText(const std::string& key, const std::string& value);
std::string plistDictionary(const std::string& key, const std::string& entries);
std::string plistDocument(const std::string& entries);

}  // namespace gx::testing
