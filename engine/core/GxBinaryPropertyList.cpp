/*
 * Reads and writes the binary property-list layout: a magic header, the objects one after another,
 * an offset table, and a 32-byte trailer that gives the table's entry size, the reference size,
 * the object count, the top object and the table's position. Reader checks the trailer, then walks
 * the object graph from the top object. It turns booleans, integers, reals and strings into
 * GxString, and arrays and dictionaries into GxArray and GxDictionary, skipping kinds with no
 * engine counterpart. Writer first flattens a dictionary into a numbered object list, with equal
 * strings shared, and then writes that list, its offset table and the trailer in one pass.
 */
#include "engine/core/GxBinaryPropertyList.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPropertyListText.h"
#include "engine/core/GxString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace gx {

namespace {

constexpr std::size_t kTrailerSize = 32;
constexpr unsigned char kMarkerFalse = 0x08;
constexpr unsigned char kMarkerTrue = 0x09;
constexpr unsigned char kTypeInteger = 0x1;
constexpr unsigned char kTypeReal = 0x2;
constexpr unsigned char kTypeAsciiString = 0x5;
constexpr unsigned char kTypeUtf16String = 0x6;
constexpr unsigned char kTypeArray = 0xA;
constexpr unsigned char kTypeDictionary = 0xD;
// Low nibble that says the count follows as an integer object.
constexpr unsigned char kCountFollows = 0xF;

// Reads size bytes with the most significant first. A size of 1 to 8 fits in the result.
uint64_t readBigEndian(const unsigned char* bytes, std::size_t size) {
    uint64_t value = 0;
    for (std::size_t index = 0; index < size; ++index) {
        value = value << 8 | bytes[index];
    }
    return value;
}

// One parse of one document.
class Reader {
public:
    Reader(const unsigned char* bytes, std::size_t length, int maxDepth)
        : bytes_(bytes), length_(length), maxDepth_(maxDepth) {}

    GxObject* readRoot();

private:
    enum class Outcome { Value, Skipped, Malformed };

    // The object at the index: a new engine object (Value), a kind that is left out (Skipped), or bad data.
    Outcome readObject(uint64_t index, int depth, GxObject*& object);
    Outcome readContainer(unsigned char type, std::size_t start, uint64_t count, uint64_t index, int depth,
                          GxObject*& object);
    bool readKey(uint64_t index, std::string& key);
    // Count of a variable-length object at `position` (the marker byte); advances `position` past it.
    bool readCount(std::size_t& position, unsigned char lowNibble, uint64_t& count);
    bool objectOffset(uint64_t index, std::size_t& offset) const;
    // True when `count` items of `itemSize` bytes fit between `position` and the offset table.
    bool fits(std::size_t position, uint64_t count, uint64_t itemSize) const;

