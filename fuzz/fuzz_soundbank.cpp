// Reads arbitrary bytes as a sound bank the way the bank load thread does: the whole chunk tree and
// every object reader.
#include <cstddef>
#include <cstdint>

#include "soundbank/BankFileReader.h"
#include "soundbank/BankModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    soundkit::studio::BankModel bank;
    bank.source.mode = soundkit::studio::BankSourceMode::MemoryInPlace;
    bank.source.buffer = data;
    bank.source.length = size;
    soundkit::studio::readBank(bank);
    return 0;
}
