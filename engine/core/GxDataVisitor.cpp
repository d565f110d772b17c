/*
 * Default handlers for the data visitor: each of the eight typed visit overloads hands the value
 * on to visitObject. A value's acceptVisitor calls visit(this), so the overload chosen follows the
 * value's own class, and a subclass overrides only the kinds it handles.
 */
#include "engine/core/GxDataVisitor.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxBool.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxDouble.h"
#include "engine/core/GxFloat.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxSet.h"
#include "engine/core/GxString.h"

namespace gx {

// A visitor that cares only about some classes treats the rest as plain objects.
void GxDataVisitor::visit(const GxBool* value) {
    visitObject(value);
}

void GxDataVisitor::visit(const GxInteger* value) {
    visitObject(value);
}

void GxDataVisitor::visit(const GxFloat* value) {
    visitObject(value);
}

void GxDataVisitor::visit(const GxDouble* value) {
    visitObject(value);
}

void GxDataVisitor::visit(const GxString* value) {
    visitObject(value);
}

void GxDataVisitor::visit(const GxArray* value) {
    visitObject(value);
}

void GxDataVisitor::visit(const GxDictionary* value) {
    visitObject(value);
}

void GxDataVisitor::visit(const GxSet* value) {
    visitObject(value);
}

}  // namespace gx
