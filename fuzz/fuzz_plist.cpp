// Property-list bytes (XML or binary) into engine containers, and the result written back and read again.
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxPropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes are tried as a dictionary root and, independently, as an array root, so a rejection of
// one does not stop the other.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (gx::GxDictionary* dictionary = gx::GxPropertyList::createDictionaryWithData(data, size)) {
        std::string encoded;
        // Only a dictionary that encodes as binary is read back, which puts the binary reader on
        // whatever the writer makes of an accepted input.
        if (gx::GxPropertyList::encodeDictionary(dictionary, gx::GxPropertyList::Format::Binary, encoded)) {
            if (gx::GxDictionary* reread = gx::GxPropertyList::createDictionaryWithData(encoded.data(), encoded.size())) {
                reread->release();
            }
        }
        dictionary->release();
    }
    if (gx::GxArray* array = gx::GxPropertyList::createArrayWithData(data, size)) {
        array->release();
    }
    gx::GxPoolManager::sharedPoolManager()->pop();
    return 0;
}
