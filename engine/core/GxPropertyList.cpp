/*
 * Converts property lists between bytes and engine containers. Reading sends data that starts with
 * the binary signature to the binary reader and everything else to tinyxml2. XmlReader then turns
 * the dict or array root into GxDictionary and GxArray trees whose leaves are all GxString, and
 * one depth limit covers both forms. Writing prints a dictionary through tinyxml2's printer or
 * passes it to the binary encoder, and writeDictionaryToFile stores the result through the
 * platform's atomic write.
 */
#include "engine/core/GxPropertyList.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxBinaryPropertyList.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPropertyListText.h"
#include "engine/core/GxString.h"
#include "platform/linux/AtomicFile.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace gx {

namespace {

constexpr const char* kPlistElement = "plist";
constexpr const char* kDictElement = "dict";
constexpr const char* kArrayElement = "array";
constexpr const char* kKeyElement = "key";
constexpr const char* kStringElement = "string";
constexpr const char* kIntegerElement = "integer";
constexpr const char* kRealElement = "real";
constexpr const char* kTrueElement = "true";
constexpr const char* kFalseElement = "false";
constexpr const char* kXmlDeclaration = R"(xml version="1.0" encoding="UTF-8")";
constexpr const char* kDocumentType =
    R"(DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd")";

// The XML parser counts every element: the plist element, the containers and a leaf inside the deepest one.
static_assert(GxPropertyList::kMaxNestingDepth + 2 < TINYXML2_MAX_ELEMENT_DEPTH,
              "XML lists at the nesting limit must reach our own check");

bool named(const tinyxml2::XMLElement* element, const char* name) {
    return std::strcmp(element->Name(), name) == 0;
}

const char* textOf(const tinyxml2::XMLElement* element) {
    const char* text = element->GetText();
    return text ? text : "";
}

// Integers keep their written digits when those are already the plain decimal form.
bool isPlainDecimal(const char* text) {
    const char* digits = text[0] == '-' ? text + 1 : text;
    // Refuses empty digits, leading zeros and "-0", forms that strtoll would rewrite: "42" and
    // "-7" pass, "007" and "-0" do not, and a leading '+' fails the digit check below.
    if (digits[0] == '\0' || (digits[0] == '0' && digits[1] != '\0') || (text[0] == '-' && digits[0] == '0')) {
        return false;
    }
    std::size_t count = 0;
    for (; digits[count] != '\0'; ++count) {
        if (digits[count] < '0' || digits[count] > '9') {
            return false;
        }
    }
    // At most 18 digits always fit in a long long, so text that passes is already what integerText
    // would print for it.
    return count < 19;
}

GxString* integerValue(const char* text) {
    if (isPlainDecimal(text)) {
        return new GxString(text);
    }
    char* end = nullptr;
    errno = 0;
    // Other forms are parsed and rewritten: "007" becomes "7" and "-0" becomes "0".
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE) {
        errno = 0;
        // Values beyond long long but within unsigned long long, such as 18446744073709551615, are
        // kept as unsigned text. Text with no digits, larger values and out-of-range negatives
        // give null, and the element is dropped.
        const unsigned long long large = std::strtoull(text, &end, 10);
        if (end == text || errno == ERANGE || text[0] == '-') {
            return nullptr;
        }
        return new GxString(plisttext::unsignedText(large));
    }
    return new GxString(plisttext::integerText(value));
}

