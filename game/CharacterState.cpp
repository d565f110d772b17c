/*
 * Builds the hero's two animation tables, plays their entries through the hero sprite, and runs
 * the state machine that picks the hero's animation and audio loop on each physics frame. update
 * creates the animator on its first call, reads jetpack mode from the hero's state info, and hands
 * over to one handler per state; each handler plays an animation, sets a loop and may move state_.
 * The state stays registered as a checkpoint observer for its lifetime, so the last checkpoint
 * sets levelEnd_ and the next update starts the victory, while a life under kEpsilon starts the
 * death. Both go through endPlay, which runs only once because done_ stays set.
 */
#include "game/CharacterState.h"

#include "game/Application.h"
#include "game/Character.h"
#include "game/CharacterNotifications.h"
#include "game/NXAudioNode.h"

#include <box2d/b2_body.h>

#include <initializer_list>

namespace oruk {

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr const char* kCharacterSheet = "Character.sheet";

// Numbers the names from 0 in the order given, all on the character sheet. The jetpack list names
// fallJetpack twice, so its indices 1 and 2 share one animation and both tables stay aligned with
// the state's animation enum.
std::map<int, character_animation> animationTable(std::initializer_list<const char*> names) {
    std::map<int, character_animation> table;
    int index = 0;
    for (const char* name : names) {
        table[index++] = {kCharacterSheet, name};
    }
    return table;
}

// End callback of the death animation: stops the level, when there is a play context, before
// posting the death notification.
void deathEnded(gx::GxObject*) {
    if (context* play = application::sharedContext()) {
        play->levelRunning = false;
    }
    postCharacterDieNotification();
}

void victoryEnded(gx::GxObject*) {
    postCharacterWinNotification();
}

// End callback of the appearance: the object is cast back to the hero, and anything that is not a
// hero is ignored.
void appearanceEnded(gx::GxObject* sprite) {
    if (auto* hero = dynamic_cast<sprites::character*>(sprite)) {
        hero->setMayAct(true);
    }
}

}  // namespace

// Both tables are built once, on the first call; any mode other than 1 gets the normal table.
const std::map<int, character_animation>& characterAnimations(int mode) {
    static const std::map<int, character_animation> normal = animationTable(
        {"jump", "fall", "jumpdouble", "run", "wait", "death02", "runpush", "victory", "respawn"});
    static const std::map<int, character_animation> jetpack = animationTable(
        {"JumpJetpack", "fallJetpack", "fallJetpack", "runJetpack", "waitjetpack", "death02", "runpush", "victory",
         "respawn"});
    return mode == 1 ? jetpack : normal;
}

void playCharacterAnimation(character_animator* animator, int mode, int index) {
    // at throws std::out_of_range for an index outside 0 to 8.
    const character_animation& entry = characterAnimations(mode).at(index);
    playCharacterAnimationNamed(animator, mode, entry.name, entry.document);
}

void playCharacterAnimationNamed(character_animator* animator, int mode, const std::string& name,
                                 const std::string& document) {
    if (!document.empty()) {
        animator->hero->updateAnimation(name.c_str(), document.c_str());
        return;
    }
    // The run: a name handed over by a push zone plays from the hero's sheet, else the mode's own run.
    const character_animation& run = characterAnimations(mode).at(character::state::runAnimation);
    // For example, mode 1 with an empty name plays runJetpack from Character.sheet, and a push
    // zone's name plays from that same sheet.
    const std::string& played = name.empty() ? run.name : name;
    animator->hero->updateAnimation(played.c_str(), run.document.c_str());
}

void playCharacterAnimationWithCallback(character_animator* animator, int mode, int index,
                                        GameSpriteBase::AnimationCallback callback) {
    const character_animation& entry = characterAnimations(mode).at(index);
    animator->hero->updateAnimationWithCallback(callback, entry.name.c_str(), entry.document.c_str());
}

}  // namespace oruk

