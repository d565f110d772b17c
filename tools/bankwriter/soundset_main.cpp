// soundset_writer: writes the game's two sound banks, "Master Bank.bank" and
// "Master Bank.bank.strings", into a folder.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/bankwriter/SoundSet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundset_writer DIRECTORY\n";
        return EXIT_FAILURE;
    }
    std::error_code code;
    std::filesystem::create_directories(argv[1], code);
    std::string error;
    if (!bankwriter::writeSoundSetFiles(bankwriter::masterSoundSet(), argv[1], &error)) {
        std::cerr << "soundset_writer: " << error << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