GxString* realValue(const char* text) {
    std::string shortest;
    // Plain decimals are rewritten without parsing, for example "1.50" to "1.5".
    if (plisttext::plainDecimalRealText(text, shortest)) {
        return new GxString(shortest);
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Text that the plain-decimal check refuses, such as "1e5" or anything with more than 15
    // significant digits, is read as a double and written back in its shortest form; unreadable
    // text gives null.
    return end == text ? nullptr : new GxString(plisttext::realText(value));
}

// Converts one document; set when the tree is nested too deeply to be converted.
struct XmlReader {
    // Once set, every open loop stops and each level releases what it built, so the whole
    // conversion returns null rather than a truncated tree.
    bool tooDeep = false;

    GxObject* convert(const tinyxml2::XMLElement* element, int depth);
    GxDictionary* convertDictionary(const tinyxml2::XMLElement* element, int depth);
    GxArray* convertArray(const tinyxml2::XMLElement* element, int depth);
};

GxObject* XmlReader::convert(const tinyxml2::XMLElement* element, int depth) {
    const char* name = element->Name();
    // Switching on the first letter leaves one candidate name to compare in full; booleans become
    // "1" and "0" text.
    switch (name[0]) {
    case 'd':
        // Containers are converted one level deeper: the root container is depth 1, so the 64th
        // nested container is accepted and the 65th makes the whole list fail.
        return std::strcmp(name, kDictElement) == 0 ? convertDictionary(element, depth + 1) : nullptr;
    case 'a':
        return std::strcmp(name, kArrayElement) == 0 ? convertArray(element, depth + 1) : nullptr;
    case 's':
        return std::strcmp(name, kStringElement) == 0 ? new GxString(textOf(element)) : nullptr;
    case 'i':
        return std::strcmp(name, kIntegerElement) == 0 ? integerValue(textOf(element)) : nullptr;
    case 'r':
        return std::strcmp(name, kRealElement) == 0 ? realValue(textOf(element)) : nullptr;
    case 't':
        return std::strcmp(name, kTrueElement) == 0 ? new GxString("1") : nullptr;
    case 'f':
        return std::strcmp(name, kFalseElement) == 0 ? new GxString("0") : nullptr;
    default:
        // Dates, data and unknown elements are not engine values.
        return nullptr;
    }
}

GxDictionary* XmlReader::convertDictionary(const tinyxml2::XMLElement* element, int depth) {
    if (depth > GxPropertyList::kMaxNestingDepth) {
        tooDeep = true;
        return nullptr;
    }
    auto* dictionary = new GxDictionary();
    const tinyxml2::XMLElement* child = element->FirstChildElement();
    // Scans for a key element and takes the element after it as the value; stray elements before a
    // key are skipped.
    while (child && !tooDeep) {
        if (!named(child, kKeyElement)) {
            child = child->NextSiblingElement();
            continue;
        }
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        if (!valueElement) {
            // A trailing key with no value ends the dictionary.
            break;
        }
        // A value that converts to null, such as a date, is dropped together with its key, and the
        // scan resumes after that value.
        if (GxObject* value = convert(valueElement, depth)) {
            dictionary->setObject(value, textOf(child));
            // The dictionary now has the value, so the conversion's reference is given up.
            value->release();
        }
        child = valueElement->NextSiblingElement();
    }
    if (tooDeep) {
        dictionary->release();
        return nullptr;
    }
    return dictionary;
}

GxArray* XmlReader::convertArray(const tinyxml2::XMLElement* element, int depth) {
    if (depth > GxPropertyList::kMaxNestingDepth) {
        tooDeep = true;
        return nullptr;
    }
    // Sized once from the children, rather than regrown while they are added.
    uint32_t children = 0;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        ++children;
    }
    // An empty array element still asks for a capacity of 1.
    auto* array = new GxArray(children > 0 ? children : 1);
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child && !tooDeep;
         child = child->NextSiblingElement()) {
        // Items that do not convert are left out and later indexes close up: string, date, string
        // becomes a two-item array.
        if (GxObject* item = convert(child, depth)) {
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

// The root container of either form, or null.
GxObject* createRootObject(const void* bytes, std::size_t length) {
    if (!bytes || length == 0) {
        return nullptr;
    }
    // Binary data is recognised by its signature, and the binary reader gets the same nesting
    // limit.
    if (GxBinaryPropertyList::hasMagic(bytes, length)) {
        return GxBinaryPropertyList::createObjectWithData(bytes, length, GxPropertyList::kMaxNestingDepth);
    }
    // Entities are processed, and whitespace inside string elements is kept as written.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(static_cast<const char*>(bytes), length) != tinyxml2::XML_SUCCESS) {
        return nullptr;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // The plist wrapper is optional, so a bare dict or array root is accepted too.
    if (root && named(root, kPlistElement)) {
        root = root->FirstChildElement();
    }
    // Only a container may be the root; a document holding a lone string or integer gives null.
    if (!root || !(named(root, kDictElement) || named(root, kArrayElement))) {
        return nullptr;
    }
    XmlReader reader;
    return reader.convert(root, 0);
}

// Declared ahead because printValue and printDictionary call each other for nested containers.
void printValue(tinyxml2::XMLPrinter& printer, GxObject* value);

void printDictionary(tinyxml2::XMLPrinter& printer, GxDictionary* dictionary) {
    printer.OpenElement(kDictElement);
    const bool integerKeys = dictionary->getKeyType() == kGxDictionaryKeyTypeInteger;
    for (GxDictElement* element = dictionary->getFirstElement(); element; element = element->getNext()) {
        GxObject* value = element->getObject();
        // Entries whose value is not a string, array or dictionary are left out together with
        // their key.
        if (!dynamic_cast<GxString*>(value) && !dynamic_cast<GxArray*>(value) && !dynamic_cast<GxDictionary*>(value)) {
            continue;
        }
        // Property-list keys are text: integer keys are written in decimal rather than all as "".
        const std::string key = integerKeys ? std::to_string(element->getIntKey()) : element->getStrKeyString();
        printer.OpenElement(kKeyElement);
        printer.PushText(key.c_str());
        printer.CloseElement();
        printValue(printer, value);
    }
    printer.CloseElement();
}

void printValue(tinyxml2::XMLPrinter& printer, GxObject* value) {
    if (auto* string = dynamic_cast<GxString*>(value)) {
        printer.OpenElement(kStringElement);
        printer.PushText(string->getCString());
        printer.CloseElement();
    } else if (auto* dictionary = dynamic_cast<GxDictionary*>(value)) {
        printDictionary(printer, dictionary);
    } else if (auto* array = dynamic_cast<GxArray*>(value)) {
        printer.OpenElement(kArrayElement);
        for (GxObject* item : *array) {
            if (!item) {
                break;
            }
            printValue(printer, item);
        }
        printer.CloseElement();
    }
}

}  // namespace

GxDictionary* GxPropertyList::createDictionaryWithData(const void* bytes, std::size_t length) {
    GxObject* root = createRootObject(bytes, length);
    // A root of the other container kind is released here rather than handed out, so the caller
    // gets null.
    if (auto* dictionary = dynamic_cast<GxDictionary*>(root)) {
        return dictionary;
    }
    gxReleaseIfHeld(root);
    return nullptr;
}

GxArray* GxPropertyList::createArrayWithData(const void* bytes, std::size_t length) {
    GxObject* root = createRootObject(bytes, length);
    if (auto* array = dynamic_cast<GxArray*>(root)) {
        return array;
    }
    gxReleaseIfHeld(root);
    return nullptr;
}

bool GxPropertyList::encodeDictionary(GxDictionary* dictionary, Format format, std::string& encoded) {
    if (!dictionary) {
        return false;
    }
    if (format == Format::Binary) {
        encoded = GxBinaryPropertyList::encode(dictionary);
        return true;
    }
    // A null file makes the printer build its output in memory, and false turns off compact mode.
    tinyxml2::XMLPrinter printer(nullptr, false);
    printer.PushDeclaration(kXmlDeclaration);
    printer.PushUnknown(kDocumentType);
    printer.OpenElement(kPlistElement);
    printer.PushAttribute("version", "1.0");
    printDictionary(printer, dictionary);
    printer.CloseElement();
    // CStrSize counts the terminator, hence the minus one.
    encoded.assign(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    return true;
}

bool GxPropertyList::writeDictionaryToFile(GxDictionary* dictionary, const std::string& fullPath, Format format) {
    std::string encoded;
    // The file is written only when encoding succeeded.
    return encodeDictionary(dictionary, format, encoded) &&
           platform::writeFileAtomically(fullPath, encoded.data(), encoded.size());
}

}  // namespace gx
