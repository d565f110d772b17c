#pragma once

namespace gx {

class GxSet;

// What the GL view hands its touch sets to, phase by phase; the touch dispatcher implements it.
class EGLTouchDelegate {
public:
    virtual void touchesBegan(GxSet* touches, void* event) = 0;
    virtual void touchesMoved(GxSet* touches, void* event) = 0;
    virtual void touchesEnded(GxSet* touches, void* event) = 0;
    virtual void touchesCancelled(GxSet* touches, void* event) = 0;
    virtual ~EGLTouchDelegate() = default;
};

}  // namespace gx