    const unsigned char* bytes_;
    std::size_t length_;
    int maxDepth_;
    std::size_t offsetSize_ = 0;
    std::size_t referenceSize_ = 0;
    uint64_t objectCount_ = 0;
    std::size_t offsetTable_ = 0;
    // Containers already converted: a second reference (shared or cyclic) is refused.
    std::vector<bool> containerSeen_;
};

// Divides the room instead of multiplying count by itemSize, so a huge count from the data cannot
// overflow and pass the check. An itemSize of 0 always fits.
bool Reader::fits(std::size_t position, uint64_t count, uint64_t itemSize) const {
    if (position > offsetTable_) {
        return false;
    }
    const uint64_t room = offsetTable_ - position;
    return itemSize == 0 || count <= room / itemSize;
}

bool Reader::objectOffset(uint64_t index, std::size_t& offset) const {
    if (index >= objectCount_) {
        return false;
    }
    // index is below objectCount_, and readRoot has checked that objectCount_ entries fit before
    // the trailer, so this read stays inside the data.
    const uint64_t value = readBigEndian(bytes_ + offsetTable_ + index * offsetSize_, offsetSize_);
    // The offset must lie past the magic and before the offset table, so at least the marker byte
    // at it can be read.
    if (value < GxBinaryPropertyList::kMagicSize || value >= offsetTable_) {
        return false;
    }
    offset = static_cast<std::size_t>(value);
    return true;
}

bool Reader::readCount(std::size_t& position, unsigned char lowNibble, uint64_t& count) {
    ++position;
    if (lowNibble != kCountFollows) {
        count = lowNibble;
        return true;
    }
    // An extended count must be an integer object of 1, 2, 4 or 8 bytes (exponent 0 to 3).
    // Example: a count of 20 is written as 0xF in the marker, then 0x10 and the byte 0x14.
    if (position >= offsetTable_ || bytes_[position] >> 4 != kTypeInteger || (bytes_[position] & 0x0F) > 3) {
        return false;
    }
    const std::size_t size = std::size_t(1) << (bytes_[position] & 0x0F);
    if (!fits(position + 1, size, 1)) {
        return false;
    }
    count = readBigEndian(bytes_ + position + 1, size);
    position += 1 + size;
    return true;
}

bool Reader::readKey(uint64_t index, std::string& key) {
    std::size_t position = 0;
    if (!objectOffset(index, position)) {
        return false;
    }
    const unsigned char marker = bytes_[position];
    uint64_t count = 0;
    if (!readCount(position, marker & 0x0F, count)) {
        return false;
    }
    // Keys must be strings. Any other kind makes readKey fail, and the enclosing dictionary is
    // then rejected as malformed.
    if (marker >> 4 == kTypeAsciiString && fits(position, count, 1)) {
        key.assign(reinterpret_cast<const char*>(bytes_ + position), static_cast<std::size_t>(count));
        return true;
    }
    if (marker >> 4 == kTypeUtf16String && fits(position, count, 2)) {
        key = plisttext::utf8FromUtf16BigEndian(bytes_ + position, static_cast<std::size_t>(count));
        return true;
    }
    return false;
}

Reader::Outcome Reader::readContainer(unsigned char type, std::size_t start, uint64_t count, uint64_t index,
                                      int depth, GxObject*& object) {
    // depth has already been raised by readObject, so maxDepth_ bounds the nesting of containers.
    // Scalars do not count toward it.
    if (depth > maxDepth_) {
        return Outcome::Malformed;
    }
    // The mark is set before the children are read, so a container that refers to itself, directly
    // or through a descendant, is refused instead of recursing forever.
    if (containerSeen_[index]) {
        return Outcome::Malformed;
    }
    containerSeen_[index] = true;
    // A dictionary stores count key references followed by count value references, so it needs
    // twice the room. The multiplication is checked for overflow first.
    const uint64_t referenceLists = type == kTypeDictionary ? 2 : 1;
    if (count > UINT64_MAX / referenceLists || !fits(start, count * referenceLists, referenceSize_)) {
        return Outcome::Malformed;
    }
    auto reference = [&](uint64_t slot) {
        return readBigEndian(bytes_ + start + slot * referenceSize_, referenceSize_);
    };
    if (type == kTypeArray) {
        auto* array = new GxArray();
        for (uint64_t item = 0; item < count; ++item) {
            GxObject* value = nullptr;
            const Outcome outcome = readObject(reference(item), depth, value);
            if (outcome == Outcome::Malformed) {
                array->release();
                return Outcome::Malformed;
            }
            // A skipped child leaves value null and is left out, so the array can be shorter than
            // count.
            if (value) {
                array->addObject(value);
                value->release();
            }
        }
        object = array;
        return Outcome::Value;
    }
    auto* dictionary = new GxDictionary();
    for (uint64_t entry = 0; entry < count; ++entry) {
        std::string key;
        GxObject* value = nullptr;
        const bool keyRead = readKey(reference(entry), key);
        // The value references start after all count key references. A key that is not a string
        // ends the whole parse as malformed.
        const Outcome outcome = keyRead ? readObject(reference(count + entry), depth, value) : Outcome::Malformed;
        if (outcome == Outcome::Malformed) {
            dictionary->release();
            return Outcome::Malformed;
        }
        if (value) {
            dictionary->setObject(value, key);
            value->release();
        }
    }
    object = dictionary;
    return Outcome::Value;
}

Reader::Outcome Reader::readObject(uint64_t index, int depth, GxObject*& object) {
    object = nullptr;
    std::size_t position = 0;
    if (!objectOffset(index, position)) {
        return Outcome::Malformed;
    }
    const unsigned char marker = bytes_[position];
    const unsigned char type = marker >> 4;
    const unsigned char lowNibble = marker & 0x0F;
    if (marker == kMarkerFalse || marker == kMarkerTrue) {
        // Booleans become the strings "1" and "0", as the engine has no boolean object.
        object = new GxString(marker == kMarkerTrue ? "1" : "0");
        return Outcome::Value;
    }
    if (type == kTypeInteger) {
        // lowNibble is an exponent: 0 to 4 gives 1, 2, 4, 8 or 16 bytes.
        if (lowNibble > 4 || !fits(position + 1, std::size_t(1) << lowNibble, 1)) {
            return Outcome::Malformed;
        }
        const std::size_t size = std::size_t(1) << lowNibble;
        const unsigned char* digits = bytes_ + position + 1;
        if (size == 16) {
            // 128-bit integers hold unsigned values above the signed 64-bit range.
            if (readBigEndian(digits, 8) != 0) {
                return Outcome::Skipped;
            }
            object = new GxString(plisttext::unsignedText(readBigEndian(digits + 8, 8)));
        } else {
            const uint64_t raw = readBigEndian(digits, size);
            // Only the 8-byte form is signed. All 0xFF bytes give "-1" at size 8 but "255" at size
            // 1.
            object = new GxString(size == 8 ? plisttext::integerText(static_cast<int64_t>(raw))
                                            : plisttext::unsignedText(raw));
        }
        return Outcome::Value;
    }
    if (type == kTypeReal) {
        // Nibble 2 means a 4-byte float and nibble 3 an 8-byte double, both stored big-endian.
        // memcpy reinterprets the bits after they are read into host order.
        if ((lowNibble != 2 && lowNibble != 3) || !fits(position + 1, std::size_t(1) << lowNibble, 1)) {
            return Outcome::Malformed;
        }
        const uint64_t raw = readBigEndian(bytes_ + position + 1, std::size_t(1) << lowNibble);
        if (lowNibble == 2) {
            float value = 0;
            const uint32_t narrow = static_cast<uint32_t>(raw);
            std::memcpy(&value, &narrow, sizeof(value));
            object = new GxString(plisttext::floatText(value));
        } else {
            double value = 0;
            std::memcpy(&value, &raw, sizeof(value));
            object = new GxString(plisttext::realText(value));
        }
        return Outcome::Value;
    }
    if (type != kTypeAsciiString && type != kTypeUtf16String && type != kTypeArray && type != kTypeDictionary) {
        // Null, fill, dates, data, identifiers and sets are not engine values.
        return Outcome::Skipped;
    }
    uint64_t count = 0;
    if (!readCount(position, lowNibble, count)) {
        return Outcome::Malformed;
    }
    if (type == kTypeAsciiString) {
        if (!fits(position, count, 1)) {
            return Outcome::Malformed;
        }
        object = new GxString(std::string(reinterpret_cast<const char*>(bytes_ + position), static_cast<std::size_t>(count)));
        return Outcome::Value;
    }
    if (type == kTypeUtf16String) {
        if (!fits(position, count, 2)) {
            return Outcome::Malformed;
        }
        object = new GxString(plisttext::utf8FromUtf16BigEndian(bytes_ + position, static_cast<std::size_t>(count)));
        return Outcome::Value;
    }
    // Only arrays and dictionaries reach this point. The depth is raised one level for the
    // container's children.
    return readContainer(type, position, count, index, depth + 1, object);
}

GxObject* Reader::readRoot() {
    // hasMagic already requires the magic's length, and the second test also requires room for the
    // trailer. Both must hold before the trailer is read from the end.
    if (!GxBinaryPropertyList::hasMagic(bytes_, length_) || length_ < GxBinaryPropertyList::kMagicSize + kTrailerSize) {
        return nullptr;
    }
    const unsigned char* trailer = bytes_ + length_ - kTrailerSize;
    offsetSize_ = trailer[6];
    referenceSize_ = trailer[7];
    objectCount_ = readBigEndian(trailer + 8, 8);
    const uint64_t topObject = readBigEndian(trailer + 16, 8);
    const uint64_t offsetTable = readBigEndian(trailer + 24, 8);
    const std::size_t tableLimit = length_ - kTrailerSize;
    // Rejects sizes outside 1 to 8 bytes, an empty object list, a top object outside it, and an
    // offset table that overlaps the magic or the trailer. The last test checks that objectCount_
    // entries of offsetSize_ bytes fit before the trailer, using a division so that it cannot
    // overflow.
    if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8 || objectCount_ == 0 ||
        topObject >= objectCount_ || offsetTable < GxBinaryPropertyList::kMagicSize || offsetTable > tableLimit ||
        objectCount_ > (tableLimit - offsetTable) / offsetSize_) {
        return nullptr;
    }
    offsetTable_ = static_cast<std::size_t>(offsetTable);
    containerSeen_.assign(static_cast<std::size_t>(objectCount_), false);
    GxObject* root = nullptr;
    // A top object that is skipped, such as a date, also gives null, as does any malformed object
    // anywhere in the graph.
    if (readObject(topObject, 0, root) != Outcome::Value) {
        gxReleaseIfHeld(root);
        return nullptr;
    }
    return root;
}

