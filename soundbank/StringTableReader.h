#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "soundbank/PathTable.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

// The "STBL" block that follows the path table. Nothing reads it; the bank keeps it.
struct StringTableBlock {
    std::uint32_t value = 0;
    std::vector<std::uint64_t> firstArray;
    std::vector<std::uint32_t> secondArray;
};

// Link arrays of layout 0 are u32 words cut to 24 bits; layout 1 stores 3-byte values.
constexpr std::uint32_t kStringTableLayoutWords = 0;
constexpr std::uint32_t kStringTableLayoutPacked = 1;
constexpr std::uint32_t kStringTableBlockKind = 1;
// "STBL" exists only in banks of a later format version than this one.
constexpr std::uint32_t kLastVersionWithoutStringTableBlock = 44;

// Reads the fields of "STDT" after its layout word, then validates the whole table.
Result readStringTableBody(PathTable* table, RiffStream* stream, std::uint32_t layout);
// Finds and reads the plain chunk "STDT". An empty chunk gives no table (`*table` stays null);
// a table is handed over only when it was read whole and validated.
Result readStringTableData(std::unique_ptr<PathTable>* table, RiffStream* stream);
// Finds and reads "STBL" (only when the format version is above 44). An empty chunk gives no block.
Result readStringTableBlock(std::unique_ptr<StringTableBlock>* block, RiffStream* stream);

}  // namespace studio
}  // namespace soundkit
