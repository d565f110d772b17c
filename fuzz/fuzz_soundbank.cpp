// Reads arbitrary bytes as a sound bank: the whole chunk tree and every object reader.
#include <cstddef>
#include <cstdint>

#include "soundbank/BankModel.h"
#include "soundbank/MemoryFile.h"
#include "soundbank/ProjectReader.h"
#include "soundbank/RiffStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    soundkit::MemoryFile file(data, size);
    soundkit::studio::RiffStream stream(&file);
    soundkit::studio::BankModel bank;
    soundkit::studio::readBankForm(bank, stream);
    return 0;
}
