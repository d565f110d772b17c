#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/scene/GxAction.h"

namespace gx {

// Moves its target (normally a layer) every frame so that a followed node stays in the middle of the
// screen; with a boundary, the target is clamped so that the boundary never leaves the screen.
// Runs until the followed node leaves the running scene. Its user constructs it, calls
// initWithTarget and autoreleases it.
class GxFollow : public GxAction {
public:
    GxFollow() = default;
    ~GxFollow() override;

    // The followed node is retained. The zero rectangle means no boundary. The screen size is read
    // from the director here, once.
    bool initWithTarget(GxNode* followedNode, const GxRect& boundary = GxRectZero);

    // A copy carries the tag only and must be given its followed node through initWithTarget.
    GxObject* copyWithZone(GxZone* zone) override;
    // Also true for a follow that was never given a followed node, so it cannot run unset.
    bool isDone() override;
    void stop() override;
    void step(float delta) override;

    bool isBoundarySet() const { return boundarySet_; }

private:
    GxNode* followedNode_ = nullptr;  // retained
    bool boundarySet_ = false;
    // The boundary is no larger than the screen on both axes, so the target never moves.
    bool boundaryFullyCovered_ = false;
    GxPoint halfScreenSize_;
    GxPoint fullScreenSize_;
    float leftBoundary_ = 0.0f;
    float rightBoundary_ = 0.0f;
    float topBoundary_ = 0.0f;
    float bottomBoundary_ = 0.0f;
};

}  // namespace gx
