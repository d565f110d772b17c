#pragma once

#include "tools/bankwriter/SoundSet.h"

namespace bankwriter {

// Every event and bus the game plays through, with generated sounds: the hero's loops, the general
// effects (the click among them), the background music, and the buses "bruitage", "Reverb" and
// "background" under the master bus. Loops and music loop; the atoms sound has the parameter
// "Atompitch" (0 to 1).
SoundSet gameSoundSet();

}  // namespace bankwriter
