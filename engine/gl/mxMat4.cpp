/*
 * Column-major 4x4 matrix and 3- and 4-vector helpers that write into an out parameter and return
 * it. Element (row, column) lives at index row + 4·column, so a translation sits in 12, 13 and 14.
 * Products and transforms are built in a temporary before being written, so out may be an input.
 * The inverse and perspective helpers return null and leave out unchanged when they cannot produce
 * a result.
 */
#include "engine/gl/mxMat4.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace gx {

namespace {

constexpr int kMatrixSize = 4;

// The element of row `row` and column `column` of a column-major matrix.
float& elementAt(float* m, int row, int column) { return m[kMatrixSize * column + row]; }

void swapRows(float* m, int first, int second) {
    for (int column = 0; column < kMatrixSize; ++column) {
        std::swap(elementAt(m, first, column), elementAt(m, second, column));
    }
}

void swapColumns(float* m, int first, int second) {
    for (int row = 0; row < kMatrixSize; ++row) {
        std::swap(elementAt(m, row, first), elementAt(m, row, second));
    }
}

}  // namespace

mxMat4* mxMat4Identity(mxMat4* out) {
    std::memset(out->mat, 0, sizeof(out->mat));
    out->mat[0] = out->mat[5] = out->mat[10] = out->mat[15] = 1.0f;
    return out;
}

mxMat4* mxMat4Assign(mxMat4* out, const mxMat4* in) {
    // memcpy is undefined when source and destination overlap, so self-assignment is skipped.
    if (out != in) {
        std::memcpy(out->mat, in->mat, sizeof(out->mat));
    }
    return out;
}

// Fused multiply-adds keep every sum's rounding pinned; the clone lets machines with FMA use it inline.
__attribute__((target_clones("fma", "default")))
mxMat4* mxMat4Multiply(mxMat4* out, const mxMat4* a, const mxMat4* b) {
    // out = a * b: each element is row `row` of a dotted with column `column` of b, so b applies
    // to a vector first.
    const float* lhs = a->mat;
    const float* rhs = b->mat;
    float product[16];
    for (int column = 0; column < kMatrixSize; ++column) {
        for (int row = 0; row < kMatrixSize; ++row) {
            float sum = lhs[row] * rhs[4 * column];
            sum = std::fma(lhs[4 + row], rhs[4 * column + 1], sum);
            sum = std::fma(lhs[8 + row], rhs[4 * column + 2], sum);
            sum = std::fma(lhs[12 + row], rhs[4 * column + 3], sum);
            product[4 * column + row] = sum;
        }
    }
    // Written only after all sixteen sums, so out may alias a or b, as mxMat4LookAt and the matrix
    // stack do.
    std::memcpy(out->mat, product, sizeof(product));
    return out;
}

mxMat4* mxMat4Translation(mxMat4* out, float x, float y, float z) {
    mxMat4Identity(out);
    out->mat[12] = x;
    out->mat[13] = y;
    out->mat[14] = z;
    return out;
}

