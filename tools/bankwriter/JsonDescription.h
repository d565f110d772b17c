#pragma once

#include <string>

#include "soundbank/BankModel.h"
#include "tools/bankwriter/BankWriter.h"

namespace bankwriter {

// Reads a bank description written in JSON: {"version": N, "compatibleVersion": N, "knobs": {...},
// "bank": {...}}. Object fields carry the names of the bank model's members; fields left out keep
// their constructed values; GUIDs are texts "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx". The knobs are
// the members of BankWriterOptions of the same names (shortFormatChunk, omitFormatChunk,
// formAsList, formType, riffSizeAdjust, omitPadding, uniformArrays, rawModes, listCountAdjust,
// omittedListCounts, omittedChunks, oldEventRecordCount, emptyTransitionTimelines); chunk ids are
// four-character texts. Returns false with a message in `error` when the text is not a valid
// description.
bool readJsonDescription(const std::string& text, studio::BankModel* bank, BankWriterOptions* options,
                         std::string* error);

}  // namespace bankwriter
