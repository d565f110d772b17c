#pragma once

#include "engine/core/GxAffineTransform.h"

namespace gx {

// 4x4 column-major matrix of a 2D affine transform: its 2x2 part in the upper left, its translation in
// the last column, z left as the identity.
void CGAffineToGL(const GxAffineTransform* transform, float* out16);

}  // namespace gx