// Gauss-Jordan elimination with full pivoting, in place on a copy.
mxMat4* mxMat4Inverse(mxMat4* out, const mxMat4* in) {
    float a[16];
    std::memcpy(a, in->mat, sizeof(a));
    // pivotUsed is shared by rows and columns because each chosen pivot is swapped onto the
    // diagonal, so row i and column i retire together.
    bool pivotUsed[kMatrixSize] = {};
    int pivotRows[kMatrixSize] = {};
    int pivotColumns[kMatrixSize] = {};

    for (int pass = 0; pass < kMatrixSize; ++pass) {
        float largest = 0.0f;
        int pivotRow = 0;
        int pivotColumn = 0;
        for (int row = 0; row < kMatrixSize; ++row) {
            if (pivotUsed[row]) {
                continue;
            }
            for (int column = 0; column < kMatrixSize; ++column) {
                if (!pivotUsed[column] && std::fabs(elementAt(a, row, column)) >= largest) {
                    largest = std::fabs(elementAt(a, row, column));
                    pivotRow = row;
                    pivotColumn = column;
                }
            }
        }
        pivotUsed[pivotColumn] = true;
        // Moves the pivot onto the diagonal; the swap is recorded so it can be undone as a column
        // swap at the end.
        if (pivotRow != pivotColumn) {
            swapRows(a, pivotRow, pivotColumn);
        }
        pivotRows[pass] = pivotRow;
        pivotColumns[pass] = pivotColumn;

        const float pivot = elementAt(a, pivotColumn, pivotColumn);
        if (pivot == 0.0f) {
            return nullptr;
        }
        const float reciprocal = 1.0f / pivot;
        // The pivot slot is set to 1 before the row is scaled, so it ends holding 1/pivot and the
        // inverse grows in place. For diag(2, 4, 1, 1), the first pass takes 4 at (1, 1) and
        // leaves 0.25 there; the result is diag(0.5, 0.25, 1, 1).
        elementAt(a, pivotColumn, pivotColumn) = 1.0f;
        for (int column = 0; column < kMatrixSize; ++column) {
            elementAt(a, pivotColumn, column) *= reciprocal;
        }
        for (int row = 0; row < kMatrixSize; ++row) {
            if (row == pivotColumn) {
                continue;
            }
            const float factor = elementAt(a, row, pivotColumn);
            // Clearing the slot first leaves -factor/pivot there after the subtraction.
            elementAt(a, row, pivotColumn) = 0.0f;
            for (int column = 0; column < kMatrixSize; ++column) {
                elementAt(a, row, column) -= elementAt(a, pivotColumn, column) * factor;
            }
        }
    }

    // Row swaps made on the input become column swaps on the inverse, undone in reverse pass
    // order.
    for (int pass = kMatrixSize - 1; pass >= 0; --pass) {
        if (pivotRows[pass] != pivotColumns[pass]) {
            swapColumns(a, pivotRows[pass], pivotColumns[pass]);
        }
    }
    std::memcpy(out->mat, a, sizeof(a));
    return out;
}

mxMat4* mxMat4PerspectiveProjection(mxMat4* out, float fovYDegrees, float aspect, float zNear, float zFar) {
    // A 90-degree field of view gives 45 degrees here and a cotangent of 1; with aspect 2, element
    // 0 is 0.5.
    const float radians = mxDegreesToRadians(fovYDegrees * 0.5f);
    const float sine = static_cast<float>(std::sin(static_cast<double>(radians)));
    const float deltaZ = zFar - zNear;
    if (aspect == 0.0f || deltaZ == 0.0f || sine == 0.0f) {
        return nullptr;
    }
    const float cotangent = static_cast<float>(std::cos(static_cast<double>(radians)) / sine);
    std::memset(out->mat, 0, sizeof(out->mat));
    out->mat[0] = cotangent / aspect;
    out->mat[5] = cotangent;
    out->mat[10] = -(zFar + zNear) / deltaZ;
    // Copies -z into w for the perspective divide.
    out->mat[11] = -1.0f;
    out->mat[14] = -2.0f * zNear * zFar / deltaZ;
    out->mat[15] = 0.0f;
    return out;
}

mxMat4* mxMat4OrthographicProjection(mxMat4* out, float left, float right, float bottom, float top,
                                     float zNear, float zFar) {
    std::memset(out->mat, 0, sizeof(out->mat));
    // Maps left..right and bottom..top onto -1..1, and z = -near and z = -far onto -1 and 1. With
    // left 0 and right 480, element 0 is 2/480 and element 12 is -1, so x = 480 lands on 1.
    out->mat[0] = 2.0f / (right - left);
    out->mat[5] = 2.0f / (top - bottom);
    out->mat[10] = -2.0f / (zFar - zNear);
    out->mat[12] = -((right + left) / (right - left));
    out->mat[13] = -((top + bottom) / (top - bottom));
    out->mat[14] = -((zFar + zNear) / (zFar - zNear));
    out->mat[15] = 1.0f;
    return out;
}

