/*
 * Boxes a float for containers: create autoreleases the new box, copyWithZone returns a fresh box,
 * and visitors are dispatched through visit.
 */
#include "engine/core/GxFloat.h"

#include "engine/core/GxDataVisitor.h"

namespace gx {

GxFloat* GxFloat::create(float value) {
    GxFloat* box = new GxFloat(value);
    box->autorelease();
    return box;
}

GxObject* GxFloat::copyWithZone(GxZone*) {
    return new GxFloat(value_);
}

void GxFloat::acceptVisitor(GxDataVisitor& visitor) {
    visitor.visit(this);
}

}  // namespace gx
