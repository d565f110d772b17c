#include "levels/LVFixture.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxString.h"
#include "levels/LVDocumentValues.h"
#include "levels/LVPolygon.h"
#include "levels/LVSettings.h"
#include "levels/LVSprite.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace {

b2Vec2 polygonVertex(const gx::GxPoint& point, LVSprite* sprite, float pointsPerMeter, bool highResolution) {
    const float scaleX = sprite->isFlipX() ? -sprite->getScaleX() : sprite->getScaleX();
    const float scaleY = sprite->isFlipY() ? -sprite->getScaleY() : sprite->getScaleY();
    b2Vec2 vertex(point.x * scaleX, point.y * scaleY);
    if (highResolution) {
        vertex *= 2.0f;
    }
    return (1.0f / pointsPerMeter) * vertex;
}

}  // namespace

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
        vertices[reversed ? count - 1 - index : index] =
            polygonVertex(point, sprite, settings->pointsPerMeter, highResolution);
    }
    return vertices;
}

bool LVFixture::initWithDictionary(gx::GxDictionary* description, b2Body* body, LVSprite* sprite) {
    name_ = lvvalues::text(description, "Name");
    tag_ = lvvalues::integer(description, "Tag");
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
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);

    const float pointsPerMeter = LVSettings::sharedInstance()->pointsPerMeter;
    gx::GxArray* polygons = lvvalues::array(description, "Fixture");
    auto* firstPolygon = polygons != nullptr && polygons->count() > 0
                             ? dynamic_cast<gx::GxArray*>(polygons->objectAtIndex(0))
                             : nullptr;
    if (firstPolygon != nullptr && firstPolygon->count() > 0) {
        for (gx::GxObject* element : *polygons) {
            auto* points = dynamic_cast<gx::GxArray*>(element);
            const int count = points != nullptr ? static_cast<int>(points->count()) : 0;
            if (count < kMinimumPolygonVertices || count > kMaximumPolygonVertices) {
                gx::GxLog("ERROR: Fixture %s skips a polygon of %d points; a polygon needs 3 to 8.", name_.c_str(),
                          count);
                continue;
            }
            const std::vector<b2Vec2> vertices = polygonVertices(points, sprite);
            if (!lvpolygon::isBuildable(vertices)) {
                gx::GxLog("ERROR: Fixture %s skips a polygon without area.", name_.c_str());
                continue;
            }
            b2PolygonShape shape;
            shape.Set(vertices.data(), count);
            definition.shape = &shape;
            fixture_ = body->CreateFixture(&definition);
        }
        return true;
    }

    const gx::GxPoint offset = lvvalues::point(description, "LVShapePositionOffset");
    const float scaleX = sprite->getScaleX();
    const float scaleY = sprite->getScaleY();
    b2Vec2 centre(offset.x * scaleX, -offset.y * scaleY);
    if (sprite->isFlipX()) {
        centre.x = -centre.x;
    }
    if (sprite->isFlipY()) {
        centre.y = -centre.y;
    }
    centre *= 1.0f / pointsPerMeter;
    const float width = lvvalues::number(description, "LVWidth");

    if (lvvalues::truth(description, "IsCircle")) {
        // A circle stays round: the sprite takes its x scale on both axes.
        sprite->setScaleY(scaleX);
        float radius = width * std::fabs(scaleX) / pointsPerMeter;
        if (!LVSettings::sharedInstance()->isHDImage(sprite->imageFile())) {
            radius *= 0.5f;
        }
        b2CircleShape shape;
        shape.m_radius = std::fabs(radius);
        shape.m_p = centre;
        definition.shape = &shape;
        fixture_ = body->CreateFixture(&definition);
        return true;
    }

    // A mirrored scale or a missing size would give a box turned inside out or without area.
    const float halfWidth =
        std::fmax(std::fabs(width * scaleX * 0.5f / pointsPerMeter), kMinimumBoxHalfExtent);
    const float halfHeight = std::fmax(
        std::fabs(lvvalues::number(description, "LVHeight") * scaleY * 0.5f / pointsPerMeter), kMinimumBoxHalfExtent);
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight, centre, 0.0f);
    definition.shape = &shape;
    fixture_ = body->CreateFixture(&definition);
    return true;
}
