// Engine-core text handling on arbitrary bytes: UTF-8 counting and conversion with and without a byte
// limit, the geometry text forms, and the dictionary's string keys (every key inserted must be found).
#include "engine/core/GxDictionary.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxTextUtils.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

void checkUtf8(const uint8_t* data, size_t size) {
    // An exact-size copy, so any read past the limit lands outside the block.
    std::unique_ptr<char[]> exact(new char[size > 0 ? size : 1]);
    std::memcpy(exact.get(), data, size);
    const int limit = static_cast<int>(size);
    int units = -1;
    std::unique_ptr<uint16_t[]> converted(gx::gx_utf8_to_utf16(exact.get(), limit, &units));
    if (gx::gx_wcslen(converted.get()) != units || gx::gx_utf8_strlen(exact.get(), limit) > units) {
        std::abort();
    }

    const std::string terminated(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<uint16_t[]> whole(gx::gx_utf8_to_utf16(terminated.c_str(), -1, &units));
    if (gx::gx_wcslen(whole.get()) != units) {
        std::abort();
    }
    gx::GxRectFromString(terminated.c_str());
    gx::GxPointFromString(terminated.c_str());
}

void checkDictionaryKeys(const uint8_t* data, size_t size) {
    gx::GxDictionary dictionary;
    gx::GxObject value;
    std::set<std::string> keys;
    size_t start = 0;
    for (size_t index = 0; index <= size; ++index) {
        if (index == size || data[index] == '\n') {
            std::string key(reinterpret_cast<const char*>(data) + start, index - start);
            if (!key.empty()) {
                dictionary.setObject(&value, key);
                keys.insert(key);
            }
            start = index + 1;
        }
    }
    if (dictionary.count() != keys.size()) {
        std::abort();
    }
    for (const std::string& key : keys) {
        if (dictionary.objectForKey(key) != &value) {
            std::abort();
        }
    }
    dictionary.removeAllObjects();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkUtf8(data, size);
    checkDictionaryKeys(data, size);
    gx::GxPoolManager::purgePoolManager();
    return 0;
}
