// bankwriter: turns a JSON bank description into a bank file.
#include "tools/bankwriter/BankWriter.h"
#include "tools/bankwriter/GameSoundSet.h"
#include "tools/bankwriter/JsonDescription.h"
#include "tools/common/Excerpt.h"
#include "tools/common/InputFile.h"
#include "tools/common/OutputFile.h"
#include "tools/common/ToolProgram.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace {

const tools::ToolDescription kBankWriter{
    "bankwriter",
    "usage: bankwriter DESCRIPTION.json OUTPUT.bank [--version N] | bankwriter --game-set DIRECTORY SOUNDS [RENDERED]",
    "  writes the bank that a JSON description describes, or the game's two banks (nothing is written for a\n"
    "  refused description or sound)\n"
    "  --version N  write at format version N instead of the description's\n"
    "  --game-set   write the game's two banks (\"Master Bank.bank\" and its \".strings\") into DIRECTORY,\n"
    "               one event for each sound description under SOUNDS, with the samples rendered into\n"
    "               RENDERED (or rendered now when it is not given)\n",
    {{"--version", true}, {"--game-set", false}},
};

// A format version given on the command line: decimal digits only, within 32 bits.
bool parseVersion(const std::string& text, std::uint32_t* version) {
    // The ten-digit cap keeps std::stoull from overflowing, but ten digits can still exceed 32
    // bits (4294967296, for example), which the next check refuses.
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

void writeGameSet(const std::vector<std::string>& arguments) {
    bankwriter::SoundSet set;
    std::string error;
    // The optional fourth argument names the folder of rendered samples, otherwise an empty string
    // is passed; the files are only written after a successful read, and either failure throws the
    // reason left in error.
    if (!bankwriter::readGameSoundSet(arguments[2], arguments.size() == 4 ? arguments[3] : "", &set, &error) ||
        !bankwriter::writeSoundSetFiles(set, arguments[1], &error)) {
        throw std::runtime_error(error);
    }
}

void run(const std::vector<std::string>& arguments) {
    // --game-set is recognised only as the first argument, with two or three arguments after it.
    if ((arguments.size() == 3 || arguments.size() == 4) && arguments[0] == "--game-set") {
        writeGameSet(arguments);
        return;
    }
    // The only other accepted forms are exactly two arguments, or four with --version as the
    // third.
    const bool versioned = arguments.size() == 4 && arguments[2] == "--version";
    if (arguments.size() != 2 && !versioned) {
        throw tools::CommandLineRefused();
    }
    bankwriter::BankWriterOptions options;
    std::uint32_t version = 0;
    if (versioned && !parseVersion(arguments[3], &version)) {
        throw tools::CommandLineRefused("--version takes a whole number from 0 to 4294967295, not " +
                                        tools::quoted(arguments[3]));
    }
    std::string text;
    std::string error;
    if (!tools::readInputFile(arguments[0], &text, &error)) {
        throw std::runtime_error(error);
    }
    soundkit::studio::BankModel bank;
    if (!bankwriter::readJsonDescription(text, &bank, &options, &error)) {
        throw std::runtime_error(tools::pathExcerpt(arguments[0]) + ": " + error);
    }
    // A command-line version replaces the one the description gave, and the compatible version is
    // reset to zero with it.
    if (versioned) {
        options.formatVersion = version;
        options.compatibleVersion = 0;
    }
    if (!tools::writeOutputFile(arguments[1], bankwriter::writeBank(bank, options), &error)) {
        throw std::runtime_error(error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return tools::runTool(kBankWriter, argc, argv, run);
}
