#include "game/Enemy.h"

#include "game/ContactListeners.h"

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace oruk::sprites {

void enemy::update(float delta) {
    GameSpriteBase::update(delta);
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
    if (info() == nullptr || std::isnan(info()->particuleZOrder)) {
        return 0;
    }
    // Held to the int range first: a float beyond it has no int value.
    const float lowest = static_cast<float>(std::numeric_limits<int>::min());
    const float highest = std::nextafter(static_cast<float>(std::numeric_limits<int>::max()), 0.0f);
    return static_cast<int>(std::clamp(info()->particuleZOrder, lowest, highest));
}

void enemy::onCharacterBegin(b2Contact* contact, character* hero) {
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
    b2Fixture* own = commons::contact::bodyA(contact) == hero->getBody() ? commons::contact::fixtureB(contact)
                                                                         : commons::contact::fixtureA(contact);
    own->SetSensor(true);
}

}  // namespace oruk::sprites
