#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/bankwriter/GameSoundSet.h"

// A test that uses the game's sounds is built after them and knows where the build put them
// (`gx_use_game_sounds` in the tests' CMakeLists.txt).
namespace sound_test {

// The game's sound descriptions in the source tree.
inline std::string gameSoundDirectory() { return std::string(GX_TEST_SOURCE_DIR) + "/resources/sounds"; }

// The game's sound set as the build made it, from its descriptions and its renderings; read once per
// test process.
inline const bankwriter::SoundSet& gameSoundSet() {
    static const bankwriter::SoundSet sounds = [] {
        bankwriter::SoundSet set;
        std::string error;
        if (!bankwriter::readGameSoundSet(gameSoundDirectory(), GX_GAME_SOUND_RENDERINGS, &set, &error)) {
            ADD_FAILURE() << error;
        }
        return set;
    }();
    return sounds;
}

// Copies the two banks the build wrote into a folder; false when one cannot be copied.
inline bool copyGameBanks(const std::string& folder) {
    std::error_code code;
    for (const char* file : {"Master Bank.bank", "Master Bank.bank.strings"}) {
        std::filesystem::copy_file(std::string(GX_GAME_BANK_DIRECTORY) + "/" + file, folder + "/" + file,
                                   std::filesystem::copy_options::overwrite_existing, code);
        if (code) {
            return false;
        }
    }
    return true;
}

}  // namespace sound_test
