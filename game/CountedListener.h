#pragma once

#include "game/SpriteListener.h"

#include <box2d/b2_contact.h>

#include <set>

namespace oruk::commons::sprite {

// A level object that acts once per visit of the hero: it enters when its first touching contact
// with the hero begins and leaves when the last one ends. Contacts are kept by identity, so one that
// Box2D destroys while it still touches (a fixture or body of the pair removed, which ends it while it
// is still marked touching) also ends the visit.
template <int N, typename Info, typename Hero>
class counted : public listener<N, Info, Hero> {
public:
    void onCharacterBegin(b2Contact* contact, Hero* hero) override {
        if (!contacts_.insert(contact).second || contacts_.size() != 1) {
            return;
        }
        onCharacterEnter(contact, hero);
    }

    void EndContact(b2Contact* contact) override {
        if (contacts_.erase(contact) == 0 || !contacts_.empty()) {
            return;
        }
        onCharacterLeave(contact);
    }

    int contactCount() const { return static_cast<int>(contacts_.size()); }

protected:
    // The first contact of a visit.
    virtual void onCharacterEnter(b2Contact*, Hero*) {}
    // The end of the visit's last contact; the hero may already be gone.
    virtual void onCharacterLeave(b2Contact*) {}

private:
    std::set<b2Contact*> contacts_;
};

}  // namespace oruk::commons::sprite
