#pragma once

#include "soundbank/Result.h"

#include <string>

namespace noxvale {

// The game cannot go on when the sound kit fails a call it relies on: the process stops, after one
// line on standard error that names the call (and the file, for a bank) and the kit's result.
void requireKitSuccess(soundkit::Result result, const std::string& call);
[[noreturn]] void stopForSound(const std::string& reason);

}  // namespace noxvale
