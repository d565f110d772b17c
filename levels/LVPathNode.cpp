#include "levels/LVPathNode.h"

#include "engine/core/GxNotificationCenter.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 180.0f / 3.14159265358979f;
// Closer than this to the segment's end, the sprite counts as arrived.
constexpr float kArrivalDistance = 0.001f;
// The path's own turning adds this to the starting rotation before the first point is left.
constexpr float kStartTurn = 270.0f;
constexpr int kOrientationAlongPathPlusQuarter = 1;

void post(const char* name, LVSprite* sprite) {
    gx::GxNotificationCenter::sharedNotificationCenter()->postNotification(name, sprite);
}

}  // namespace

LVPathNode::LVPathNode(const std::vector<gx::GxPoint>& points, LVSprite* sprite)
    : sprite_(sprite), points_(points), initialRotation_(sprite != nullptr ? sprite->getRotation() : 0.0f) {
    if (!points_.empty()) {
        previousPosition_ = points_.front();
    }
}

void LVPathNode::setDuration(float seconds) {
    duration_ = seconds;
    // A one-point path has no segment to share the time with.
    segmentTime_ = points_.size() > 1 ? duration_ / static_cast<float>(points_.size() - 1) : 0.0f;
}

void LVPathNode::setStartAtEnd(bool startAtEnd) {
    startAtEnd_ = startAtEnd;
    if (startAtEnd_) {
        std::reverse(points_.begin(), points_.end());
    }
}

float LVPathNode::angle(const gx::GxPoint& a, const gx::GxPoint& b) {
    const float e = std::atan2(std::fabs(a.x - b.x), std::fabs(a.y - b.y)) * kDegreesPerRadian;
    if (a.y < b.y) {
        return a.x <= b.x ? e : 360.0f - e;
    }
    return a.x < b.x ? 180.0f - e : 180.0f + e;
}

void LVPathNode::update(float delta) {
    if (LVSettings::sharedInstance()->paused || sprite_ == nullptr || paused_ || points_.empty()) {
        return;
    }
    // Observers may cancel the movement (or drop the sprite) while they are told; the node lives on
    // until this step is over and stops where its sprite has let it go.
    retain();
    const int count = static_cast<int>(points_.size());
    int index = currentPoint_;
    const gx::GxPoint current = points_[index];
    gx::GxPoint next = current;
    const float before = index == 0 ? initialRotation_ + kStartTurn : angle(current, points_[std::max(index, 1) - 1]);
    float heading = before;
    bool ended = false;
    if (index + 1 < count) {
        next = points_[index + 1];
        heading = angle(next, current);
    } else {
        if (cyclic_) {
            if (!restartAtOtherEnd_) {
                std::reverse(points_.begin(), points_.end());
            }
            if (flipX_) {
                sprite_->setFlipX(!sprite_->isFlipX());
            }
            if (flipY_) {
                sprite_->setFlipY(!sprite_->isFlipY());
            }
            index = -1;
        }
        ended = !cyclic_;
        post(kEndedNotification, sprite_);
    }
    if (sprite_ != nullptr) {
        if (orientation_ == kOrientationAlongPathPlusQuarter) {
            heading += 90.0f;
        }
        if (heading > 360.0f) {
            heading -= 360.0f;
        }
        // A segment without time (no path speed) is crossed at once rather than through 0 / 0.
        const double progress = segmentTime_ > 0.0f ? std::min(elapsed_ / segmentTime_, 1.0) : 1.0;
        const gx::GxPoint position = current + (next - current) * static_cast<float>(progress);
        const gx::GxPoint step = position - previousPosition_;
        sprite_->transformPosition(moveDelta_ ? sprite_->getPosition() + step : position);
        previousPosition_ = position;
        if (orientation_ != 0) {
            sprite_->transformRotation(heading);
        }
        const gx::GxPoint remaining = next - previousPosition_;
        const bool movesOn = std::hypot(remaining.x, remaining.y) < kArrivalDistance && index + 1 < count;
        if (movesOn) {
            elapsed_ = 0.0;
            ++index;
        }
        currentPoint_ = index;
        if (movesOn) {
            post(kChangedPointNotification, sprite_);
        }
        elapsed_ += delta;
        if (ended && sprite_ != nullptr) {
            sprite_->cancelPathMovement();
        }
    }
    release();
}
