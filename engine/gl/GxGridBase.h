#pragma once

#include "engine/core/GxObject.h"

namespace gx {

class GxNode;

// A full-screen effect drawn around a node: the node is drawn into the grid's texture between
// `beforeDraw` and `afterDraw`, then the grid blits it. The engine has no concrete grid, so nodes
// only see these hooks; the drawing side belongs to a grid implementation.
class GxGridBase : public GxObject {
public:
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    virtual void beforeDraw() = 0;
    virtual void afterDraw(GxNode* target) = 0;
    virtual void blit() = 0;

private:
    bool active_ = false;
};

}  // namespace gx
