#pragma once

#include <string>
#include <type_traits>
#include <vector>

namespace noxvale {

// The printf conversions of a message text from the scenes file, read once when the text is
// loaded. Texts come from outside the program, so a text is only ever used as a format when its
// conversions are exactly those of the values the screen passes.
class NXMessageFormat {
public:
    // What one conversion consumes (and what one passed value is).
    enum class Argument { Int, Long, LongLong, Double, Text };

    NXMessageFormat() = default;
    explicit NXMessageFormat(const std::string& text);

    // A label shows at most this many characters: no field is wider or more precise.
    static constexpr int kLargestField = 1023;

    // False for a text with a conversion that is not allowed: one that writes through a pointer
    // (%n), takes its width or precision from the values (*), is wider or more precise than a
    // label can show, or is unknown or unfinished.
    bool isUsable() const { return usable_; }
    const std::vector<Argument>& conversions() const { return conversions_; }
    // The text is usable and its conversions take the values, in order: a number's conversion takes
    // any integer value of its length ("%lld" a long long, and a long of the same length).
    bool accepts(const std::vector<Argument>& values) const;

    // The argument kind of a value of type T as it travels through printf's variable arguments.
    template <typename T>
    static constexpr Argument argumentOf() {
        using Value = std::decay_t<T>;
        if constexpr (std::is_same_v<Value, const char*> || std::is_same_v<Value, char*>) {
            return Argument::Text;
        } else if constexpr (std::is_floating_point_v<Value>) {
            static_assert(!std::is_same_v<Value, long double>, "long double values are not shown");
            return Argument::Double;
        } else {
            static_assert(std::is_integral_v<Value> || std::is_enum_v<Value>, "only numbers and texts are shown");
            if constexpr (sizeof(Value) <= sizeof(int)) {
                return Argument::Int;
            } else if constexpr (sizeof(Value) == sizeof(long)) {
                return Argument::Long;
            } else {
                return Argument::LongLong;
            }
        }
    }

private:
    bool usable_ = true;
    std::vector<Argument> conversions_;
};

}  // namespace noxvale
