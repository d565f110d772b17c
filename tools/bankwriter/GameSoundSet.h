#pragma once

#include <string>

#include "tools/bankwriter/SoundSet.h"

namespace bankwriter {

// The buses the game's events play through, all under the master bus: the effects ("bruitage",
// "Reverb") and the music ("background").
inline const char* const kGameBuses[] = {"bus:/bruitage", "bus:/Reverb", "bus:/background"};

// The game's sound set, from its sound descriptions: each "*.json" under `soundsDirectory` (its
// sub-folders included, in path order) is one event, whose path is the file's path there without
// ".json" ("General/click.json" is "event:/General/click") and whose sample has that path as its
// name. The samples are read from "<renderedDirectory>/<the same path>.wav" when a rendered folder
// is given (the build renders each description there), else rendered here. False with one line that
// names the file and the problem.
bool readGameSoundSet(const std::string& soundsDirectory, const std::string& renderedDirectory, SoundSet* set,
                      std::string* error);

}  // namespace bankwriter
