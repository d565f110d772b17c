#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundkit {
namespace studio {

// Where a bank's bytes come from.
enum class BankSourceMode : std::uint32_t {
    FilePath = 0,
    // The kit keeps its own copy of the caller's bytes.
    MemoryCopy = 1,
    // The caller's bytes are read where they are and must outlive the bank.
    MemoryInPlace = 2,
};

struct BankSource {
    BankSourceMode mode = BankSourceMode::FilePath;
    std::string path;
    std::vector<std::uint8_t> copiedBytes;
    const std::uint8_t* buffer = nullptr;
    std::uint64_t length = 0;
};

}  // namespace studio
}  // namespace soundkit
