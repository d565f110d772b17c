// soundset_writer: writes the game's two sound banks, "Master Bank.bank" and
// "Master Bank.bank.strings", into a folder.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/bankwriter/SoundSet.h"

namespace {

constexpr const char* kUsage = "usage: soundset_writer DIRECTORY\n";
constexpr const char* kHelp =
    "  writes the master sound set's two banks into DIRECTORY, made when missing\n"
    "exit status: 0 both written; 1 a bank that cannot be written; 2 a refused command line\n";

constexpr int kExitFileProblem = 1;
constexpr int kExitRefused = 2;

}  // namespace

int main(int argc, char** argv) {
    // --help counts only as the sole argument; it prints to standard output and exits with
    // success.
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << kUsage << kHelp;
        return EXIT_SUCCESS;
    }
    if (argc != 2) {
        std::cerr << kUsage;
        return kExitRefused;
    }
    std::error_code code;
    // The error code keeps a failed creation from throwing; its outcome is not checked, so only
    // the write below decides the exit status.
    std::filesystem::create_directories(argv[1], code);
    std::string error;
    if (!bankwriter::writeSoundSetFiles(bankwriter::masterSoundSet(), argv[1], &error)) {
        std::cerr << "soundset_writer: " << error << "\n";
        return kExitFileProblem;
    }
    return EXIT_SUCCESS;
}