mxMat4* mxMat4LookAt(mxMat4* out, const mxVec3* eye, const mxVec3* centre, const mxVec3* up) {
    mxVec3 forward;
    mxVec3Subtract(&forward, centre, eye);
    mxVec3Normalize(&forward, &forward);
    mxVec3 upNormal;
    mxVec3Normalize(&upNormal, up);
    mxVec3 side;
    mxVec3Cross(&side, &forward, &upNormal);
    mxVec3Normalize(&side, &side);
    mxVec3 trueUp;
    mxVec3Cross(&trueUp, &side, &forward);

    mxMat4Identity(out);
    // The basis is stored as rows (side, up, -forward), which expresses world directions in the
    // camera's frame. The -eye translation is multiplied on the right, so it applies first.
    out->mat[0] = side.x;
    out->mat[4] = side.y;
    out->mat[8] = side.z;
    out->mat[1] = trueUp.x;
    out->mat[5] = trueUp.y;
    out->mat[9] = trueUp.z;
    out->mat[2] = -forward.x;
    out->mat[6] = -forward.y;
    out->mat[10] = -forward.z;

    mxMat4 translation;
    mxMat4Translation(&translation, -eye->x, -eye->y, -eye->z);
    return mxMat4Multiply(out, out, &translation);
}

mxVec3* mxVec3Fill(mxVec3* out, float x, float y, float z) {
    out->x = x;
    out->y = y;
    out->z = z;
    return out;
}

mxVec3* mxVec3Assign(mxVec3* out, const mxVec3* in) {
    if (out != in) {
        *out = *in;
    }
    return out;
}

float mxVec3Length(const mxVec3* v) { return std::sqrt(mxSQR(v->x) + mxSQR(v->y) + mxSQR(v->z)); }

mxVec3* mxVec3Normalize(mxVec3* out, const mxVec3* in) {
    const float inverseLength = 1.0f / mxVec3Length(in);
    const mxVec3 scaled = {in->x * inverseLength, in->y * inverseLength, in->z * inverseLength};
    *out = scaled;
    return out;
}

mxVec3* mxVec3Cross(mxVec3* out, const mxVec3* a, const mxVec3* b) {
    const mxVec3 cross = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
    *out = cross;
    return out;
}

mxVec3* mxVec3Subtract(mxVec3* out, const mxVec3* a, const mxVec3* b) {
    const mxVec3 difference = {a->x - b->x, a->y - b->y, a->z - b->z};
    *out = difference;
    return out;
}

mxVec3* mxVec3TransformCoord(mxVec3* out, const mxVec3* v, const mxMat4* m) {
    mxVec4 homogeneous;
    mxVec4Fill(&homogeneous, v->x, v->y, v->z, 1.0f);
    mxVec4Transform(&homogeneous, &homogeneous, m);
    // Divides by w; with an affine matrix, w stays 1.
    mxVec3Fill(out, homogeneous.x / homogeneous.w, homogeneous.y / homogeneous.w, homogeneous.z / homogeneous.w);
    return out;
}

mxVec4* mxVec4Fill(mxVec4* out, float x, float y, float z, float w) {
    out->x = x;
    out->y = y;
    out->z = z;
    out->w = w;
    return out;
}

mxVec4* mxVec4Transform(mxVec4* out, const mxVec4* v, const mxMat4* m) {
    const float* e = m->mat;
    // Treats v as a column vector, result = m * v, so e[12..14] add v.w times the translation. The
    // result is built in a temporary, so out may be v, as in mxVec3TransformCoord.
    const mxVec4 result = {
        v->x * e[0] + v->y * e[4] + v->z * e[8] + v->w * e[12],
        v->x * e[1] + v->y * e[5] + v->z * e[9] + v->w * e[13],
        v->x * e[2] + v->y * e[6] + v->z * e[10] + v->w * e[14],
        v->x * e[3] + v->y * e[7] + v->z * e[11] + v->w * e[15],
    };
    *out = result;
    return out;
}

}  // namespace gx
