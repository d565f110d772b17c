/*
 * Rounds up to a power of two by spreading the top set bit of value − 1 into every lower bit. For
 * example, 5 − 1 = 100 in binary becomes 111, and adding one gives 8.
 */
#include "engine/core/GxMathUtils.h"

namespace gx {

uint64_t gxNextPOT(uint64_t value) {
    // Both 0 and any value above 2^63 wrap around to 0.
    uint64_t bits = value - 1;
    bits |= bits >> 1;
    bits |= bits >> 2;
    bits |= bits >> 4;
    bits |= bits >> 8;
    bits |= bits >> 16;
    bits |= bits >> 32;
    return bits + 1;
}

}  // namespace gx
