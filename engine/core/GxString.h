#pragma once

#include "engine/core/GxObject.h"
#include "engine/core/GxSmallObjectPool.h"

#include <cstdarg>
#include <cstddef>
#include <string>

namespace gx {

// Boxed text; documents and property lists deliver every value through its conversions.
class GxString : public GxObject, public GxPooledAllocation {
public:
    GxString() = default;
    explicit GxString(const char* text);
    explicit GxString(const std::string& text);
    ~GxString() override;

    static GxString* create(const std::string& text);
    // The text ends at the first zero byte of the data; null for null data.
    static GxString* createWithData(const unsigned char* data, size_t length);
    static GxString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static GxString* createWithContentsOfFile(const char* fileName);

    // Formats through a 100 KiB buffer: longer output is cut. False, text unchanged, when it cannot be had.
    bool initWithFormatAndValist(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

    const char* getCString() const { return text_.c_str(); }
    const std::string& getString() const { return text_; }
    unsigned int length() const { return static_cast<unsigned int>(text_.length()); }
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False only for the empty text, "0" and "false".
    bool boolValue() const;
    int compare(const char* text) const;

    GxObject* copyWithZone(GxZone* zone) override;
    bool isEqual(const GxObject* other) override;
    void acceptVisitor(GxDataVisitor& visitor) override;

private:
    std::string text_;
};

}  // namespace gx
