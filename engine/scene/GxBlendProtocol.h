#pragma once

#include "engine/core/GxTypes.h"

namespace gx {

// The blend-function interface of nodes that draw with a GL blend function of their own.
class GxBlendProtocol {
public:
    virtual ~GxBlendProtocol() = default;
    virtual void setBlendFunc(gxBlendFunc blendFunc) = 0;
    virtual gxBlendFunc getBlendFunc() = 0;
};

}  // namespace gx
