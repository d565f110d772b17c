/*
 * Sets the enemy's loop sound from its info, reports its particle settings from the same info, and
 * on the first hero contact plays its event, damages the hero and, unless the body is dynamic,
 * turns its touched fixture into a sensor.
 */
#include "game/Enemy.h"

#include "game/ContactListeners.h"
#include "levels/LVDocumentValues.h"

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_fixture.h>

namespace oruk::sprites {

void enemy::update(float delta) {
    GameSpriteBase::update(delta);
    // Tried on each update until a nonempty path is kept, so info arriving late still sets the
    // loop.
    if (loopSound().empty() && info() != nullptr) {
        setLoopSound(info()->sound);
    }
}

std::string enemy::particleName() {
    return info() != nullptr ? info()->particuleName : "";
}

std::string enemy::particlePositionType() {
    return info() != nullptr ? info()->particuleType : "";
}

int enemy::particleZOrder() {
    return info() != nullptr ? lvvalues::heldToInt(info()->particuleZOrder) : 0;
}

void enemy::onCharacterBegin(b2Contact* contact, character* hero) {
    // The count rises on every begin and is never lowered, so only the first contact ever acts; a
    // first contact with a dead hero or without info uses it up too.
    if (contactCount_++ != 0 || hero->life() <= b2_epsilon || info() == nullptr) {
        return;
    }
    if (noxvale::NXAudioNode* audio = getAudioNode()) {
        audio->startEvent(info()->file);
    }
    hero->damage(info()->hitDamage);
    if (getBody()->GetType() == b2_dynamicBody) {
        return;
    }
    // Takes whichever fixture of the pair is not on the hero's body.
    b2Fixture* own = commons::contact::bodyA(contact) == hero->getBody() ? commons::contact::fixtureB(contact)
                                                                         : commons::contact::fixtureA(contact);
    own->SetSensor(true);
}

}  // namespace oruk::sprites
