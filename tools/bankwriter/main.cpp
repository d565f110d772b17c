// bankwriter: turns a JSON bank description into a bank file.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

#include "tools/bankwriter/BankWriter.h"
#include "tools/bankwriter/GameSoundSet.h"
#include "tools/bankwriter/JsonDescription.h"

namespace {

constexpr const char* kUsage =
    "usage: bankwriter DESCRIPTION.json OUTPUT.bank [--version N]\n"
    "       bankwriter --game-set DIRECTORY SOUNDS [RENDERED]\n"
    "  --version N  write at format version N instead of the description's\n"
    "  --game-set   write the game's two banks (\"Master Bank.bank\" and its \".strings\") into DIRECTORY,\n"
    "               one event for each sound description under SOUNDS, with the samples rendered into\n"
    "               RENDERED (or rendered now when it is not given)\n"
    "exit status: 0 written; 1 wrong arguments, a description that cannot be read or a bank that cannot\n"
    "             be written; 2 a description or option that is refused, or game sounds that cannot be\n"
    "             read (nothing is written)\n";

// A description or an option that cannot be taken as given: nothing is written.
constexpr int kExitRefusedInput = 2;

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
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--game-set") {
        bankwriter::SoundSet set;
        std::string error;
        if (!bankwriter::readGameSoundSet(argv[3], argc == 5 ? argv[4] : "", &set, &error)) {
            std::cerr << "bankwriter: " << error << "\n";
            return kExitRefusedInput;
        }
        if (!bankwriter::writeSoundSetFiles(set, argv[2], &error)) {
            std::cerr << "bankwriter: " << error << "\n";
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    }
    if (argc != 3 && argc != 5) {
        std::cerr << kUsage;
        return EXIT_FAILURE;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::cerr << "bankwriter: cannot read " << argv[1] << "\n";
        return EXIT_FAILURE;
    }
    std::ostringstream text;
    text << input.rdbuf();

    soundkit::studio::BankModel bank;
    bankwriter::BankWriterOptions options;
    std::string error;
    if (!bankwriter::readJsonDescription(text.str(), &bank, &options, &error)) {
        std::cerr << "bankwriter: " << argv[1] << ": " << error << "\n";
        return kExitRefusedInput;
    }
    if (argc == 5) {
        if (std::string(argv[3]) != "--version") {
            std::cerr << kUsage;
            return EXIT_FAILURE;
        }
        if (!parseVersion(argv[4], &options.formatVersion)) {
            std::cerr << "bankwriter: --version takes a whole number from 0 to 4294967295, not \"" << argv[4]
                      << "\"\n";
            return kExitRefusedInput;
        }
        options.compatibleVersion = 0;
    }

    const std::vector<std::uint8_t> bytes = bankwriter::writeBank(bank, options);
    std::ofstream output(argv[2], std::ios::binary);
    output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    output.close();
    if (!output) {
        std::cerr << "bankwriter: cannot write " << argv[2] << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
