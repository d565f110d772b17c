// bankwriter: turns a JSON bank description into a bank file.
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>

#include "tools/bankwriter/BankWriter.h"
#include "tools/bankwriter/GameSoundSet.h"
#include "tools/bankwriter/JsonDescription.h"
#include "tools/common/InputFile.h"
#include "tools/common/OutputFile.h"

namespace {

constexpr const char* kUsage =
    "usage: bankwriter DESCRIPTION.json OUTPUT.bank [--version N] | bankwriter --game-set DIRECTORY SOUNDS "
    "[RENDERED]\n";
constexpr const char* kHelp =
    "  writes the bank that a JSON description describes, or the game's two banks\n"
    "  --version N  write at format version N instead of the description's\n"
    "  --game-set   write the game's two banks (\"Master Bank.bank\" and its \".strings\") into DIRECTORY,\n"
    "               one event for each sound description under SOUNDS, with the samples rendered into\n"
    "               RENDERED (or rendered now when it is not given)\n"
    "exit status: 0 everything written; 1 a file that cannot be read or written; 2 a refused command line,\n"
    "  description or option, or game sounds that cannot be read (nothing is written)\n";

constexpr int kExitFileProblem = 1;
constexpr int kExitRefused = 2;

// A format version given on the command line: decimal digits only, within 32 bits.
bool parseVersion(const std::string& text, std::uint32_t* version) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10) {
        return false;
    }
    const unsigned long long value = std::stoull(text);
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    *version = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << kUsage << kHelp;
        return EXIT_SUCCESS;
    }
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--game-set") {
        bankwriter::SoundSet set;
        std::string error;
        if (!bankwriter::readGameSoundSet(argv[3], argc == 5 ? argv[4] : "", &set, &error)) {
            std::cerr << "bankwriter: " << error << "\n";
            return kExitRefused;
        }
        if (!bankwriter::writeSoundSetFiles(set, argv[2], &error)) {
            std::cerr << "bankwriter: " << error << "\n";
            return kExitFileProblem;
        }
        return EXIT_SUCCESS;
    }
    if ((argc != 3 && argc != 5) || (argc == 5 && std::string(argv[3]) != "--version")) {
        std::cerr << kUsage;
        return kExitRefused;
    }
    std::string text;
    std::string error;
    if (!tools::readInputFile(argv[1], &text, &error)) {
        std::cerr << "bankwriter: " << error << "\n";
        return kExitFileProblem;
    }
    soundkit::studio::BankModel bank;
    bankwriter::BankWriterOptions options;
    if (!bankwriter::readJsonDescription(text, &bank, &options, &error)) {
        std::cerr << "bankwriter: " << argv[1] << ": " << error << "\n";
        return kExitRefused;
    }
    if (argc == 5) {
        if (!parseVersion(argv[4], &options.formatVersion)) {
            std::cerr << "bankwriter: --version takes a whole number from 0 to 4294967295, not \"" << argv[4]
                      << "\"\n";
            return kExitRefused;
        }
        options.compatibleVersion = 0;
    }

    if (!tools::writeOutputFile(argv[2], bankwriter::writeBank(bank, options), &error)) {
        std::cerr << "bankwriter: " << error << "\n";
        return kExitFileProblem;
    }
    return EXIT_SUCCESS;
}
