#pragma once

#include "game/CharacterState.h"
#include "game/PadNotification.h"

#include <box2d/b2_math.h>

#include <map>
#include <optional>
#include <string>

namespace oruk::sprites {
class character;
}

namespace oruk::character {

// A pad observer of the hero: registered for the hero's lifetime, it records input that the hero's
// physics step turns into impulses.
class observer : public commons::notification::pad::observer {
public:
    explicit observer(sprites::character* hero);
    ~observer() override;
    observer(const observer&) = delete;
    observer& operator=(const observer&) = delete;

    // The hero may act and the level runs.
    bool mayAct() const;

    // Walking for the walk observer, jump held for the jump observer.
    bool active = false;

protected:
    sprites::character* hero;
};

namespace observers {

// Left and right: facing, grip and the walking impulse along the ground. Owns the state machine.
class walk : public observer {
public:
    explicit walk(sprites::character* hero);

    // Records the direction held or let go; the hero follows at once when it may act, else as soon as
    // it may.
    void handle(commons::notification::pad::button pressedButton, bool pressed) override;
    // A hero built anew while a direction was held (after a death, a restart, the loading screen)
    // heard no press: it takes the directions held now as pressed.
    void takeHeldDirections();
    // The walking impulse of this physics frame; the held directions taken first, then the state
    // machine.
    b2Vec2 step(bool doubleJump, const std::string& runAnimation, bool takeOff, b2Vec2 normal, float dt);

    character::state& stateMachine() { return state_; }
    bool isPressed(bool flipped) const { return pressed_.at(flipped); }

    // 0 before the first input, then 1 when the gravity scale was negative at the last input, else 2.
    int gravityMark = 0;

private:
    // Facing, walking and grip as the held directions ask.
    void followHeldDirections();

    character::state state_;
    // By the sprite's flip when facing the direction: under normal gravity right is false, left true.
    std::map<bool, bool> pressed_{{false, false}, {true, false}};
    // The facing that the last change of the held directions asks for, until the hero takes it.
    std::optional<bool> facing_;
};

// The jump button: jump, double jump and jetpack thrust.
class jump : public observer {
public:
    explicit jump(sprites::character* hero);

    void handle(commons::notification::pad::button pressedButton, bool pressed) override;
    // The jump impulse of this physics frame, with the double-jump and take-off flags.
    b2Vec2 step(bool& doubleJump, bool& takeOffFlag, b2Vec2 normal, float dt);

    bool onGround = false;
    // A double jump is requested.
    bool armed = false;
    // The hero has touched ground since the last double jump.
    bool landed = false;
    // A jump was pressed on the ground and the hero has not left it yet.
    bool takeOff = false;

private:
    // The press that set `active` has not reached a physics step yet.
    bool pressWaiting_ = false;
    // The button was let go before the step took that press: the step takes it once, then lets go.
    bool releaseWaiting_ = false;
};

}  // namespace observers

}  // namespace oruk::character
