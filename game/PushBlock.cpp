/*
 * Adds two thin sensor fixtures to a pushable block after the base init, one on its left edge and
 * one on its right. The listener base's hooks then set the hero's run animation to the info's name
 * while a side sensor is touched, and clear it when that contact ends. pushing_ pairs begin with
 * end, so a second side touch does not restart the animation and an end without a begin does
 * nothing.
 */
#include "game/PushBlock.h"

#include "game/BodyBox.h"
#include "game/ContactListeners.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace oruk::sprites {

void push::postInit() {
    GameSpriteBase::postInit();
    pushing_ = false;
    b2Body* body = getBody();
    if (body == nullptr) {
        return;
    }
    // The body's bounds in world coordinates, shifted by the body position so the two x edges are
    // measured from the body's origin, where fixture shapes are placed.
    b2AABB box = emptyBox();
    bodyBox(box, body);
    if (isEmptyBox(box)) {
        return;
    }
    box.lowerBound -= body->GetPosition();
    box.upperBound -= body->GetPosition();
    const float height = box.upperBound.y - box.lowerBound.y;
    const auto addSensor = [body, height](float x) {
        b2PolygonShape shape;
        // For a block 2 tall: each sensor is 0.4 wide and 3.6 tall (half height 1.8), centred 0.9
        // above the body origin.
        shape.SetAsBox(kSensorHalfWidth, kSensorHalfHeightRatio * height, b2Vec2(x, kSensorCentreRatio * height), 0.0f);
        b2FixtureDef definition;
        definition.shape = &shape;
        definition.isSensor = true;
        return body->CreateFixture(&definition);
    };
    leftSensor_ = addSensor(box.lowerBound.x);
    rightSensor_ = addSensor(box.upperBound.x);
}

bool push::touchesSide(b2Contact* contact, character* hero) const {
    // The fixture on the block's side of the pair is whichever one does not belong to the hero's
    // body.
    b2Fixture* touched = commons::contact::bodyA(contact) == hero->getBody() ? commons::contact::fixtureB(contact)
                                                                             : commons::contact::fixtureA(contact);
    return touched != nullptr && (touched == leftSensor_ || touched == rightSensor_);
}

void push::onCharacterBegin(b2Contact* contact, character* hero) {
    if (pushing_ || !touchesSide(contact, hero)) {
        return;
    }
    hero->setRunAnimation(info() != nullptr ? info()->name : "");
    pushing_ = true;
}

void push::onCharacterEnd(b2Contact* contact, character* hero) {
    if (!pushing_ || !touchesSide(contact, hero)) {
        return;
    }
    hero->setRunAnimation("");
    pushing_ = false;
}

void push::EndContact(b2Contact* contact) {
    dispatch(contact, [this, contact](character* hero) { onCharacterEnd(contact, hero); });
}

}  // namespace oruk::sprites
