#pragma once

#include "engine/core/GxObject.h"

#include <set>

namespace gx {

typedef std::set<GxObject*>::iterator GxSetIterator;

// Retaining set of objects, walked in ascending address order.
class GxSet : public GxObject {
public:
    GxSet();
    GxSet(const GxSet& other);
    ~GxSet() override;

    // New sets with the same members, owned by the caller.
    GxSet* copy();
    GxSet* mutableCopy();

    int count() const;
    // Adding a member again changes nothing; null is ignored.
    void addObject(GxObject* object);
    // Removing an object that is not a member changes nothing.
    void removeObject(GxObject* object);
    bool containsObject(GxObject* object) const;
    void removeAllObjects();

    GxSetIterator begin();
    GxSetIterator end();

    void acceptVisitor(GxDataVisitor& visitor) override;

private:
    std::set<GxObject*> members_;
};

}  // namespace gx
