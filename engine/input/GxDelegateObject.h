#pragma once

#include "engine/core/GxObject.h"

namespace gx {

// The reference-counted view of a registered delegate, retained before the one held so far is
// released, so registering the same delegate again never drops its last reference.
template <class Delegate>
GxObject* retainDelegateObject(Delegate* delegate, GxObject* held) {
    GxObject* object = dynamic_cast<GxObject*>(delegate);
    gxReplaceRetained(held, object);
    return object;
}

}  // namespace gx
