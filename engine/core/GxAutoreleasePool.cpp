#include "engine/core/GxAutoreleasePool.h"

#include "engine/core/GxArray.h"

namespace gx {

GxAutoreleasePool::GxAutoreleasePool() : managedObjects_(new GxArray(1)) {}

GxAutoreleasePool::~GxAutoreleasePool() {
    delete managedObjects_;
}

void GxAutoreleasePool::addObject(GxObject* object) {
    managedObjects_->addObject(object);
    ++object->autoreleaseCount_;
    object->release();
}

uint32_t GxAutoreleasePool::removeObject(GxObject* object, uint32_t count) {
    // One walk from the end: an object deleted while it sits in the current pool was mostly
    // autoreleased a moment ago. Its entries are all alike, so which of them go does not matter.
    gxArray* entries = managedObjects_->getData();
    uint32_t removed = 0;
    for (uint32_t index = entries->count; index > 0 && removed < count; --index) {
        if (entries->items[index - 1] == object) {
            gxArrayRemoveObjectAtIndex(entries, index - 1, false);
            ++removed;
        }
    }
    return removed;
}

void GxAutoreleasePool::clear() {
    // One entry at a time from the end: an object autoreleased by a destructor during the drain is
    // appended behind the cursor and drained in the same pass, with its count kept in step.
    gxArray* entries = managedObjects_->getData();
    while (entries->count > 0) {
        --entries->count;
        GxObject* object = entries->items[entries->count];
        entries->items[entries->count] = nullptr;
        --object->autoreleaseCount_;
        object->release();
    }
}

bool GxAutoreleasePool::contains(GxObject* object) const {
    return managedObjects_->containsObject(object);
}

uint32_t GxAutoreleasePool::count() const {
    return managedObjects_->count();
}

}  // namespace gx
