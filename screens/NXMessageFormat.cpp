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

}  // namespace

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
        while (isDigit(*cursor)) {
            ++cursor;
        }
        if (*cursor == '.') {
            ++cursor;
            while (isDigit(*cursor)) {
                ++cursor;
            }
        }
        int longs = 0;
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
