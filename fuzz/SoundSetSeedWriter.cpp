// Writes the seeds of fuzz_soundbank_tables: the two banks of the bank writer's small sound set (path
// table, sample bank) and the sample bank on its own.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/bankwriter/SoundSet.h"

namespace {

// True only when the stream is still good after the whole vector is written.
bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: seed_writer_sound_set DIRECTORY\n";
        return EXIT_FAILURE;
    }
    const std::string directory = argv[1];
    std::filesystem::create_directories(directory);
    // buildSoundSet fills both the banks and the sample banks. When it fails, nothing is written.
    bankwriter::SoundSetBanks banks;
    if (!bankwriter::buildSoundSet(bankwriter::masterSoundSet(), &banks)) {
        std::cerr << "seed_writer_sound_set: the sound set does not build\n";
        return EXIT_FAILURE;
    }
    // A second strings bank is written with stringTableLayout set to 0 and the other options left
    // as constructed, so the same table also appears in that layout.
    bankwriter::BankWriterOptions words;
    words.stringTableLayout = 0;
    // The && chain stops at the first write that fails. The last file is the first sample bank on
    // its own.
    const bool written =
        writeBytes(directory + "/master.bank", bankwriter::writeBankWithSampleBanks(banks.bank, banks.sampleBanks)) &&
        writeBytes(directory + "/master.strings.bank", bankwriter::writeBankWithSampleBanks(banks.strings, {})) &&
        writeBytes(directory + "/master.strings-words.bank",
                   bankwriter::writeBankWithSampleBanks(banks.strings, {}, words)) &&
        writeBytes(directory + "/samples.fsb", banks.sampleBanks.front());
    if (!written) {
        std::cerr << "seed_writer_sound_set: cannot write into " << directory << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
