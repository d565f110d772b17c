#pragma once

#include <cstdint>

namespace soundkit {
namespace studio {

// Four ASCII characters read as a little-endian u32: the first character is the lowest byte.
using ChunkId = std::uint32_t;

constexpr ChunkId chunkId(const char (&text)[5]) {
    return static_cast<ChunkId>(static_cast<std::uint8_t>(text[0])) |
           static_cast<ChunkId>(static_cast<std::uint8_t>(text[1])) << 8 |
           static_cast<ChunkId>(static_cast<std::uint8_t>(text[2])) << 16 |
           static_cast<ChunkId>(static_cast<std::uint8_t>(text[3])) << 24;
}

constexpr ChunkId kRiffChunkId = chunkId("RIFF");
constexpr ChunkId kListChunkId = chunkId("LIST");

enum class ChunkKind : std::uint8_t { Plain = 0, List = 1, Riff = 2 };

// One chunk as read from its header. For a container, `id` is its form or list type.
struct ChunkHeader {
    ChunkId id = 0;
    std::uint32_t size = 0;
    // Offset just after the size word; a container's type word is inside its data.
    std::uint64_t dataStart = 0;
    ChunkKind kind = ChunkKind::Plain;

    std::uint64_t end() const { return dataStart + size; }
    // Where the next sibling starts: odd-sized data is followed by one pad byte.
    std::uint64_t paddedEnd() const { return dataStart + size + (size & 1u); }
};

}  // namespace studio
}  // namespace soundkit
