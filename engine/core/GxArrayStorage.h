#pragma once

#include <cstdint>

namespace gx {

class GxObject;

// Returned by index searches that find nothing.
constexpr uint32_t GX_INVALID_INDEX = 0xFFFFFFFFu;

// Growable list of objects that holds one reference per item.
struct gxArray {
    uint32_t count;
    uint32_t capacity;  // slots from items on; never 0
    GxObject** items;
    // Free slots before items in the heap block: removals in the front half shift the items before
    // the removed one, so taking the first item is as cheap as taking the last.
    uint32_t frontSlots;
};

// Growable list of plain pointer values; retains nothing.
struct gxCArray {
    uint32_t count;
    uint32_t capacity;  // never 0
    void** items;
};

gxArray* gxArrayNew(uint32_t capacity);
void gxArrayFree(gxArray*& array);
void gxArrayDoubleCapacity(gxArray* array);
void gxArrayEnsureExtraCapacity(gxArray* array, uint32_t extra);
uint32_t gxArrayGetIndexOfObject(const gxArray* array, const GxObject* object);
bool gxArrayContainsObject(const gxArray* array, const GxObject* object);
// The caller has ensured room for the item.
void gxArrayAppendObject(gxArray* array, GxObject* object);
void gxArrayAppendObjectWithResize(gxArray* array, GxObject* object);
// The caller has ensured room for the other array's items.
void gxArrayAppendArray(gxArray* array, const gxArray* other);
void gxArrayAppendArrayWithResize(gxArray* array, const gxArray* other);
void gxArrayInsertObjectAtIndex(gxArray* array, GxObject* object, uint32_t index);
// Releases the items from the last to the first; the capacity stays.
void gxArrayRemoveAllObjects(gxArray* array);
void gxArrayRemoveObjectAtIndex(gxArray* array, uint32_t index, bool releaseObject = true);
void gxArrayRemoveObject(gxArray* array, GxObject* object, bool releaseObject = true);

gxCArray* gxCArrayNew(uint32_t capacity);
void gxCArrayFree(gxCArray* array);
void gxCArrayRemoveAllValues(gxCArray* array);
bool gxCArrayContainsValue(const gxCArray* array, const void* value);
// Always leaves a free slot for the next append.
void gxCArrayAppendValueWithResize(gxCArray* array, void* value);
void gxCArrayRemoveValue(gxCArray* array, const void* value);

}  // namespace gx
