#pragma once

#include <cstddef>
#include <string>

namespace gx {

class GxArray;
class GxDictionary;

// Property lists (XML or binary) to and from the engine's containers. Reading makes every leaf a GxString:
// strings as they are, integers as decimal text, booleans as "1" and "0", reals in the shortest form that
// reads back to the same double; dates, data and other kinds are left out. Writing keeps dictionaries,
// arrays (up to their first null item) and strings, and leaves other values out.
class GxPropertyList {
public:
    enum class Format { Xml, Binary };

    // Lists whose containers (the root one included) nest deeper than this are refused whole rather than
    // converted, in either form. It stays below the depth at which the XML parser gives up on its own, so
    // both forms share one limit.
    static constexpr int kMaxNestingDepth = 64;

    // New dictionary owned by the caller, or null when the bytes are not a property list whose root is a
    // dictionary.
    static GxDictionary* createDictionaryWithData(const void* bytes, std::size_t length);
    // New array owned by the caller, or null when the root is not an array.
    static GxArray* createArrayWithData(const void* bytes, std::size_t length);

    // The dictionary as a property list in `format`; false when it cannot be encoded.
    static bool encodeDictionary(GxDictionary* dictionary, Format format, std::string& encoded);
    // Encodes and writes atomically (temporary file, then rename); true only when the file was written.
    static bool writeDictionaryToFile(GxDictionary* dictionary, const std::string& fullPath,
                                      Format format = Format::Xml);
};

}  // namespace gx
