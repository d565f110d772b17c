/*
 * Turns one fixture description of a level sprite into Box2D fixtures on the sprite's body.
 * Material and collision filter values are read first and shared by every shape. The description
 * then yields one shape per listed polygon, or one circle, or one box, each scaled and mirrored
 * with the sprite and converted from points to metres through the shared settings. Shapes that are
 * malformed, beyond reach or would leave a dynamic body without inertia are logged and skipped, so
 * a fixture may end up with no Box2D fixture at all.
 */
#include "levels/LVFixture.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxString.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVPhysicsLimits.h"
#include "levels/LVPolygon.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"
#include "platform/linux/Excerpt.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace {

// A flip is applied as a negative scale on that axis, and a high-resolution image doubles the
// point before it is divided by points per meter. For example, (10, 4) with scale 1, no flip, no
// high resolution and 32 points per meter gives (0.3125, 0.125).
b2Vec2 polygonVertex(const gx::GxPoint& point, LVSprite* sprite, float pointsPerMeter, bool highResolution) {
    const float scaleX = sprite->isFlipX() ? -sprite->getScaleX() : sprite->getScaleX();
    const float scaleY = sprite->isFlipY() ? -sprite->getScaleY() : sprite->getScaleY();
    b2Vec2 vertex(point.x * scaleX, point.y * scaleY);
    if (highResolution) {
        vertex *= 2.0f;
    }
    return (1.0f / pointsPerMeter) * vertex;
}

// One Box2D fixture of the shape; none when the body is dynamic and would lose its inertia with it.
b2Fixture* createUnlessInertiaIsLost(b2Body* body, b2FixtureDef* definition, const b2Shape& shape,
                                     const std::string& name) {
    if (body->GetType() == b2_dynamicBody && !lvlimits::keepsItsInertia(shape)) {
        gx::GxLog("ERROR: Fixture %s skips a shape too small for its distance from its body.",
                  gx::platform::excerpt(name).c_str());
        return nullptr;
    }
    // The definition is reused for every shape, so only its shape pointer changes per call; Box2D
    // copies the shape into the fixture it creates.
    definition->shape = &shape;
    return body->CreateFixture(definition);
}

}  // namespace

// Returns an autoreleased fixture even when no Box2D fixture was made, because initWithDictionary
// always returns true.
LVFixture* LVFixture::fixtureWithDictionary(gx::GxDictionary* description, b2Body* body, LVSprite* sprite) {
    auto* fixture = new LVFixture();
    fixture->initWithDictionary(description, body, sprite);
    fixture->autorelease();
    return fixture;
}

std::vector<b2Vec2> LVFixture::polygonVertices(gx::GxArray* points, LVSprite* sprite) {
    LVSettings* settings = LVSettings::sharedInstance();
    const bool highResolution = settings->isHDImage(sprite->imageFile());
    const size_t count = points->count();
    // Mirroring in one axis turns the winding round; storing back to front keeps it counter-clockwise.
    const bool reversed = sprite->isFlipX() != sprite->isFlipY();
    std::vector<b2Vec2> vertices(count);
    for (size_t index = 0; index < count; ++index) {
        auto* text = dynamic_cast<gx::GxString*>(points->objectAtIndex(static_cast<uint32_t>(index)));
        const gx::GxPoint point = text != nullptr ? gx::GxPointFromString(text->getString().c_str()) : gx::GxPoint();
        // With three points and one flip, index 0 lands in slot 2, so the order reverses.
        vertices[reversed ? count - 1 - index : index] =
            polygonVertex(point, sprite, settings->pointsPerMeter, highResolution);
    }
    return vertices;
}

