/*
 * Wraps the engine's shared notification centre for the hero's die and win notifications. Posts
 * carry no object, and observers are registered for any sender.
 */
#include "game/CharacterNotifications.h"

#include "engine/core/GxNotificationCenter.h"

namespace oruk {

namespace {

// Looked up on each call rather than held, so every helper reaches the centre current at that
// moment.
gx::GxNotificationCenter* center() {
    return gx::GxNotificationCenter::sharedNotificationCenter();
}

}  // namespace

void postCharacterDieNotification() {
    center()->postNotification(kCharacterDieNotification);
}

void postCharacterWinNotification() {
    center()->postNotification(kCharacterWinNotification);
}

void addCharacterDieObserver(gx::GxObject* target, gx::SEL_CallFuncO selector) {
    center()->addObserver(target, selector, kCharacterDieNotification, nullptr);
}

void addCharacterWinObserver(gx::GxObject* target, gx::SEL_CallFuncO selector) {
    center()->addObserver(target, selector, kCharacterWinNotification, nullptr);
}

// Drops only the target's die registration, leaving any win registration in place.
void removeCharacterDieObserver(gx::GxObject* target) {
    center()->removeObserver(target, kCharacterDieNotification);
}

void removeCharacterWinObserver(gx::GxObject* target) {
    center()->removeObserver(target, kCharacterWinNotification);
}

}  // namespace oruk
