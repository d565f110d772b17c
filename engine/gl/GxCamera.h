#pragma once

#include "engine/core/GxObject.h"
#include "engine/gl/mxMat4.h"

namespace gx {

// A node's own view: a look-at matrix multiplied onto the current matrix when the node is drawn.
// Starts looking down the z axis from just in front of the origin, which yields the identity.
class GxCamera : public GxObject {
public:
    GxCamera();

    // Eye (0, 0, FLT_EPSILON), centre (0, 0, 0), up (0, 1, 0), identity matrix, not dirty.
    void init();
    // Rebuilds the look-at matrix when dirty, then multiplies it onto the current matrix stack's top.
    void locate();
    bool isDirty() const { return dirty_; }

private:
    float eyeX_, eyeY_, eyeZ_;
    float centerX_, centerY_, centerZ_;
    float upX_, upY_, upZ_;
    bool dirty_;
    mxMat4 lookupMatrix_;
};

}  // namespace gx
