#pragma once

#include "engine/core/GxObject.h"
#include "engine/core/GxTypes.h"

namespace gx::extension {

// A colour boxed as an object, so a dictionary can hold it.
class GxColor3bObject : public GxObject {
public:
    explicit GxColor3bObject(const gxColor3B& value) : value(value) {}

    gxColor3B value;
};

}  // namespace gx::extension
