#pragma once

#include "soundbank/Result.h"

#include <string>

namespace noxvale {

// The program's exit statuses for sound failures (its usage text lists them with the others).
// A bank missing or damaged is a fault of the resources.
constexpr int kExitStatusSoundBank = 4;
// The sound kit failed a call the game relies on.
constexpr int kExitStatusSoundKit = 6;

// The game cannot go on when the sound kit fails a call it relies on: the process ends with its
// status, after one line on standard error that names the call (and the file, for a bank) and the
// kit's result.
void requireKitSuccess(soundkit::Result result, const std::string& call);
void requireBankLoaded(soundkit::Result result, const std::string& call);
[[noreturn]] void stopForSound(const std::string& reason);
[[noreturn]] void stopForBank(const std::string& reason);

}  // namespace noxvale
