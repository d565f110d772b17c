/*
 * Keeps three matrix stacks in file statics and a pointer to the one selected by mode calls. Every
 * operation except mxGLFreeAll first runs the lazy initializer, so a top exists before it is read.
 * Edits apply to the current stack's top, reads can name any stack, and mxGLFreeAll returns
 * everything to the uninitialized state.
 */
#include "engine/gl/mxGLMatrix.h"

#include "engine/gl/mxMat4Stack.h"

namespace gx {

namespace {

mx_mat4_stack modelViewStack;
mx_mat4_stack projectionStack;
mx_mat4_stack textureStack;
// Null only while uninitialized; the initializer points it at the model-view stack.
mx_mat4_stack* currentStack = nullptr;
bool stacksInitialized = false;

mx_mat4_stack* stackForMode(mxGLMatrixModeValue mode) {
    switch (mode) {
        case kMxGLModelView:
            return &modelViewStack;
        case kMxGLProjection:
            return &projectionStack;
        case kMxGLTexture:
            return &textureStack;
        default:
            return nullptr;
    }
}

}  // namespace

void lazyInitializeMatrixStacks() {
    if (stacksInitialized) {
        return;
    }
    mx_mat4_stack_initialize(&modelViewStack);
    mx_mat4_stack_initialize(&projectionStack);
    mx_mat4_stack_initialize(&textureStack);
    // Because this runs again after mxGLFreeAll, freeing also resets the mode to model-view.
    currentStack = &modelViewStack;
    stacksInitialized = true;

    mxMat4 identity;
    mxMat4Identity(&identity);
    mx_mat4_stack_push(&modelViewStack, &identity);
    mx_mat4_stack_push(&projectionStack, &identity);
    mx_mat4_stack_push(&textureStack, &identity);
}

void mxGLMatrixMode(mxGLMatrixModeValue mode) {
    lazyInitializeMatrixStacks();
    if (mx_mat4_stack* stack = stackForMode(mode)) {
        currentStack = stack;
    }
}

void mxGLPushMatrix() {
    lazyInitializeMatrixStacks();
    // The push copies the matrix before it may grow the storage, so the top can be passed as it lies.
    mx_mat4_stack_push(currentStack, currentStack->top);
}

void mxGLPopMatrix() {
    lazyInitializeMatrixStacks();
    if (currentStack->item_count > 1) {
        mx_mat4_stack_pop(currentStack);
    }
}

void mxGLLoadIdentity() {
    lazyInitializeMatrixStacks();
    mxMat4Identity(currentStack->top);
}

void mxGLMultMatrix(const mxMat4* matrix) {
    lazyInitializeMatrixStacks();
    mxMat4Multiply(currentStack->top, currentStack->top, matrix);
}

void mxGLTranslatef(float x, float y, float z) {
    // Post-multiplies, so the move happens in the top's local frame. With a top that scales by 2,
    // a translation of 5 moves points by 10.
    lazyInitializeMatrixStacks();
    mxMat4 translation;
    mxMat4Translation(&translation, x, y, z);
    mxMat4Multiply(currentStack->top, currentStack->top, &translation);
}

void mxGLGetMatrix(mxGLMatrixModeValue mode, mxMat4* out) {
    lazyInitializeMatrixStacks();
    if (const mx_mat4_stack* stack = stackForMode(mode)) {
        mxMat4Assign(out, stack->top);
    }
}

void mxGLFreeAll() {
    mx_mat4_stack_release(&modelViewStack);
    mx_mat4_stack_release(&projectionStack);
    mx_mat4_stack_release(&textureStack);
    stacksInitialized = false;
    currentStack = nullptr;
}

}  // namespace gx
