#pragma once

// 4x4 matrix and 3/4-component vector math in place of the fixed-function GL helpers.
// Every operation writes into a caller-given result and returns it (or null on failure).

namespace gx {

// Column-major: the element of row i and column j is mat[4 * j + i]; translation in 12, 13, 14.
struct mxMat4 {
    float mat[16];
};

struct mxVec3 {
    float x, y, z;
};

struct mxVec4 {
    float x, y, z, w;
};

// Degrees to radians with the engine's single-precision factor (not pi/180); projections rely on it.
constexpr float kMxDegreesToRadiansFactor = 0.017453f;

inline float mxDegreesToRadians(float degrees) { return degrees * kMxDegreesToRadiansFactor; }
inline float mxSQR(float value) { return value * value; }

mxMat4* mxMat4Identity(mxMat4* out);
mxMat4* mxMat4Assign(mxMat4* out, const mxMat4* in);
// out = a * b; out may alias a or b.
mxMat4* mxMat4Multiply(mxMat4* out, const mxMat4* a, const mxMat4* b);
mxMat4* mxMat4Translation(mxMat4* out, float x, float y, float z);
// Null, with out untouched, when the matrix is singular.
mxMat4* mxMat4Inverse(mxMat4* out, const mxMat4* in);
// Null, with out untouched, for a zero aspect, equal planes or a zero field of view.
mxMat4* mxMat4PerspectiveProjection(mxMat4* out, float fovYDegrees, float aspect, float zNear, float zFar);
mxMat4* mxMat4OrthographicProjection(mxMat4* out, float left, float right, float bottom, float top,
                                     float zNear, float zFar);
mxMat4* mxMat4LookAt(mxMat4* out, const mxVec3* eye, const mxVec3* centre, const mxVec3* up);

mxVec3* mxVec3Fill(mxVec3* out, float x, float y, float z);
mxVec3* mxVec3Assign(mxVec3* out, const mxVec3* in);
float mxVec3Length(const mxVec3* v);
// No zero test: a zero vector gives non-finite components.
mxVec3* mxVec3Normalize(mxVec3* out, const mxVec3* in);
mxVec3* mxVec3Cross(mxVec3* out, const mxVec3* a, const mxVec3* b);
mxVec3* mxVec3Subtract(mxVec3* out, const mxVec3* a, const mxVec3* b);
// Transforms (x, y, z, 1) and divides by w.
mxVec3* mxVec3TransformCoord(mxVec3* out, const mxVec3* v, const mxMat4* m);

mxVec4* mxVec4Fill(mxVec4* out, float x, float y, float z, float w);
// out = m * v for a column vector.
mxVec4* mxVec4Transform(mxVec4* out, const mxVec4* v, const mxMat4* m);

}  // namespace gx
