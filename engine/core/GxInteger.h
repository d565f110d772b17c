#pragma once

#include "engine/core/GxObject.h"

#include <cstdint>

namespace gx {

// Boxed 32-bit integer for containers and documents; immutable.
class GxInteger : public GxObject {
public:
    explicit GxInteger(int32_t value) : value_(value) {}

    static GxInteger* create(int32_t value);

    int32_t getValue() const { return value_; }

    GxObject* copyWithZone(GxZone* zone) override;
    void acceptVisitor(GxDataVisitor& visitor) override;

private:
    int32_t value_;
};

}  // namespace gx