// Flattens engine containers into numbered objects, then lays them out.
class Writer {
public:
    std::string encode(GxDictionary* dictionary);

private:
    struct Object {
        enum class Kind { String, Array, Dictionary } kind;
        std::string text;
        std::vector<uint64_t> references;
    };

    // Depth-first, with each container placed before its children. The dictionary passed to encode
    // is therefore always object 0, the top object the trailer names.
    uint64_t add(GxObject* value);
    uint64_t addString(const std::string& text);
    void appendCount(std::string& out, unsigned char type, uint64_t count) const;
    void appendReference(std::string& out, uint64_t reference) const;

    std::vector<Object> objects_;
    // Equal strings (keys above all) are stored once.
    std::unordered_map<std::string, uint64_t> stringIndex_;
    std::size_t referenceSize_ = 1;
};

std::size_t bytesNeeded(uint64_t value) {
    std::size_t size = 1;
    while (size < 8 && value >> (8 * size) != 0) {
        ++size;
    }
    return size;
}

void appendBigEndian(std::string& out, uint64_t value, std::size_t size) {
    for (std::size_t index = size; index > 0; --index) {
        out += static_cast<char>(value >> (8 * (index - 1)));
    }
}

uint64_t Writer::addString(const std::string& text) {
    const auto found = stringIndex_.find(text);
    if (found != stringIndex_.end()) {
        return found->second;
    }
    // The string index records the new object's position, so later equal strings reuse it and are
    // written once.
    objects_.push_back(Object{Object::Kind::String, text, {}});
    stringIndex_.emplace(text, objects_.size() - 1);
    return objects_.size() - 1;
}

