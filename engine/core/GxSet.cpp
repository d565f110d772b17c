#include "engine/core/GxSet.h"

#include "engine/core/GxDataVisitor.h"

namespace gx {

GxSet::GxSet() = default;

GxSet::GxSet(const GxSet& other) : GxObject(), members_(other.members_) {
    for (GxObject* member : members_) {
        member->retain();
    }
}

GxSet::~GxSet() {
    removeAllObjects();
}

GxSet* GxSet::copy() {
    return new GxSet(*this);
}

GxSet* GxSet::mutableCopy() {
    return copy();
}

int GxSet::count() const {
    return static_cast<int>(members_.size());
}

void GxSet::addObject(GxObject* object) {
    // One reference per member: a repeated add must not take a reference nobody gives back.
    if (object != nullptr && members_.insert(object).second) {
        object->retain();
    }
}

void GxSet::removeObject(GxObject* object) {
    if (object != nullptr && members_.erase(object) > 0) {
        object->release();
    }
}

bool GxSet::containsObject(GxObject* object) const {
    return members_.count(object) > 0;
}

void GxSet::removeAllObjects() {
    // Emptied first so a member's destructor never sees a set that still lists it.
    std::set<GxObject*> members;
    members.swap(members_);
    for (GxObject* member : members) {
        member->release();
    }
}

GxSetIterator GxSet::begin() {
    return members_.begin();
}

GxSetIterator GxSet::end() {
    return members_.end();
}

void GxSet::acceptVisitor(GxDataVisitor& visitor) {
    visitor.visit(this);
}

}  // namespace gx
