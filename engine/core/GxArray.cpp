/*
 * Reference-counted array of GxObject pointers, built on the gxArray storage functions. The create
 * factories return autoreleased arrays. Every other mutation hands the work to a gxArray function,
 * which retains an object when it goes in and, by default, releases it when it comes out. Copying
 * makes a deep copy: each item is copied through its own copy().
 */
#include "engine/core/GxArray.h"

#include "engine/core/GxDataVisitor.h"
#include "engine/core/GxLog.h"

namespace gx {

// Both constructors allocate storage at once, so data_ is never null while the array is alive and
// count() and begin() can read it directly.
GxArray::GxArray() : data_(gxArrayNew(1)) {}

GxArray::GxArray(uint32_t capacity) : data_(gxArrayNew(capacity)) {}

GxArray::~GxArray() {
    gxArrayFree(data_);
}

GxArray* GxArray::create() {
    GxArray* array = new GxArray();
    array->autorelease();
    return array;
}

// Copies pointers until the first null or until count entries, whichever comes first; the array
// retains each one through addObject.
GxArray* GxArray::createWithObjects(GxObject* const* objects, size_t count) {
    GxArray* array = new GxArray();
    array->autorelease();
    if (objects[0] == nullptr) {
        // Deleting it here also takes it back out of the current pool.
        delete array;
        return nullptr;
    }
    for (size_t index = 0; index < count && objects[index] != nullptr; ++index) {
        array->addObject(objects[index]);
    }
    return array;
}

GxArray* GxArray::createWithCapacity(uint32_t capacity) {
    GxArray* array = new GxArray(capacity);
    array->autorelease();
    return array;
}

// copy() runs this class's copyWithZone, so the result is a deep copy. Autoreleasing it hands the
// reference that copy() returned to the pool, and the caller does not release it.
GxArray* GxArray::createWithArray(GxArray* other) {
    GxObject* copied = other->copy();
    copied->autorelease();
    return static_cast<GxArray*>(copied);
}

bool GxArray::init() {
    return initWithCapacity(1);
}

// gxArrayFree releases every current item before new storage is allocated, so re-initialising
// empties the array. A capacity of 0 becomes 1 in gxArrayNew.
bool GxArray::initWithCapacity(uint32_t capacity) {
    gxArrayFree(data_);
    data_ = gxArrayNew(capacity);
    return true;
}

void GxArray::addObject(GxObject* object) {
    gxArrayAppendObjectWithResize(data_, object);
}

void GxArray::addObjectsFromArray(GxArray* other) {
    if (other != nullptr) {
        gxArrayAppendArrayWithResize(data_, other->data_);
    }
}

uint32_t GxArray::indexOfObject(const GxObject* object) const {
    return gxArrayGetIndexOfObject(data_, object);
}

bool GxArray::containsObject(const GxObject* object) const {
    return gxArrayContainsObject(data_, object);
}

// gxArrayInsertObjectAtIndex retains the object, and an index equal to count() appends it.
void GxArray::insertObject(GxObject* object, uint32_t index) {
    gxArrayInsertObjectAtIndex(data_, object, index);
}

void GxArray::removeObject(GxObject* object, bool releaseObject) {
    gxArrayRemoveObject(data_, object, releaseObject);
}

void GxArray::removeObjectAtIndex(uint32_t index, bool releaseObject) {
    gxArrayRemoveObjectAtIndex(data_, index, releaseObject);
}

void GxArray::removeAllObjects() {
    gxArrayRemoveAllObjects(data_);
}

void GxArray::replaceObjectAtIndex(uint32_t index, GxObject* object) {
    // Inserting first retains the new object before the old one, now shifted to index + 1, is
    // removed and released. Replacing an item with itself therefore never drops it to zero
    // references on the way.
    gxArrayInsertObjectAtIndex(data_, object, index);
    gxArrayRemoveObjectAtIndex(data_, index + 1, true);
}

GxObject* GxArray::copyWithZone(GxZone*) {
    // The copy is sized to the current count, so the adds below never grow it.
    GxArray* copied = new GxArray(data_->count);
    for (GxObject* item : *this) {
        GxObject* itemCopy = item->copy();
        if (itemCopy == nullptr) {
            // Storing null would break every later walk; the item's class cannot be copied.
            GxLog("GxArray: skipped an item that cannot be copied (object %u)", item->getObjectId());
            continue;
        }
        copied->addObject(itemCopy);
        // addObject took the array's own reference, so the reference that copy() handed over is
        // given back here, and the array holds the only one.
        itemCopy->release();
    }
    return copied;
}

void GxArray::acceptVisitor(GxDataVisitor& visitor) {
    visitor.visit(this);
}

}  // namespace gx
