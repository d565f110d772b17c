// bankwriter: turns a JSON bank description into a bank file.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/bankwriter/BankWriter.h"
#include "tools/bankwriter/GameSoundSet.h"
#include "tools/bankwriter/JsonDescription.h"

namespace {

constexpr const char* kUsage =
    "usage: bankwriter DESCRIPTION.json OUTPUT.bank [--version N]\n"
    "       bankwriter --game-set DIRECTORY\n"
    "  --version N  write at format version N instead of the description's\n"
    "  --game-set   write the game's two banks (\"Master Bank.bank\" and its \".strings\") into DIRECTORY\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--game-set") {
        std::string error;
        if (!bankwriter::writeSoundSetFiles(bankwriter::gameSoundSet(), argv[2], &error)) {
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
        return EXIT_FAILURE;
    }
    if (argc == 5) {
        if (std::string(argv[3]) != "--version") {
            std::cerr << kUsage;
            return EXIT_FAILURE;
        }
        options.formatVersion = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
        options.compatibleVersion = 0;
    }

    const std::vector<std::uint8_t> bytes = bankwriter::writeBank(bank, options);
    std::ofstream output(argv[2], std::ios::binary);
    output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!output) {
        std::cerr << "bankwriter: cannot write " << argv[2] << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
