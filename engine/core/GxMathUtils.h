#pragma once

#include <cstdint>

namespace gx {

// Smallest power of two >= value (texture sizes); 0 gives 0.
uint64_t gxNextPOT(uint64_t value);

}  // namespace gx
