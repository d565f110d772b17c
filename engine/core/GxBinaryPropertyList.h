#pragma once

#include <cstddef>
#include <string>

namespace gx {

class GxObject;
class GxDictionary;

// The binary property-list form ("bplist00"): a header, the objects, a table of their offsets and a 32-byte
// trailer. Reading converts straight into engine containers by the rules of GxPropertyList; every size,
// count, offset and reference is checked against the data before use.
class GxBinaryPropertyList {
public:
    static constexpr const char kMagic[] = "bplist00";
    static constexpr std::size_t kMagicSize = 8;

    static bool hasMagic(const void* bytes, std::size_t length);

    // New container owned by the caller (a GxDictionary or GxArray by the root's kind), or null when the data
    // is malformed, nested deeper than maxDepth or refers to a container more than once.
    static GxObject* createObjectWithData(const void* bytes, std::size_t length, int maxDepth);

    // The dictionary in binary form; strings, dictionaries and arrays only.
    static std::string encode(GxDictionary* dictionary);
};

}  // namespace gx
