#pragma once

#include <cstdint>

namespace gx {

// Classes that identify themselves by a tag derived from their type name.
class TypeInfo {
public:
    virtual ~TypeInfo() = default;
    virtual uint32_t getClassTypeInfo() = 0;
};

// Case-insensitive 32-bit hash of a type name; 0 for the empty or null text.
uint32_t getHashCodeByString(const char* text);

}  // namespace gx
