/*
 * Parallax controller that moves level sprites it does not draw. Initialisation reads the
 * scrolling settings, takes the window size once and schedules tick. addChild records each sprite
 * with its ratio in a point object, links the sprite back and widens the screen-index bounds used
 * for wrapping. Each unpaused tick first shifts the node opposite to a followed sprite's movement.
 * It then either scrolls every sprite at speed × delta × ratio and wraps it, or moves each by its
 * ratio of the node's own movement. The destructor unlinks every sprite still pointing here.
 */
#include "levels/LVParallaxNode.h"

#include "engine/core/GxAffineTransform.h"
#include "engine/core/GxDictionary.h"
#include "engine/scene/GxDirector.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVPhysicsLimits.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// The document's scrolling directions: 1 and 2 scroll toward lower coordinates.
enum Direction { kRight = 0, kLeft = 1, kDown = 2, kUp = 3 };

}  // namespace

LVParallaxNode* LVParallaxNode::nodeWithDictionary(gx::GxDictionary* element, LevelLoader* loader) {
    if (element == nullptr) {
        return nullptr;
    }
    auto* node = new LVParallaxNode();
    node->initWithDictionary(element, loader);
    node->autorelease();
    return node;
}

LVParallaxNode::~LVParallaxNode() {
    // Stops tick before the node's state goes.
    unscheduleAllSelectors();
    if (followedSprite_ != nullptr) {
        followedSprite_->setParallaxFollowing(nullptr);
    }
    // Sprites that outlive the node must not reach back into it.
    for (gx::GxObject* object : points_) {
        LVSprite* sprite = static_cast<LVParallaxPointObject*>(object)->sprite;
        if (sprite != nullptr && sprite->parallaxParent() == this) {
            sprite->setParallaxParent(nullptr);
        }
    }
}

bool LVParallaxNode::initWithDictionary(gx::GxDictionary* element, LevelLoader* loader) {
    continuousScrolling_ = lvvalues::truth(element, "ContinuousScrolling");
    direction_ = lvvalues::integer(element, "Direction");
    uniqueName_ = lvvalues::text(element, "UniqueName");
    // The speed moves the bodies of the node's sprites in Box2D: one out of range sends them to no number.
    if (continuousScrolling_) {
        // Speed is read and checked only for continuous scrolling; otherwise it keeps its default
        // of 1.
        speed_ = lvlimits::quantity(lvvalues::number(element, "Speed"), "LVParallaxNode " + uniqueName_, "Speed");
    }
    // Taken once, so later changes to the window size do not reach the wrapping.
    screenSize_ = gx::GxDirector::sharedDirector()->getWinSize();
    loader_ = loader;
    schedule(static_cast<gx::SEL_SCHEDULE>(&LVParallaxNode::tick), kTickInterval);
    return true;
}

void LVParallaxNode::addChild(LVSprite* sprite, const gx::GxPoint& ratio) {
    if (sprite == nullptr) {
        return;
    }
    // A sprite keeps one link to the node holding it: another node holding it lets it go first.
    if (LVParallaxNode* previous = sprite->parallaxParent(); previous != nullptr && previous != this) {
        previous->removeChild(sprite);
    }
    auto* point = new LVParallaxPointObject(ratio, sprite->getPosition(), sprite);
    points_.addObject(point);
    // From here the array's reference is the only one this node holds.
    point->release();
    sprite->setParallaxParent(this);

    const gx::GxPoint& position = sprite->getPosition();
    const std::string owner = "LVParallaxNode " + uniqueName_ + ", sprite " + sprite->uniqueName();
    // With a width of 480, x = 1000 gives column 2 and raises maxXIndex_ to 3. With x = 100,
    // column 0 leaves maxXIndex_ at 1 and lowers minXIndex_ from 0 to -1.
    const int column = screenIndex(position.x, screenSize_.width, owner, "x");
    if (column >= maxXIndex_) {
        maxXIndex_ = column + 1;
    }
    if (minXIndex_ >= column) {
        minXIndex_ = column - 1;
    }
    const int row = screenIndex(position.y, screenSize_.height, owner, "y");
    if (row >= maxYIndex_) {
        maxYIndex_ = row + 1;
    }
    if (minYIndex_ >= row) {
        minYIndex_ = row - 1;
    }
}

int LVParallaxNode::screenIndex(float coordinate, float screenExtent, const std::string& owner, const char* key) {
    // A sprite may stand anywhere a document puts it; held like every place within Box2D's reach, its column
    // or row and the bounds beside it are ints.
    const float farthest = lvlimits::kFarthestMetres * LVSettings::sharedInstance()->pointsPerMeter;
    // The cast truncates toward zero, so x = -100 with width 480 gives column 0, not -1.
    return static_cast<int>(lvlimits::held(coordinate, -farthest, farthest, 0.0f, owner, key) / screenExtent);
}

