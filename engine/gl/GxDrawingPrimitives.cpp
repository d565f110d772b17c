#include "engine/gl/GxDrawingPrimitives.h"

#include "engine/gl/GxGLProgram.h"

namespace gx {

namespace {

// The shared state of the drawing primitives: no primitive of this engine creates the program,
// so it stays empty, but a purge still leaves it in its start state.
struct DrawingPrimitivesState {
    GxGLProgram* shaderProgram = nullptr;
    bool initialized = false;
};

DrawingPrimitivesState& state()
{
    static DrawingPrimitivesState primitives;
    return primitives;
}

}  // namespace

void gxDrawFree()
{
    if (state().shaderProgram != nullptr) {
        state().shaderProgram->release();
        state().shaderProgram = nullptr;
    }
    state().initialized = false;
}

}  // namespace gx