bool LVFixture::initWithDictionary(gx::GxDictionary* description, b2Body* body, LVSprite* sprite) {
    name_ = lvvalues::text(description, "Name");
    tag_ = lvvalues::integer(description, "Tag");
    // Without a body or a sprite, only the name and tag are kept and no Box2D fixture is made.
    if (body == nullptr || sprite == nullptr) {
        return true;
    }

    b2FixtureDef definition;
    definition.density = lvvalues::number(description, "Density");
    definition.friction = lvvalues::number(description, "Friction");
    definition.restitution = lvvalues::number(description, "Restitution");
    definition.isSensor = lvvalues::truth(description, "IsSensor");
    definition.filter.categoryBits = static_cast<uint16>(lvvalues::integer(description, "Category"));
    definition.filter.maskBits = static_cast<uint16>(lvvalues::integer(description, "Mask"));
    definition.filter.groupIndex = static_cast<int16>(lvvalues::integer(description, "Group"));
    // Contact callbacks get back to this object through the fixture's user data pointer.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    const std::string owner = "Fixture " + name_;
    lvlimits::holdMaterial(&definition, owner);

    const float pointsPerMeter = LVSettings::sharedInstance()->pointsPerMeter;
    gx::GxArray* polygons = lvvalues::array(description, "Fixture");
    // Polygons are used only when the first entry is itself a non-empty array; otherwise the
    // description falls through to a circle or a box.
    auto* firstPolygon = polygons != nullptr && polygons->count() > 0
                             ? dynamic_cast<gx::GxArray*>(polygons->objectAtIndex(0))
                             : nullptr;
    if (firstPolygon != nullptr && firstPolygon->count() > 0) {
        for (gx::GxObject* element : *polygons) {
            auto* points = dynamic_cast<gx::GxArray*>(element);
            const int count = points != nullptr ? static_cast<int>(points->count()) : 0;
            if (count < kMinimumPolygonVertices || count > kMaximumPolygonVertices) {
                gx::GxLog("ERROR: Fixture %s skips a polygon of %d points; a polygon needs 3 to 8.",
                          gx::platform::excerpt(name_).c_str(), count);
                continue;
            }
            const std::vector<b2Vec2> vertices = polygonVertices(points, sprite);
            if (!lvpolygon::isBuildable(vertices)) {
                gx::GxLog("ERROR: Fixture %s skips a polygon without area or beyond Box2D's reach.",
                          gx::platform::excerpt(name_).c_str());
                continue;
            }
            b2PolygonShape shape;
            // count equals vertices.size(), which is 3 to 8 after the check above.
            shape.Set(vertices.data(), count);
            if (b2Fixture* made = createUnlessInertiaIsLost(body, &definition, shape, name_)) {
                // Each success overwrites fixture_, so it ends as the last polygon's fixture.
                fixture_ = made;
            }
        }
        return true;
    }

    const gx::GxPoint offset = lvvalues::point(description, "LVShapePositionOffset");
    const float scaleX = sprite->getScaleX();
    const float scaleY = sprite->getScaleY();
    // The offset's y is negated and each flip mirrors its axis before the conversion to metres.
    b2Vec2 centre(offset.x * scaleX, -offset.y * scaleY);
    if (sprite->isFlipX()) {
        centre.x = -centre.x;
    }
    if (sprite->isFlipY()) {
        centre.y = -centre.y;
    }
    centre *= 1.0f / pointsPerMeter;
    const float width = lvvalues::number(description, "LVWidth");
    const bool circle = lvvalues::truth(description, "IsCircle");
    if (circle) {
        // A circle stays round: the sprite takes its x scale on both axes.
        sprite->setScaleY(scaleX);
    }
    // The circle's change of y scale above stays even when the shape is skipped here.
    if (!lvlimits::isWithinReach(centre)) {
        gx::GxLog("ERROR: Fixture %s skips a shape centred beyond Box2D's reach.",
                  gx::platform::excerpt(name_).c_str());
        return true;
    }

    if (circle) {
        // The width is scaled by |scaleX| and halved into a radius unless the image is high
        // resolution, where the full value serves. For example, width 64, scale 1, 32 points per
        // meter and no high resolution give 1 metre.
        float radius = width * std::fabs(scaleX) / pointsPerMeter;
        if (!LVSettings::sharedInstance()->isHDImage(sprite->imageFile())) {
            radius *= 0.5f;
        }
        b2CircleShape shape;
        shape.m_radius = lvlimits::held(std::fabs(radius), 0.0f, lvlimits::kFarthestMetres, 0.0f, owner, "radius (m)");
        shape.m_p = centre;
        if (b2Fixture* made = createUnlessInertiaIsLost(body, &definition, shape, name_)) {
            fixture_ = made;
        }
        return true;
    }

    // A mirrored scale or a missing size would give a box turned inside out or without area.
    auto halfSide = [&](float side, float scale, const char* key) {
        // For example, a side of 0 or a scale of 0 gives 0, which is raised to 0.005 m; side 64,
        // scale -1 and 32 points per meter give 1 m.
        const float half = std::fmax(std::fabs(side * scale * 0.5f / pointsPerMeter), kMinimumBoxHalfExtent);
        return lvlimits::held(half, kMinimumBoxHalfExtent, lvlimits::kFarthestMetres, kMinimumBoxHalfExtent, owner, key);
    };
    const float halfWidth = halfSide(width, scaleX, "half width (m)");
    const float halfHeight = halfSide(lvvalues::number(description, "LVHeight"), scaleY, "half height (m)");
    b2PolygonShape shape;
    // The box is unrotated and centred at the offset, in body coordinates.
    shape.SetAsBox(halfWidth, halfHeight, centre, 0.0f);
    if (b2Fixture* made = createUnlessInertiaIsLost(body, &definition, shape, name_)) {
        fixture_ = made;
    }
    return true;
}
