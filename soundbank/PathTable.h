#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "soundbank/Guid.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// One node of the path trie: two words as the bank stores them.
struct PathNode {
    // Bits 24-31: key character (the first character of the text, ASCII lowercase; 0 for a
    // terminator); bits 0-23: offset of the text in the character block, or kNoIndex.
    std::uint32_t keyAndText = 0;
    // Bits 24-31: child count; bits 0-23: first child, or for a leaf the GUID index.
    std::uint32_t childrenOrGuid = 0;

    std::uint8_t keyCharacter() const { return static_cast<std::uint8_t>(keyAndText >> 24); }
    std::uint32_t textOffset() const { return keyAndText & 0xFFFFFFu; }
    std::uint32_t childCount() const { return childrenOrGuid >> 24; }
    std::uint32_t firstChildOrGuid() const { return childrenOrGuid & 0xFFFFFFu; }
};

// A bank's path table: a compressed character trie from object paths ("event:/...", "bus:/...")
// to GUIDs, and links back from each GUID to its path. Paths are matched ignoring ASCII case;
// the stored text keeps its case.
//
// Every index in it comes from the file, so `validate` checks the whole table once when it is
// read; after that no lookup can index outside it or walk a cycle.
class PathTable {
public:
    // 24-bit "none": a node without text, the root's parent.
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFu;

    std::vector<PathNode> nodes;
    std::vector<Guid> guids;
    std::vector<char> characters;
    std::vector<std::uint32_t> leafLinks;
    std::vector<std::uint32_t> parentLinks;

    // kResultOk, or kResultMalformedData for any index, count, offset, link or order that a
    // lookup could trip on.
    Result validate() const;

    // A node's text, when it has one, starts at its offset in the character block.
    bool hasText(const PathNode& node) const { return node.textOffset() != kNoIndex; }
    const char* textOf(const PathNode& node) const { return characters.data() + node.textOffset(); }

private:
    Result validateNode(std::size_t index) const;
    Result validateParentChains() const;
};

// Path to GUID: kResultOk, kResultNotFound (not in this table) or kResultInternal (inconsistent
// table).
Result lookupPathInStringTable(const PathTable& table, const char* path, Guid* guid);
// Index of `guid` in the table's sorted GUID array, or -1.
int findGUIDInStringTable(const PathTable& table, const Guid& guid);
// GUID index to path: kResultOk, kResultInvalidArgument (index out of range) or kResultTruncated.
// With a buffer size of 0 only `neededSize` is given.
Result getPathFromStringTable(const PathTable& table, int guidIndex, Guid* guid, char* buffer, std::size_t bufferSize,
                              std::size_t* neededSize);
// kResultNotFound when the GUID is not in the table, else as `getPathFromStringTable`.
Result getPathForGUID(const PathTable& table, const Guid& guid, char* buffer, std::size_t bufferSize,
                      std::size_t* neededSize);

}  // namespace studio
}  // namespace soundkit
