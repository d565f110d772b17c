#pragma once

#include "game/GameSpriteBase.h"
#include "game/PlayContext.h"

#include <map>
#include <memory>
#include <string>

namespace oruk {

namespace sprites {
class character;
}

// What the hero's animation functions reach the hero through.
struct character_animator {
    sprites::character* hero;
};

// One entry of the hero's animation tables: the sheet document and the animation's name in it.
struct character_animation {
    std::string document;
    std::string name;
};

// The table of a mode (0 normal, 1 jetpack), by index: 0 jump, 1 fall, 2 double jump, 3 run, 4 wait,
// 5 death, 6 push, 7 victory, 8 respawn.
const std::map<int, character_animation>& characterAnimations(int mode);

void playCharacterAnimation(character_animator* animator, int mode, int index);
// An empty document plays from the mode's run entry: its document, and its name unless one is given.
void playCharacterAnimationNamed(character_animator* animator, int mode, const std::string& name,
                                 const std::string& document);
void playCharacterAnimationWithCallback(character_animator* animator, int mode, int index,
                                        GameSpriteBase::AnimationCallback callback);

}  // namespace oruk

namespace oruk::character {

// The hero's look and sound: one of five states chosen every physics frame from the ground contact,
// the walking input and the jump flags, with the appearance, death and victory sequences.
class state : public checkpoint_notification::observer {
public:
    enum : int { initial = 0, jump = 1, run = 2, wait = 3, fall = 4 };
    // Animation indices of the tables.
    enum : int {
        jumpAnimation = 0,
        fallAnimation = 1,
        doubleJumpAnimation = 2,
        runAnimation = 3,
        waitAnimation = 4,
        deathAnimation = 5,
        pushAnimation = 6,
        victoryAnimation = 7,
        respawnAnimation = 8,
    };
    // The hero's loops on the audio node.
    enum : int {
        noLoop = 0,
        runLoop = 1,
        jumpLoop = 2,
        doubleJumpLoop = 3,
        jetpackLoop = 5,
        appearanceLoop = 6,
    };

    explicit state(sprites::character* hero);
    ~state() override;
    state(const state&) = delete;
    state& operator=(const state&) = delete;

    // The last checkpoint ends the level at the next update.
    void notify(unsigned int id, bool isLast, bool newlySaved) override;

    // doubleJump: outside jetpack mode a double jump fires in this step; in jetpack mode the hero is
    // airborne and not thrusting. takeOff: a jump was pressed on the ground and the hero is still on it.
    void update(bool onGround, bool walking, bool doubleJump, const std::string& runAnimationName, bool takeOff);

    int current() const { return state_; }
    bool isDone() const { return done_; }
    bool isLevelEnd() const { return levelEnd_; }

private:
    void play(int mode, int index);
    void playRun(int mode);
    void loop(int index);
    // The death or the victory: no more input, no clock, the sequence's animation with its end.
    void endPlay(int mode, int animation, GameSpriteBase::AnimationCallback ended);
    // On the ground: waits, or runs with its loop.
    void standOrRun(int mode, bool walking);
    // The first time on the ground: the appearance, which shows the hero and at its end lets it act.
    void appear(int mode);
    void updateJump(int mode, bool jetpackChanged, bool onGround, bool walking, bool doubleJump, bool takeOff);
    void updateRun(int mode, bool jetpackChanged, bool onGround, bool walking, bool doubleJump, bool takeOff,
                   bool nameChanged);
    void updateWait(int mode, bool jetpackChanged, bool onGround, bool walking, bool doubleJump, bool takeOff);
    void updateFall(int mode, bool jetpackChanged, bool onGround, bool walking, bool doubleJump, bool takeOff);

    sprites::character* hero_;
    std::unique_ptr<character_animator> animator_;
    int state_ = initial;
    bool done_ = false;
    bool levelEnd_ = false;
    std::string runAnimation_;
    bool jetpack_ = false;
};

}  // namespace oruk::character