// Index of the value's object, or UINT64_MAX for values the form leaves out.
uint64_t Writer::add(GxObject* value) {
    if (auto* string = dynamic_cast<GxString*>(value)) {
        return addString(string->getString());
    }
    if (auto* array = dynamic_cast<GxArray*>(value)) {
        const uint64_t index = objects_.size();
        // A placeholder is pushed first to reserve the index. The references are filled in only
        // after the children are added, because push_back can move objects_ and would leave a held
        // reference dangling.
        objects_.push_back(Object{Object::Kind::Array, {}, {}});
        std::vector<uint64_t> references;
        for (GxObject* item : *array) {
            if (!item) {
                break;
            }
            const uint64_t reference = add(item);
            if (reference != UINT64_MAX) {
                references.push_back(reference);
            }
        }
        objects_[index].references = std::move(references);
        return index;
    }
    if (auto* dictionary = dynamic_cast<GxDictionary*>(value)) {
        const uint64_t index = objects_.size();
        objects_.push_back(Object{Object::Kind::Dictionary, {}, {}});
        const bool integerKeys = dictionary->getKeyType() == kGxDictionaryKeyTypeInteger;
        std::vector<uint64_t> keys;
        std::vector<uint64_t> values;
        for (GxDictElement* element = dictionary->getFirstElement(); element; element = element->getNext()) {
            // Entries with a null value, or with a value the format leaves out, are dropped
            // together with their keys, so keys and values stay paired.
            const uint64_t reference = element->getObject() ? add(element->getObject()) : UINT64_MAX;
            if (reference == UINT64_MAX) {
                continue;
            }
            // Integer keys are written as decimal text, because keys in this format are strings.
            keys.push_back(addString(integerKeys ? std::to_string(element->getIntKey()) : element->getStrKeyString()));
            values.push_back(reference);
        }
        // Keys first, then values, matching the layout readContainer expects.
        keys.insert(keys.end(), values.begin(), values.end());
        objects_[index].references = std::move(keys);
        return index;
    }
    return UINT64_MAX;
}

