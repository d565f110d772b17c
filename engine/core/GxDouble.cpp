/*
 * Creates, copies and visits boxed doubles: create autoreleases its box, while copyWithZone
 * returns a new box to the caller.
 */
#include "engine/core/GxDouble.h"

#include "engine/core/GxDataVisitor.h"

namespace gx {

GxDouble* GxDouble::create(double value) {
    GxDouble* box = new GxDouble(value);
    box->autorelease();
    return box;
}

GxObject* GxDouble::copyWithZone(GxZone*) {
    return new GxDouble(value_);
}

void GxDouble::acceptVisitor(GxDataVisitor& visitor) {
    visitor.visit(this);
}

}  // namespace gx
