#pragma once

#include <memory>

#include "soundbank/BankModel.h"
#include "soundbank/BankSource.h"
#include "soundbank/File.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// Opens the bytes of a bank source as a kit file: a file on disk or a memory file.
Result openBankFile(const BankSource& source, std::unique_ptr<File>* file);

// Reads one bank into `model`, on the bank load thread. Faults of the file's content come back
// as kResultMalformedData; besides the open's own errors the results are 0, 13, 19, 28, 38, 54,
// 69 and 70.
Result readBank(BankModel& model);

}  // namespace studio
}  // namespace soundkit
