#pragma once

#include "engine/scene/GxNode.h"

namespace gx {

// The root of what the director draws: a node the size of the window, centred on its anchor.
class GxScene : public GxNode {
public:
    GxScene();
    ~GxScene() override;

    static GxScene* create();

    // Content size = the director's window size. Always true.
    bool init() override;
};

}  // namespace gx
