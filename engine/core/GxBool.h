#pragma once

#include "engine/core/GxObject.h"

namespace gx {

// Boxed truth value for containers and documents; immutable.
class GxBool : public GxObject {
public:
    explicit GxBool(bool value) : value_(value) {}

    static GxBool* create(bool value);

    bool getValue() const { return value_; }

    GxObject* copyWithZone(GxZone* zone) override;
    void acceptVisitor(GxDataVisitor& visitor) override;

private:
    bool value_;
};

}  // namespace gx
