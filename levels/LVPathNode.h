#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"

#include <vector>

class LVSprite;

// Walks a level sprite along the points of a bezier, one segment per equal share of the path's time,
// turning and flipping it as asked and telling observers at every point and at the end.
class LVPathNode : public gx::GxObject {
public:
    static constexpr const char* kChangedPointNotification = "LVPathMovementHasChangedPointNotification";
    static constexpr const char* kEndedNotification = "LVPathMovementHasEndedNotification";

    // Created paused; the sprite owns the node.
    LVPathNode(const std::vector<gx::GxPoint>& points, LVSprite* sprite);

    void update(float delta) override;

    // Seconds for the whole path, shared equally by its segments.
    void setDuration(float seconds);
    void setStartAtEnd(bool startAtEnd);
    void setCyclic(bool cyclic) { cyclic_ = cyclic; }
    void setRestartAtOtherEnd(bool restart) { restartAtOtherEnd_ = restart; }
    void setOrientation(int orientation) { orientation_ = orientation; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    void setMoveDelta(bool moveDelta) { moveDelta_ = moveDelta; }
    void setPaused(bool paused) { paused_ = paused; }
    // The sprite lets the node go; a step under way stops moving it.
    void detachSprite() { sprite_ = nullptr; }
    bool isPaused() const { return paused_; }

    const std::vector<gx::GxPoint>& points() const { return points_; }
    int currentPoint() const { return currentPoint_; }
    float segmentTime() const { return segmentTime_; }

    // Degrees from a to b as the path's turning counts them.
    static float angle(const gx::GxPoint& a, const gx::GxPoint& b);

private:
    LVSprite* sprite_;  // not retained: the sprite owns this node
    std::vector<gx::GxPoint> points_;
    float duration_ = 2.2f;
    float segmentTime_ = 0.01f;
    bool startAtEnd_ = false;
    bool cyclic_ = false;
    bool restartAtOtherEnd_ = false;
    int orientation_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    int currentPoint_ = 0;
    double elapsed_ = 0.0;
    bool paused_ = true;
    float initialRotation_ = 0.0f;
    gx::GxPoint previousPosition_;
    bool moveDelta_ = false;
};