void Writer::appendCount(std::string& out, unsigned char type, uint64_t count) const {
    // Counts below 15 fit in the marker's low nibble. Example: 300 needs 2 bytes, so the marker
    // gets 0xF and is followed by 0x11, 0x01 and 0x2C.
    if (count < kCountFollows) {
        out += static_cast<char>(type << 4 | count);
        return;
    }
    out += static_cast<char>(type << 4 | kCountFollows);
    const std::size_t size = bytesNeeded(count);
    // Rounds the byte count up to a power of two, so 3 bytes become 4 and 5 to 7 bytes become 8,
    // because the integer marker only encodes 1, 2, 4 or 8.
    const std::size_t power = size <= 1 ? 0 : size <= 2 ? 1 : size <= 4 ? 2 : 3;
    out += static_cast<char>(kTypeInteger << 4 | power);
    appendBigEndian(out, count, std::size_t(1) << power);
}

void Writer::appendReference(std::string& out, uint64_t reference) const {
    appendBigEndian(out, reference, referenceSize_);
}

std::string Writer::encode(GxDictionary* dictionary) {
    add(dictionary);
    // The reference width comes from the object count. For example, 300 objects need 2-byte
    // references.
    referenceSize_ = bytesNeeded(objects_.size());
    std::string out(GxBinaryPropertyList::kMagic, GxBinaryPropertyList::kMagicSize);
    std::vector<uint64_t> offsets;
    offsets.reserve(objects_.size());
    for (const Object& object : objects_) {
        offsets.push_back(out.size());
        if (object.kind == Object::Kind::String) {
            // Text made only of bytes below 0x80 is stored as single-byte ASCII. Anything else is
            // converted to UTF-16, and the stored count is in 16-bit units, not bytes.
            const bool ascii = std::all_of(object.text.begin(), object.text.end(),
                                           [](char character) { return static_cast<unsigned char>(character) < 0x80; });
            if (ascii) {
                appendCount(out, kTypeAsciiString, object.text.size());
                out += object.text;
            } else {
                const std::u16string units = plisttext::utf16FromUtf8(object.text);
                appendCount(out, kTypeUtf16String, units.size());
                for (const char16_t unit : units) {
                    appendBigEndian(out, unit, 2);
                }
            }
            continue;
        }
        const bool isArray = object.kind == Object::Kind::Array;
        appendCount(out, isArray ? kTypeArray : kTypeDictionary,
                    isArray ? object.references.size() : object.references.size() / 2);
        for (const uint64_t reference : object.references) {
            appendReference(out, reference);
        }
    }
    const uint64_t offsetTable = out.size();
    // The offset width comes from the largest offset, the table's own position, so every object
    // offset before it fits.
    const std::size_t offsetSize = bytesNeeded(offsetTable);
    for (const uint64_t offset : offsets) {
        appendBigEndian(out, offset, offsetSize);
    }
    // Trailer: six unused zero bytes, the two widths, then the object count, top object 0, and the
    // table position as 8-byte values. This makes 32 bytes, as readRoot expects.
    out.append(6, '\0');
    out += static_cast<char>(offsetSize);
    out += static_cast<char>(referenceSize_);
    appendBigEndian(out, objects_.size(), 8);
    appendBigEndian(out, 0, 8);
    appendBigEndian(out, offsetTable, 8);
    return out;
}

}  // namespace

bool GxBinaryPropertyList::hasMagic(const void* bytes, std::size_t length) {
    return bytes && length >= kMagicSize && std::memcmp(bytes, kMagic, kMagicSize) == 0;
}

// Returns a new object that the caller must release, or null for data that is not a binary
// property list, is malformed or nests deeper than maxDepth.
GxObject* GxBinaryPropertyList::createObjectWithData(const void* bytes, std::size_t length, int maxDepth) {
    Reader reader(static_cast<const unsigned char*>(bytes), length, maxDepth);
    return reader.readRoot();
}

std::string GxBinaryPropertyList::encode(GxDictionary* dictionary) {
    Writer writer;
    return writer.encode(dictionary);
}

}  // namespace gx
