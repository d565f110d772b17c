/*
 * Holds a look-at camera whose matrix is rebuilt from eye, centre and up only when marked dirty,
 * and is then multiplied onto the current GL matrix on every locate.
 */
#include "engine/gl/GxCamera.h"

#include "engine/gl/mxGLMatrix.h"

#include <cfloat>

namespace gx {

GxCamera::GxCamera() { init(); }

void GxCamera::init() {
    eyeX_ = eyeY_ = 0.0f;
    // A tiny positive z keeps the eye apart from the centre, so the look-at direction is not zero.
    eyeZ_ = FLT_EPSILON;
    centerX_ = centerY_ = centerZ_ = 0.0f;
    upX_ = 0.0f;
    upY_ = 1.0f;
    upZ_ = 0.0f;
    mxMat4Identity(&lookupMatrix_);
    dirty_ = false;
}

void GxCamera::locate() {
    if (dirty_) {
        const mxVec3 eye = {eyeX_, eyeY_, eyeZ_};
        const mxVec3 center = {centerX_, centerY_, centerZ_};
        const mxVec3 up = {upX_, upY_, upZ_};
        mxMat4LookAt(&lookupMatrix_, &eye, &center, &up);
        dirty_ = false;
    }
    mxGLMultMatrix(&lookupMatrix_);
}

}  // namespace gx
