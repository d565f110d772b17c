#pragma once

#include "engine/core/GxObject.h"

namespace gx {

// Boxed float for containers and documents; immutable.
class GxFloat : public GxObject {
public:
    explicit GxFloat(float value) : value_(value) {}

    static GxFloat* create(float value);

    float getValue() const { return value_; }

    GxObject* copyWithZone(GxZone* zone) override;
    void acceptVisitor(GxDataVisitor& visitor) override;

private:
    float value_;
};

}  // namespace gx
