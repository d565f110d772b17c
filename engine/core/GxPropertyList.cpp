#include "engine/core/GxPropertyList.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "platform/linux/AtomicFile.h"

#include <plist/plist.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace gx {

namespace {

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHolder = std::unique_ptr<void, PlistDeleter>;

struct MallocDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

// Conversion state: set when the tree is nested too deeply to be converted.
struct Reader {
    bool tooDeep = false;

    GxObject* convert(plist_t node, int depth);
    GxDictionary* convertDictionary(plist_t node, int depth);
    GxArray* convertArray(plist_t node, int depth);
};

GxString* numberText(plist_t node) {
    char text[32];
    std::to_chars_result written{};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return new GxString(value ? "1" : "0");
    }
    case PLIST_UINT: {
        // The library keeps every integer in 64 bits; negative ones come back in two's complement.
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        written = std::to_chars(text, text + sizeof(text), static_cast<int64_t>(value));
        break;
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        written = std::to_chars(text, text + sizeof(text), value);
        break;
    }
    default:
        return nullptr;
    }
    return new GxString(std::string(text, written.ptr));
}

GxObject* Reader::convert(plist_t node, int depth) {
    switch (plist_get_node_type(node)) {
    case PLIST_DICT:
        return convertDictionary(node, depth + 1);
    case PLIST_ARRAY:
        return convertArray(node, depth + 1);
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return text ? new GxString(std::string(text, length)) : nullptr;
    }
    case PLIST_BOOLEAN:
    case PLIST_UINT:
    case PLIST_REAL:
        return numberText(node);
    default:
        return nullptr;
    }
}

GxDictionary* Reader::convertDictionary(plist_t node, int depth) {
    if (depth > GxPropertyList::kMaxNestingDepth) {
        tooDeep = true;
        return nullptr;
    }
    auto* dictionary = new GxDictionary();
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    std::unique_ptr<void, MallocDeleter> iteratorHolder(iterator);
    while (!tooDeep) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        if (!key) {
            break;
        }
        std::unique_ptr<char, MallocDeleter> keyHolder(key);
        if (GxObject* value = item ? convert(item, depth) : nullptr) {
            dictionary->setObject(value, std::string(key));
            value->release();
        }
    }
    if (tooDeep) {
        dictionary->release();
        return nullptr;
    }
    return dictionary;
}

GxArray* Reader::convertArray(plist_t node, int depth) {
    if (depth > GxPropertyList::kMaxNestingDepth) {
        tooDeep = true;
        return nullptr;
    }
    auto* array = new GxArray();
    const uint32_t count = plist_array_get_size(node);
    for (uint32_t index = 0; index < count && !tooDeep; ++index) {
        if (GxObject* item = convert(plist_array_get_item(node, index), depth)) {
            array->addObject(item);
            item->release();
        }
    }
    if (tooDeep) {
        array->release();
        return nullptr;
    }
    return array;
}

PlistHolder parse(const void* bytes, std::size_t length) {
    if (!bytes || length == 0 || length > std::numeric_limits<uint32_t>::max()) {
        return PlistHolder();
    }
    plist_t root = nullptr;
    plist_from_memory(static_cast<const char*>(bytes), static_cast<uint32_t>(length), &root);
    return PlistHolder(root);
}

plist_t toPlist(GxObject* object);

plist_t dictionaryToPlist(GxDictionary* dictionary) {
    plist_t node = plist_new_dict();
    const bool integerKeys = dictionary->getKeyType() == kGxDictionaryKeyTypeInteger;
    for (GxDictElement* element = dictionary->getFirstElement(); element; element = element->getNext()) {
        if (!element->getObject()) {
            continue;
        }
        if (plist_t value = toPlist(element->getObject())) {
            // Property-list keys are text: integer keys are written in decimal rather than all as "".
            const std::string key =
                integerKeys ? std::to_string(element->getIntKey()) : element->getStrKeyString();
            plist_dict_set_item(node, key.c_str(), value);
        }
    }
    return node;
}

plist_t arrayToPlist(GxArray* array) {
    plist_t node = plist_new_array();
    for (GxObject* item : *array) {
        if (!item) {
            break;
        }
        if (plist_t value = toPlist(item)) {
            plist_array_append_item(node, value);
        }
    }
    return node;
}

plist_t toPlist(GxObject* object) {
    if (auto* dictionary = dynamic_cast<GxDictionary*>(object)) {
        return dictionaryToPlist(dictionary);
    }
    if (auto* array = dynamic_cast<GxArray*>(object)) {
        return arrayToPlist(array);
    }
    if (auto* string = dynamic_cast<GxString*>(object)) {
        return plist_new_string(string->getCString());
    }
    return nullptr;
}

}  // namespace

GxDictionary* GxPropertyList::createDictionaryWithData(const void* bytes, std::size_t length) {
    PlistHolder root = parse(bytes, length);
    if (!root || plist_get_node_type(static_cast<plist_t>(root.get())) != PLIST_DICT) {
        return nullptr;
    }
    Reader reader;
    return reader.convertDictionary(static_cast<plist_t>(root.get()), 1);
}

GxArray* GxPropertyList::createArrayWithData(const void* bytes, std::size_t length) {
    PlistHolder root = parse(bytes, length);
    if (!root || plist_get_node_type(static_cast<plist_t>(root.get())) != PLIST_ARRAY) {
        return nullptr;
    }
    Reader reader;
    return reader.convertArray(static_cast<plist_t>(root.get()), 1);
}

bool GxPropertyList::encodeDictionary(GxDictionary* dictionary, Format format, std::string& encoded) {
    if (!dictionary) {
        return false;
    }
    PlistHolder root(dictionaryToPlist(dictionary));
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == Format::Binary) {
        plist_to_bin(static_cast<plist_t>(root.get()), &bytes, &length);
    } else {
        plist_to_xml(static_cast<plist_t>(root.get()), &bytes, &length);
    }
    if (!bytes) {
        return false;
    }
    encoded.assign(bytes, length);
    format == Format::Binary ? plist_to_bin_free(bytes) : plist_to_xml_free(bytes);
    return true;
}

bool GxPropertyList::writeDictionaryToFile(GxDictionary* dictionary, const std::string& fullPath, Format format) {
    std::string encoded;
    return encodeDictionary(dictionary, format, encoded) &&
           platform::writeFileAtomically(fullPath, encoded.data(), encoded.size());
}

}  // namespace gx
