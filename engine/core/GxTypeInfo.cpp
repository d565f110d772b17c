/*
 * Hashes a type name by multiplying the running value and XOR-ing in each upper-cased byte, so
 * names that differ only in letter case share a hash.
 */
#include "engine/core/GxTypeInfo.h"

#include <cctype>

namespace gx {

namespace {
constexpr uint32_t kHashMultiplier = 16777619u;
}

uint32_t getHashCodeByString(const char* text) {
    uint32_t hash = 0;
    if (text == nullptr) {
        return hash;
    }
    for (const char* character = text; *character != '\0'; ++character) {
        hash *= kHashMultiplier;
        hash ^= static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(*character))) & 0xFFu;
    }
    return hash;
}

}  // namespace gx
