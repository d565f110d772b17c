#pragma once

#include "engine/gl/mxMat4.h"

namespace gx {

// A growable stack of matrices stored by value; `top` points into `stack`, null when empty.
struct mx_mat4_stack {
    int capacity;
    int item_count;
    mxMat4* top;
    mxMat4* stack;
};

// Deep node trees push many levels; growing in large steps keeps pushes free of reallocation.
constexpr int kMatrixStackInitialCapacity = 30;
constexpr int kMatrixStackGrowth = 50;

void mx_mat4_stack_initialize(mx_mat4_stack* stack);
// Copies the matrix on top; the storage always keeps a free slot for the next push.
void mx_mat4_stack_push(mx_mat4_stack* stack, const mxMat4* matrix);
// Popping an empty stack does nothing.
void mx_mat4_stack_pop(mx_mat4_stack* stack);
void mx_mat4_stack_release(mx_mat4_stack* stack);

}  // namespace gx
