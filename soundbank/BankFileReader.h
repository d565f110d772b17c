#pragma once

#include <memory>

#include "soundbank/BankModel.h"
#include "soundbank/File.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

// Opens the bytes of the bank's source as a kit file: a file on disk or a memory file.
Result openFile(const BankModel& model, std::unique_ptr<File>* file);

// The read of one bank from a stream at its start: opens the "FEV " form, refuses format versions
// outside what the reader knows (kResultUnsupportedVersion), reads the project and resets the
// stream. Results come back as the readers give them.
Result readBankForm(BankModel& model, RiffStream& stream);

// Reads one bank into `model` from its source, on the bank load thread: `readBankForm` over the
// opened source. Faults of the file's content come back as kResultMalformedData; besides the
// open's own errors the results are 0, 13, 19, 28, 38, 54, 69 and 70.
Result readBank(BankModel& model);

}  // namespace studio
}  // namespace soundkit
