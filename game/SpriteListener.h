#pragma once

#include "game/ContactListeners.h"
#include "game/GameSprite.h"
#include "game/LevelBodies.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <functional>

namespace oruk::commons::sprite {

// A level object that reacts to the hero: registered with the contact registry for its lifetime, it
// turns the world's contacts between its own body and a solid fixture of the hero into three hooks.
template <int N, typename Info, typename Hero>
class listener : public GameSprite<N, Info> {
public:
    listener() { contact::listeners::sharedListeners().insert(this); }
    ~listener() override { contact::listeners::sharedListeners().erase(this); }

    virtual void onCharacterBegin(b2Contact*, Hero*) {}
    virtual void onCharacterEnd(b2Contact*, Hero*) {}
    virtual void onCharacterPreSolve(b2Contact*, Hero*, const b2Manifold*) {}

    void BeginContact(b2Contact* contact) override {
        dispatch(contact, [this, contact](Hero* hero) {
            if (contact->IsTouching()) {
                onCharacterBegin(contact, hero);
            }
        });
    }

    // Box2D also ends contacts it destroys while they still touch; those reach no end hook, so a
    // counting object keeps its count.
    void EndContact(b2Contact* contact) override {
        dispatch(contact, [this, contact](Hero* hero) {
            if (!contact->IsTouching()) {
                onCharacterEnd(contact, hero);
            }
        });
    }

    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override {
        dispatch(contact, [this, contact, oldManifold](Hero* hero) { onCharacterPreSolve(contact, hero, oldManifold); });
    }

protected:
    // Calls the hook once when the contact joins this object's body to a solid fixture of the hero.
    void dispatch(b2Contact* contact, const std::function<void(Hero*)>& hook) {
        b2Body* own = this->getBody();
        if (own == nullptr) {
            return;
        }
        b2Fixture* other = nullptr;
        if (contact::bodyA(contact) == own) {
            other = contact::fixtureB(contact);
        } else if (contact::bodyB(contact) == own) {
            other = contact::fixtureA(contact);
        } else {
            return;
        }
        if (other == nullptr || other->IsSensor()) {
            return;
        }
        auto* hero = dynamic_cast<Hero*>(levelSpriteOfBody(other->GetBody()));
        if (hero == nullptr) {
            return;
        }
        hook(hero);
    }
};

}  // namespace oruk::commons::sprite