void LVParallaxNode::removeChild(LVSprite* sprite) {
    if (sprite == nullptr) {
        return;
    }
    // Only the first point holding the sprite is removed.
    for (uint32_t index = 0; index < points_.count(); ++index) {
        if (static_cast<LVParallaxPointObject*>(points_.objectAtIndex(index))->sprite == sprite) {
            points_.removeObjectAtIndex(index);
            if (sprite->parallaxParent() == this) {
                sprite->setParallaxParent(nullptr);
            }
            return;
        }
    }
}

void LVParallaxNode::followSprite(LVSprite* sprite, bool followX, bool followY) {
    if (sprite == nullptr) {
        if (followedSprite_ != nullptr) {
            followedSprite_->setParallaxFollowing(nullptr);
        }
    } else {
        // Starting from the sprite's current position makes the first tick see no movement.
        followedLastPosition_ = sprite->getPosition();
        sprite->setParallaxFollowing(this);
    }
    followedSprite_ = sprite;
    followX_ = followX;
    followY_ = followY;
}

void LVParallaxNode::tick(float delta) {
    if (LVSettings::sharedInstance()->paused) {
        return;
    }
    if (followedSprite_ != nullptr) {
        const gx::GxPoint current = followedSprite_->getPosition();
        gx::GxPoint position = getPosition();
        if (followX_) {
            // The node moves opposite to the sprite: the sprite going 10 points right moves the
            // node 10 left.
            position.x += followedLastPosition_.x - current.x;
        }
        if (followY_) {
            position.y += followedLastPosition_.y - current.y;
        }
        setPosition(position);
        followedLastPosition_ = current;
    }
    // This covers both the follow shift above and any setPosition made from outside since the last
    // tick.
    const gx::GxPoint movement = getPosition() - lastPosition_;
    const bool moved = movement.x != 0.0f || movement.y != 0.0f;
    if (continuousScrolling_ || moved) {
        const double sign = direction_ == kLeft || direction_ == kDown ? -1.0 : 1.0;
        for (gx::GxObject* object : points_) {
            auto* point = static_cast<LVParallaxPointObject*>(object);
            LVSprite* sprite = point->sprite;
            const gx::GxPoint& position = sprite->getPosition();
            if (continuousScrolling_) {
                // With speed 60, delta 1/90, direction kLeft and ratio x 0.5, the step is -0.667
                // and the sprite moves -0.333 in x.
                const double step = sign * static_cast<double>(speed_) * static_cast<double>(delta);
                sprite->transformPosition(gx::GxPoint(static_cast<float>(position.x + step * point->ratio.x),
                                                      static_cast<float>(position.y + step * point->ratio.y)));
                wrap(sprite);
            } else {
                // A ratio of 0.5 with the node moved -10 in x moves the sprite -5.
                sprite->transformPosition(
                    gx::GxPoint(position.x + point->ratio.x * movement.x, position.y + point->ratio.y * movement.y));
            }
        }
    }
    // Recorded on every unpaused tick, so each movement is applied only once.
    lastPosition_ = getPosition();
}

void LVParallaxNode::wrap(LVSprite* sprite) const {
    const gx::GxSize& content = sprite->getContentSize();
    // The rotated content box gives the extent that must be fully off screen before wrapping.
    const gx::GxRect box = gx::GxRectApplyAffineTransform(
        gx::GxRect(0.0f, 0.0f, content.width, content.height),
        gx::GxAffineTransformRotate(gx::GxAffineTransformIdentity, sprite->getRotation() * kRadiansPerDegree));
    const float halfWidth = 0.5f * box.size.width * sprite->getScaleX();
    const float halfHeight = 0.5f * box.size.height * sprite->getScaleY();
    const gx::GxPoint position = sprite->getPosition();
    const float width = screenSize_.width;
    const float height = screenSize_.height;
    switch (direction_) {
    case kRight:
        if (position.x - halfWidth >= width) {
            // With width 480 and minXIndex_ -1, a sprite past the right edge at x = 1000 goes to
            // 1000 - 480 - 480 = 40.
            sprite->transformPosition(gx::GxPoint(position.x - width + width * minXIndex_, position.y));
        }
        break;
    case kLeft:
        if (position.x + halfWidth <= 0.0f) {
            // With width 480 and maxXIndex_ 3, a sprite at x = -50 with half-width 40 is off
            // screen (-10 ≤ 0) and goes to -50 + 1440 = 1390.
            sprite->transformPosition(gx::GxPoint(position.x + width * maxXIndex_, position.y));
        }
        break;
    case kDown:
        if (position.y + halfHeight <= 0.0f) {
            sprite->transformPosition(gx::GxPoint(position.x, position.y + height * maxYIndex_));
        }
        break;
    case kUp:
        if (position.y - halfHeight >= height) {
            sprite->transformPosition(gx::GxPoint(position.x, position.y - height + height * minYIndex_));
        }
        break;
    // An unknown direction never wraps.
    default:
        break;
    }
}
