/*
 * Puts the affine fields into a column-major array: a and b in column 0, c and d in column 1, tx
 * and ty in column 3, so x' = a·x + c·y + tx.
 */
#include "engine/gl/mxAffineToGL.h"

namespace gx {

void CGAffineToGL(const GxAffineTransform* transform, float* out16) {
    out16[2] = out16[3] = out16[6] = out16[7] = out16[8] = out16[9] = out16[11] = out16[14] = 0.0f;
    out16[10] = out16[15] = 1.0f;
    out16[0] = transform->a;
    out16[4] = transform->c;
    out16[12] = transform->tx;
    out16[1] = transform->b;
    out16[5] = transform->d;
    out16[13] = transform->ty;
}

}  // namespace gx
