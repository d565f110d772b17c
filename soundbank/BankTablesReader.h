#pragma once

#include "soundbank/BankModel.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

// The members that close the project list: "SNDH" (where the sample banks lie), then "STDT" and,
// after format version 44, "STBL". Each must be present; an empty one leaves its table out.
Result readBankSoundData(BankModel& bank, RiffStream& stream);
Result readBankStringTables(BankModel& bank, RiffStream& stream);

}  // namespace studio
}  // namespace soundkit
