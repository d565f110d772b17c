#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "soundbank/Guid.h"

namespace bankwriter {

// The arrays of a path table ("STDT") as the bank stores them.
struct StringTableData {
    // Word 0 (key character, text offset) and word 1 (child count, first child or GUID index).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> nodes;
    std::vector<soundkit::Guid> guids;
    std::vector<char> characters;
    std::vector<std::uint32_t> leafLinks;
    std::vector<std::uint32_t> parentLinks;
};

// Builds the compressed character trie of a path table from (path, GUID) pairs: GUIDs sorted,
// one node per shared run of characters (matched ignoring ASCII case, stored in the case of the
// first path that brought it), a terminator child where one path ends inside another, and the
// leaf and parent links back from each GUID to its path.
class StringTableBuilder {
public:
    // False (and nothing added) for an empty path, a path already present (ignoring case) or a
    // GUID already present.
    bool add(const std::string& path, const soundkit::Guid& guid);
    // False when a node would need more children than a node record can count.
    bool build(StringTableData* table) const;

private:
    std::vector<std::pair<std::string, soundkit::Guid>> entries_;
    // What `add` refuses to take twice: the paths with ASCII letters in lower case, and the GUIDs.
    std::unordered_set<std::string> foldedPaths_;
    std::set<soundkit::Guid> guids_;
};

}  // namespace bankwriter
