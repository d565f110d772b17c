#pragma once

#include "engine/scene/GxBlendProtocol.h"

namespace gx {

class GxTexture2D;

// The texture-and-blend interface of nodes that draw a texture of their own.
class GxTextureProtocol : public GxBlendProtocol {
public:
    virtual GxTexture2D* getTexture() = 0;
    virtual void setTexture(GxTexture2D* texture) = 0;
};

}  // namespace gx
