#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tools/bankwriter/GameSoundSet.h"

namespace sound_test {

// The game's sound descriptions in the source tree.
inline std::string gameSoundDirectory() { return std::string(GX_TEST_SOURCE_DIR) + "/resources/sounds"; }

// The game's sound set as the build makes it from the descriptions, rendered once per test process.
inline const bankwriter::SoundSet& gameSoundSet() {
    static const bankwriter::SoundSet sounds = [] {
        bankwriter::SoundSet set;
        std::string error;
        if (!bankwriter::readGameSoundSet(gameSoundDirectory(), "", &set, &error)) {
            ADD_FAILURE() << error;
        }
        return set;
    }();
    return sounds;
}

}  // namespace sound_test
