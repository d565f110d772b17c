/*
 * Boxed bool: create returns an autoreleased box, copyWithZone a new box the caller owns, and
 * visitors receive it through visit(GxBool*).
 */
#include "engine/core/GxBool.h"

#include "engine/core/GxDataVisitor.h"

namespace gx {

GxBool* GxBool::create(bool value) {
    GxBool* box = new GxBool(value);
    box->autorelease();
    return box;
}

GxObject* GxBool::copyWithZone(GxZone*) {
    return new GxBool(value_);
}

void GxBool::acceptVisitor(GxDataVisitor& visitor) {
    visitor.visit(this);
}

}  // namespace gx
