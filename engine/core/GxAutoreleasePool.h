#pragma once

#include "engine/core/GxObject.h"

namespace gx {

class GxArray;

// Holds autoreleased objects until the pool is drained (after every frame).
class GxAutoreleasePool : public GxObject {
public:
    GxAutoreleasePool();
    ~GxAutoreleasePool() override;

    // Takes over one reference of the object; an object added twice is released twice.
    void addObject(GxObject* object);
    // Forgets up to `count` entries of the object without releasing them; returns how many it found.
    uint32_t removeObject(GxObject* object, uint32_t count);
    // Releases every entry, last added first; the pool keeps its capacity.
    void clear();
    bool contains(GxObject* object) const;
    uint32_t count() const;

private:
    GxArray* managedObjects_;
};

}  // namespace gx
