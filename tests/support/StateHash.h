#pragma once

#include <cstdint>
#include <cstring>

class b2World;

namespace test_support {

// A run's state folded into 64 bits (FNV-1a over the values' bytes): two runs that pass through the
// same states, value for value and in the same order, end with the same hash.
constexpr std::uint64_t kHashStart = 14695981039346656037ull;

template <typename Value>
void hashValue(std::uint64_t& hash, const Value& value) {
    constexpr std::uint64_t kHashFactor = 1099511628211ull;
    unsigned char bytes[sizeof(Value)];
    std::memcpy(bytes, &value, sizeof(Value));
    for (unsigned char byte : bytes) {
        hash = (hash ^ byte) * kHashFactor;
    }
}

// Every body of the world in the world's order: its position, angle and linear velocity.
void hashBodies(std::uint64_t& hash, const b2World& world);

}  // namespace test_support
