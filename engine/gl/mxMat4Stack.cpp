/*
 * Keeps a growable array of matrices with a pointer to the topmost one, for pushing and popping
 * transforms. Initialize must come first and release last; push copies by value, and pop only
 * moves the count and never frees storage.
 */
#include "engine/gl/mxMat4Stack.h"

#include <algorithm>

namespace gx {

void mx_mat4_stack_initialize(mx_mat4_stack* stack) {
    stack->stack = new mxMat4[kMatrixStackInitialCapacity];
    stack->capacity = kMatrixStackInitialCapacity;
    stack->item_count = 0;
    stack->top = nullptr;
}

void mx_mat4_stack_push(mx_mat4_stack* stack, const mxMat4* matrix) {
    // Writes into the slot at item_count, which the growth below always leaves free.
    mxMat4Assign(&stack->stack[stack->item_count], matrix);
    stack->top = &stack->stack[stack->item_count];
    ++stack->item_count;
    if (stack->item_count >= stack->capacity) {
        const int grownCapacity = stack->capacity + kMatrixStackGrowth;
        mxMat4* grownStorage = new mxMat4[grownCapacity];
        std::copy(stack->stack, stack->stack + stack->capacity, grownStorage);
        delete[] stack->stack;
        stack->stack = grownStorage;
        stack->capacity = grownCapacity;
        // Re-pointed because the old storage was just freed; example: with capacity 30, the 30th
        // push grows it to 80.
        stack->top = &stack->stack[stack->item_count - 1];
    }
}

void mx_mat4_stack_pop(mx_mat4_stack* stack) {
    if (stack->item_count <= 0) {
        return;
    }
    --stack->item_count;
    stack->top = stack->item_count > 0 ? &stack->stack[stack->item_count - 1] : nullptr;
}

void mx_mat4_stack_release(mx_mat4_stack* stack) {
    delete[] stack->stack;
    stack->stack = nullptr;
    stack->capacity = 0;
    stack->item_count = 0;
    stack->top = nullptr;
}

}  // namespace gx
