#pragma once

#include "engine/core/GxObject.h"

namespace gx {

// The object a copy is written into: the one a subclass put in the zone, or a new T carried by
// ownZone, which then becomes the zone handed to the base classes.
template <class T>
T* zoneCopyTarget(GxZone*& zone, GxZone& ownZone) {
    if (zone != nullptr && zone->copyObject != nullptr) {
        return static_cast<T*>(zone->copyObject);
    }
    T* created = new T();
    ownZone.copyObject = created;
    zone = &ownZone;
    return created;
}

}  // namespace gx
