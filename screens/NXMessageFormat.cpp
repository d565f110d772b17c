/*
 * Scans a message text once for its printf conversions and records what each consumes, so that a
 * list of value kinds can later be checked against them. The constructor walks the text left to
 * right, skipping plain characters and %%. For each conversion it reads flags, a bounded width and
 * precision, up to two l modifiers and the letter. Any conversion it cannot place marks the text
 * unusable and stops the scan.
 */
#include "screens/NXMessageFormat.h"

#include <cstring>

namespace noxvale {

namespace {

constexpr const char* kFlags = "-+ #0'";
constexpr const char* kIntegerConversions = "diouxXc";
constexpr const char* kFloatConversions = "fFeEgGaA";

bool isOneOf(char character, const char* set) {
    return character != '\0' && std::strchr(set, character) != nullptr;
}

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

// Reads a width or precision; false when it is larger than a label can show.
bool readBoundedNumber(const char*& cursor) {
    int number = 0;
    while (isDigit(*cursor)) {
        number = number * 10 + (*cursor++ - '0');
        // Checked after every digit, so the number stops long before int overflow: "1023" passes,
        // while "1024" fails at its fourth digit.
        if (number > NXMessageFormat::kLargestField) {
            return false;
        }
    }
    return true;
}

// How many bytes a value of the kind takes in the variable arguments; 0 for those that are no integer.
std::size_t integerLength(NXMessageFormat::Argument kind) {
    switch (kind) {
    case NXMessageFormat::Argument::Int:
        return sizeof(int);
    case NXMessageFormat::Argument::Long:
        return sizeof(long);
    case NXMessageFormat::Argument::LongLong:
        return sizeof(long long);
    default:
        return 0;
    }
}

bool takes(NXMessageFormat::Argument conversion, NXMessageFormat::Argument value) {
    const std::size_t length = integerLength(conversion);
    // Integer conversions match by byte size, so where long and long long are both eight bytes,
    // %lld takes a Long value; other kinds must match exactly.
    return length != 0 ? length == integerLength(value) : conversion == value;
}

}  // namespace

bool NXMessageFormat::accepts(const std::vector<Argument>& values) const {
    // A count mismatch rejects the values before any kind is compared.
    if (!usable_ || values.size() != conversions_.size()) {
        return false;
    }
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (!takes(conversions_[index], values[index])) {
            return false;
        }
    }
    return true;
}

NXMessageFormat::NXMessageFormat(const std::string& text) {
    const char* cursor = text.c_str();
    while (*cursor != '\0') {
        if (*cursor++ != '%') {
            continue;
        }
        if (*cursor == '%') {
            ++cursor;
            continue;
        }
        while (isOneOf(*cursor, kFlags)) {
            ++cursor;
        }
        bool bounded = readBoundedNumber(cursor);
        if (*cursor == '.') {
            ++cursor;
            bounded = bounded && readBoundedNumber(cursor);
        }
        if (!bounded) {
            usable_ = false;
            return;
        }
        int longs = 0;
        // A third l is read as the conversion letter and rejected below.
        while (*cursor == 'l' && longs < 2) {
            ++longs;
            ++cursor;
        }
        const char conversion = *cursor;
        if (conversion == '\0') {
            usable_ = false;
            return;
        }
        ++cursor;
        if (isOneOf(conversion, kIntegerConversions) && !(conversion == 'c' && longs > 0)) {
            conversions_.push_back(longs == 0 ? Argument::Int : longs == 1 ? Argument::Long : Argument::LongLong);
        } else if (isOneOf(conversion, kFloatConversions) && longs < 2) {
            conversions_.push_back(Argument::Double);
        } else if (conversion == 's' && longs == 0) {
            conversions_.push_back(Argument::Text);
        } else {
            usable_ = false;
            return;
        }
    }
}

}  // namespace noxvale
