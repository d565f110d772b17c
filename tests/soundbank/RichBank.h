#pragma once

#include <memory>

#include "soundbank/BankModel.h"

namespace soundbank_test {

// A bank with objects of every kind and no field left at its constructed value where the
// format allows it, so that reading it back shows every field and every version gate.
std::unique_ptr<soundkit::studio::BankModel> buildRichBank();

}  // namespace soundbank_test
