/*
 * Converts JSON into the engine's property-list objects, in which every scalar becomes text, and
 * writes dictionaries as XML property lists. newPropertyListValue and newPropertyListDictionary
 * call each other recursively, while documentText gives the text form of scalars and of two- or
 * four-number arrays. storeNew hands each new child to its container and drops the creating
 * reference.
 */
#include "tools/levelkit/PropertyListValues.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPropertyList.h"
#include "engine/core/GxPropertyListText.h"
#include "engine/core/GxString.h"
#include "tools/common/Excerpt.h"
#include "tools/common/OutputFile.h"

#include <stdexcept>

namespace levelkit {

namespace {

using nlohmann::json;

// The length must match exactly, and any non-number element disqualifies the list, so [1, "a"] or
// three numbers are not number lists.
bool isNumberList(const json& value, std::size_t size) {
    if (!value.is_array() || value.size() != size) {
        return false;
    }
    for (const json& element : value) {
        if (!element.is_number()) {
            return false;
        }
    }
    return true;
}

std::string numberText(const json& number) {
    // Integer JSON numbers go through integerText; every other number, 3.0 included, goes through
    // realText.
    if (number.is_number_integer()) {
        return gx::plisttext::integerText(number.get<std::int64_t>());
    }
    return gx::plisttext::realText(number.get<double>());
}

// Hands the new child to the container, which keeps its own reference.
template <typename Store>
void storeNew(gx::GxObject* child, Store store) {
    // A null child, from a JSON null, is not stored, so that key or element is dropped.
    if (child != nullptr) {
        store(child);
        // Released after storing, which leaves the container's reference as the only one.
        child->release();
    }
}

}  // namespace

std::string documentText(const json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    if (value.is_number()) {
        return numberText(value);
    }
    if (isNumberList(value, 2)) {
        return "{" + numberText(value[0]) + "," + numberText(value[1]) + "}";
    }
    if (isNumberList(value, 4)) {
        return "{{" + numberText(value[0]) + "," + numberText(value[1]) + "},{" + numberText(value[2]) + "," +
               numberText(value[3]) + "}}";
    }
    // Reached for null, objects, and arrays of other lengths or holding non-numbers.
    throw std::invalid_argument("no text form for " + tools::excerpt(value));
}

gx::GxDictionary* newPropertyListDictionary(const json& object) {
    if (!object.is_object()) {
        throw std::invalid_argument("expected an object: " + tools::excerpt(object));
    }
    auto* dictionary = new gx::GxDictionary();
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        storeNew(newPropertyListValue(item.value()), [&](gx::GxObject* child) { dictionary->setObject(child, key); });
    }
    return dictionary;
}

gx::GxObject* newPropertyListValue(const json& value) {
    if (value.is_null()) {
        return nullptr;
    }
    if (value.is_object()) {
        return newPropertyListDictionary(value);
    }
    // Arrays of exactly two or four numbers fall through to the text form; every other array, an
    // empty one included, becomes a GxArray.
    if (value.is_array() && !isNumberList(value, 2) && !isNumberList(value, 4)) {
        auto* array = new gx::GxArray();
        for (const json& element : value) {
            storeNew(newPropertyListValue(element), [&](gx::GxObject* child) { array->addObject(child); });
        }
        return array;
    }
    return new gx::GxString(documentText(value));
}

bool writePropertyListFile(gx::GxDictionary* dictionary, const std::string& path, std::string* error) {
    std::string encoded;
    // An encoding failure is reported with the path here; write failures carry writeOutputFile's
    // own message.
    if (!gx::GxPropertyList::encodeDictionary(dictionary, gx::GxPropertyList::Format::Xml, encoded)) {
        *error = tools::pathExcerpt(path) + ": the document cannot be encoded";
        return false;
    }
    return tools::writeOutputFile(path, encoded, error);
}

}  // namespace levelkit
