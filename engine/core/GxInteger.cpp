/*
 * Boxes a 32-bit integer for containers: create autoreleases the new box, copyWithZone returns a
 * fresh box, and visitors are dispatched through visit.
 */
#include "engine/core/GxInteger.h"

#include "engine/core/GxDataVisitor.h"

namespace gx {

GxInteger* GxInteger::create(int32_t value) {
    GxInteger* box = new GxInteger(value);
    box->autorelease();
    return box;
}

GxObject* GxInteger::copyWithZone(GxZone*) {
    return new GxInteger(value_);
}

void GxInteger::acceptVisitor(GxDataVisitor& visitor) {
    visitor.visit(this);
}

}  // namespace gx
