#pragma once

#include <memory>

#include "soundbank/BankModel.h"
#include "soundbank/File.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// Opens the bytes of the bank's source as a kit file: a file on disk or a memory file.
Result openFile(const BankModel& model, std::unique_ptr<File>* file);

// Reads one bank into `model`, on the bank load thread. Faults of the file's content come back
// as kResultMalformedData; besides the open's own errors the results are 0, 13, 19, 28, 38, 54,
// 69 and 70.
Result readBank(BankModel& model);

}  // namespace studio
}  // namespace soundkit
