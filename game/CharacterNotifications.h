#pragma once

#include "engine/core/GxObject.h"

namespace oruk {

// Posted through the engine's notification centre, with no object, when the hero's death or
// victory animation ends.
constexpr const char* kCharacterDieNotification = "CharacterDieNotification";
constexpr const char* kCharacterWinNotification = "CharacterWinNotification";

void postCharacterDieNotification();
void postCharacterWinNotification();

// Register the target for the notification from any sender; a target already observing it stays
// registered once.
void addCharacterDieObserver(gx::GxObject* target, gx::SEL_CallFuncO selector);
void addCharacterWinObserver(gx::GxObject* target, gx::SEL_CallFuncO selector);
void removeCharacterDieObserver(gx::GxObject* target);
void removeCharacterWinObserver(gx::GxObject* target);

}  // namespace oruk
