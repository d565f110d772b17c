#pragma once

#include <cstdint>
#include <vector>

#include "soundbank/Guid.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

struct BankModel;

// Where each embedded sample bank lies in the bank file ("SNDH"), with one slot per entry in which
// the sample-bank codec keeps the key of the entry's parsed header once it has opened it.
struct SoundDataTable {
    struct Entry {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    std::vector<Entry> entries;
    std::vector<Guid> guidSlots;
};

// Reads the entries of the open "SNDH" chunk, then sizes the GUID slots to them, zeroed. An entry
// that passes the end of the file is malformed.
Result readSoundDataTable(RiffStream* stream, SoundDataTable* table);
// Finds the plain chunk "SNDH" in the project list and reads it into the bank's table; an empty
// chunk leaves the bank without sample banks.
Result readSoundDataTable(BankModel& bank, RiffStream& stream);

}  // namespace studio
}  // namespace soundkit
