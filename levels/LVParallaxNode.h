#pragma once

#include "engine/core/GxArray.h"
#include "engine/core/GxGeometry.h"
#include "engine/scene/GxNode.h"

#include <string>

class LevelLoader;
class LVSprite;
namespace gx {
class GxDictionary;
}

// One sprite of a parallax node: its ratio and where it stood when it was added.
class LVParallaxPointObject : public gx::GxObject {
public:
    LVParallaxPointObject(const gx::GxPoint& ratio, const gx::GxPoint& position, LVSprite* sprite)
        : ratio(ratio), position(position), sprite(sprite) {}

    gx::GxPoint ratio;
    gx::GxPoint position;
    LVSprite* sprite;  // not retained: the sprite drops itself from the node when it goes
};

// Moves its sprites by their own ratios of its movement, or scrolls them on at a constant speed and
// wraps each to the far end when it leaves the screen. It draws nothing; its sprites stay in their layers.
class LVParallaxNode : public gx::GxNode {
public:
    // Ticks per second of the scrolling.
    static constexpr float kTickInterval = 1.0f / 90.0f;

    // Null for a null dictionary.
    static LVParallaxNode* nodeWithDictionary(gx::GxDictionary* element, LevelLoader* loader);

    ~LVParallaxNode() override;

    virtual bool initWithDictionary(gx::GxDictionary* element, LevelLoader* loader);
    virtual void tick(float delta);

    void addChild(LVSprite* sprite, const gx::GxPoint& ratio);
    void removeChild(LVSprite* sprite);
    void followSprite(LVSprite* sprite, bool followX, bool followY);

    const std::string& uniqueName() const { return uniqueName_; }
    gx::GxArray* points() { return &points_; }
    LVSprite* followedSprite() const { return followedSprite_; }
    bool isContinuous() const { return continuousScrolling_; }
    int direction() const { return direction_; }
    float speed() const { return speed_; }
    int maxXIndex() const { return maxXIndex_; }
    int minXIndex() const { return minXIndex_; }
    int maxYIndex() const { return maxYIndex_; }
    int minYIndex() const { return minYIndex_; }

private:
    using gx::GxNode::addChild;
    using gx::GxNode::removeChild;

    void wrap(LVSprite* sprite) const;
    // The screen column or row of a sprite's coordinate (coordinate / screenExtent, toward zero), the
    // coordinate first held within Box2D's reach, in one log line naming the owner and the key.
    static int screenIndex(float coordinate, float screenExtent, const std::string& owner, const char* key);

    bool continuousScrolling_ = false;
    int direction_ = 0;
    float speed_ = 1.0f;
    std::string uniqueName_;
    gx::GxArray points_;
    LVSprite* followedSprite_ = nullptr;  // not retained
    gx::GxPoint followedLastPosition_;
    bool followX_ = false;
    bool followY_ = false;
    gx::GxPoint lastPosition_;
    gx::GxSize screenSize_;
    int maxXIndex_ = 1;
    int minXIndex_ = 0;
    int maxYIndex_ = 0;
    int minYIndex_ = 0;
    LevelLoader* loader_ = nullptr;  // not retained
};
