#pragma once

#include "engine/core/GxGeometry.h"

namespace gx {

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct GxAffineTransform {
    float a, b, c, d;
    float tx, ty;
};

constexpr GxAffineTransform GxAffineTransformIdentity{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

GxAffineTransform GxAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
GxAffineTransform GxAffineTransformMakeIdentity();
GxPoint GxPointApplyAffineTransform(const GxPoint& point, const GxAffineTransform& t);
// The axis-aligned bounds of the four transformed corners.
GxRect GxRectApplyAffineTransform(const GxRect& rect, const GxAffineTransform& t);
// Translates in t's own frame: the translation first, then t.
GxAffineTransform GxAffineTransformTranslate(const GxAffineTransform& t, float x, float y);
GxAffineTransform GxAffineTransformRotate(const GxAffineTransform& t, float angle);
// t1 followed by t2.
GxAffineTransform GxAffineTransformConcat(const GxAffineTransform& t1, const GxAffineTransform& t2);
// A singular transform gives non-finite fields.
GxAffineTransform GxAffineTransformInvert(const GxAffineTransform& t);

}  // namespace gx
