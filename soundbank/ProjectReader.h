#pragma once

#include <cstdint>

#include "soundbank/BankModel.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

constexpr std::uint32_t kOldestFormatVersion = 44;
constexpr std::uint32_t kNewestCompatibleVersion = 80;

// LIST "PROJ" with everything in it, in its fixed order; the stream stands just after "FMT ".
Result readProject(BankModel& bank, RiffStream& stream);
Result readBankInfo(BankModel& bank, RiffStream& stream);
Result readInstrumentLists(BankModel& bank, RiffStream& stream);

}  // namespace studio
}  // namespace soundkit
