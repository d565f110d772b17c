#pragma once

#include "engine/core/GxObject.h"

namespace gx {

// Boxed double for containers and documents; immutable.
class GxDouble : public GxObject {
public:
    explicit GxDouble(double value) : value_(value) {}

    static GxDouble* create(double value);

    double getValue() const { return value_; }

    GxObject* copyWithZone(GxZone* zone) override;
    void acceptVisitor(GxDataVisitor& visitor) override;

private:
    double value_;
};

}  // namespace gx