namespace oruk::character {

// Without a shared context the state never hears a checkpoint, so only a death can end its play.
state::state(sprites::character* hero) : hero_(hero) {
    if (context* play = application::sharedContext()) {
        play->checkpointObservers.push_back(this);
    }
}

state::~state() {
    if (context* play = application::sharedContext()) {
        // Removes this state from the context's list so no checkpoint notifies it after
        // destruction.
        checkpoint_notification::removeAll(play->checkpointObservers, this);
    }
}

void state::notify(unsigned int, bool isLast, bool) {
    // Only the latest checkpoint counts: a non-last one touched before the next update clears the
    // flag again.
    levelEnd_ = isLast;
}

void state::play(int mode, int index) {
    playCharacterAnimation(animator_.get(), mode, index);
}

void state::playRun(int mode) {
    playCharacterAnimationNamed(animator_.get(), mode, runAnimation_, "");
}

void state::loop(int index) {
    if (noxvale::NXAudioNode* audio = hero_->getAudioNode()) {
        audio->setCharacterLoop(index);
    }
}

void state::endPlay(int mode, int animation, GameSpriteBase::AnimationCallback ended) {
    // Set first so that update never starts a second ending; the loop and clock stop and the hero
    // stops taking input before the animation, whose callback runs at its end.
    done_ = true;
    loop(noLoop);
    if (context* playContext = application::sharedContext()) {
        playContext->stopClock();
    }
    hero_->setMayAct(false);
    playCharacterAnimationWithCallback(animator_.get(), mode, animation, ended);
}

void state::standOrRun(int mode, bool walking) {
    if (!walking) {
        play(mode, waitAnimation);
        state_ = wait;
    } else {
        playRun(mode);
        loop(runLoop);
        state_ = run;
    }
}

void state::update(bool onGround, bool walking, bool doubleJump, const std::string& runAnimationName, bool takeOff) {
    bool nameChanged = false;
    // A new run name is remembered here and flagged, so a hero already running restarts its run
    // with it.
    if (runAnimationName != runAnimation_) {
        runAnimation_ = runAnimationName;
        nameChanged = true;
    }
    // Created on the first update, which also resets the machine to initial so that frame chooses
    // from the ground contact.
    if (!animator_) {
        animator_ = std::make_unique<character_animator>(character_animator{hero_});
        state_ = initial;
    }
    const int mode = hero_->stateInfo()->jetPacked ? 1 : 0;
    // True only on the frame the jetpack is gained or lost; each handler then replays its current
    // animation from the other table.
    const bool jetpackChanged = (mode == 1) != jetpack_;
    jetpack_ = mode == 1;
    // Victory and death are exclusive: whichever starts first ends the hero's play.
    if (levelEnd_ || hero_->life() < kEpsilon) {
        // Returns on every later frame too, so no state handler runs once the ending has begun.
        if (!done_) {
            endPlay(mode, levelEnd_ ? victoryAnimation : deathAnimation, levelEnd_ ? &victoryEnded : &deathEnded);
        }
        return;
    }

    switch (state_) {
    case initial:
        // In the air the hero starts by falling; updateFall later lands it and starts the
        // appearance if it may not act yet.
        if (!onGround) {
            play(mode, fallAnimation);
            state_ = fall;
        } else if (!hero_->mayAct()) {
            // Placed on the ground, the hero has landed already: it appears where it stands.
            state_ = fall;
            appear(mode);
        } else {
            standOrRun(mode, walking);
        }
        break;
    case jump:
        updateJump(mode, jetpackChanged, onGround, walking, doubleJump, takeOff);
        break;
    case run:
        updateRun(mode, jetpackChanged, onGround, walking, doubleJump, takeOff, nameChanged);
        break;
    case wait:
        updateWait(mode, jetpackChanged, onGround, walking, doubleJump, takeOff);
        break;
    case fall:
        updateFall(mode, jetpackChanged, onGround, walking, doubleJump, takeOff);
        break;
    default:
        break;
    }
}

void state::updateJump(int mode, bool jetpackChanged, bool onGround, bool walking, bool doubleJump, bool takeOff) {
    const int jumpIndex = doubleJump ? doubleJumpAnimation : jumpAnimation;
    if (jetpackChanged) {
        play(mode, jumpIndex);
        if (mode == 0) {
            loop(noLoop);
        }
    }
    // In the air or taking off, only doubleJump changes anything: normal mode replays the
    // double-jump animation with its loop and stays in jump; jetpack mode, where the flag means
    // airborne without thrust, plays index 2 (fallJetpack) and moves to fall.
    if (!onGround || takeOff) {
        if (!doubleJump) {
            return;
        }
        if (mode == 0) {
            loop(doubleJumpLoop);
            play(mode, jumpIndex);
        } else {
            loop(noLoop);
            play(mode, jumpIndex);
            state_ = fall;
        }
        return;
    }
    // Still on the ground that it pushes off from.
    if (hero_->getBody()->GetLinearVelocity().y < kEpsilon) {
        standOrRun(mode, walking);
    }
}

void state::updateRun(int mode, bool jetpackChanged, bool onGround, bool walking, bool doubleJump, bool takeOff,
                      bool nameChanged) {
    if (jetpackChanged) {
        playRun(mode);
    }
    // Letting go wins over leaving the ground: a hero that stops walking in the air goes to wait,
    // and updateWait moves it to fall on the next frame.
    if (!walking) {
        play(mode, waitAnimation);
        loop(noLoop);
        state_ = wait;
    } else if (!onGround || takeOff) {
        if (!takeOff) {
            loop(noLoop);
            play(mode, fallAnimation);
            state_ = fall;
        } else {
            loop(mode == 1 ? jetpackLoop : jumpLoop);
            play(mode, doubleJump ? doubleJumpAnimation : jumpAnimation);
            state_ = jump;
        }
    } else if (nameChanged) {
        playRun(mode);
    }
}

void state::updateWait(int mode, bool jetpackChanged, bool onGround, bool walking, bool doubleJump, bool takeOff) {
    if (jetpackChanged) {
        play(mode, waitAnimation);
    }
    // Checked in order walking, take-off, then leaving the ground, so a walking hero that takes
    // off runs for one frame before updateRun sends it to jump.
    if (walking) {
        playRun(mode);
        loop(runLoop);
        state_ = run;
    } else if (takeOff) {
        loop(mode == 1 ? jetpackLoop : jumpLoop);
        play(mode, doubleJump ? doubleJumpAnimation : jumpAnimation);
        state_ = jump;
    } else if (!onGround) {
        loop(noLoop);
        play(mode, fallAnimation);
        state_ = fall;
    }
}

void state::updateFall(int mode, bool jetpackChanged, bool onGround, bool walking, bool doubleJump, bool takeOff) {
    const int jumpIndex = doubleJump ? doubleJumpAnimation : jumpAnimation;
    if (jetpackChanged) {
        play(mode, fallAnimation);
        if (mode == 0) {
            loop(noLoop);
        }
    }
    if (!onGround) {
        // A hero that may not act keeps falling; otherwise a normal double jump, or a jetpack
        // take-off, turns the fall into a jump.
        if (!hero_->mayAct()) {
            return;
        }
        if (mode == 0 && doubleJump) {
            loop(doubleJumpLoop);
            play(mode, jumpIndex);
            state_ = jump;
        } else if (mode == 1 && takeOff) {
            play(mode, jumpIndex);
            loop(jetpackLoop);
            state_ = jump;
        }
        return;
    }
    // Landing before the hero may act starts the appearance; because appear returns at once for a
    // visible hero, later grounded frames stop here until appearanceEnded lets it act.
    if (!hero_->mayAct()) {
        appear(mode);
        return;
    }
    standOrRun(mode, walking);
}

void state::appear(int mode) {
    // The appearance plays once, on the first landing; a visible hero is playing it already.
    if (hero_->isVisible()) {
        return;
    }
    loop(appearanceLoop);
    playCharacterAnimationWithCallback(animator_.get(), mode, respawnAnimation, &appearanceEnded);
    // Marked visible only after the animation starts; this flag is what keeps later calls from
    // starting the appearance again.
    hero_->setVisible(true);
}

}  // namespace oruk::character
