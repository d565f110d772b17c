#pragma once

#include "engine/core/GxObject.h"

#include <box2d/b2_math.h>

#include <string>
#include <vector>

class b2Body;
class b2Fixture;
class LVSprite;
namespace gx {
class GxArray;
class GxDictionary;
}  // namespace gx

// One fixture description of a level sprite's body: it creates one Box2D fixture (a circle or a box) or
// one per convex polygon, each carrying this object as user data so that contact code can read the
// fixture's name and tag.
class LVFixture : public gx::GxObject {
public:
    // Box2D takes convex polygons of 3 to 8 vertices.
    static constexpr int kMinimumPolygonVertices = 3;
    static constexpr int kMaximumPolygonVertices = 8;
    // Smallest half side of a box, in metres, so that a box never degenerates to a line or a point.
    static constexpr float kMinimumBoxHalfExtent = 0.005f;

    static LVFixture* fixtureWithDictionary(gx::GxDictionary* description, b2Body* body, LVSprite* sprite);

    virtual bool initWithDictionary(gx::GxDictionary* description, b2Body* body, LVSprite* sprite);

    // The polygon of point texts in metres as it goes to Box2D: scaled and mirrored with the sprite,
    // doubled for a high-resolution image, and stored back to front when mirrored in one axis only.
    static std::vector<b2Vec2> polygonVertices(gx::GxArray* points, LVSprite* sprite);

    const std::string& getName() const { return name_; }
    int getTag() const { return tag_; }
    // The last Box2D fixture created; owned by the body.
    b2Fixture* getFixture() const { return fixture_; }

private:
    std::string name_;
    int tag_ = 0;
    b2Fixture* fixture_ = nullptr;
};
