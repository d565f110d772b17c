/*
 * Two growable pointer lists. gxArray holds one reference to each GxObject it stores, and gxCArray
 * stores raw values without retaining them. Every function works on a caller-owned struct. Growth
 * doubles the capacity, and running out of memory or overflowing the capacity aborts the process.
 * gxArray can also keep free slots in front of its items: removing near the front moves the items
 * pointer forward instead of shifting the tail. Those front slots are folded back into the
 * capacity when the list empties or when growing would otherwise be needed, and blockOf recovers
 * the real heap block for free().
 */
#include "engine/core/GxArrayStorage.h"

#include "engine/core/GxObject.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gx {

namespace {

// Running out of memory for a list leaves nothing sound to go on with.
template <typename Item>
Item* allocateItems(uint32_t capacity, bool zeroFilled) {
    // Object lists are zero-filled, so unused slots read as null; plain value lists are not.
    void* block = zeroFilled ? std::calloc(capacity, sizeof(Item)) : std::malloc(sizeof(Item) * capacity);
    if (block == nullptr) {
        std::fprintf(stderr, "gx: out of memory for an array of %u items\n", capacity);
        std::abort();
    }
    return static_cast<Item*>(block);
}

template <typename Item>
Item* reallocateItems(Item* items, uint64_t capacity) {
    // The capacity arrives as 64 bits so that a doubling past the uint32_t range is caught here
    // instead of wrapping to a small block.
    if (capacity > UINT32_MAX) {
        std::fprintf(stderr, "gx: array capacity overflow\n");
        std::abort();
    }
    void* block = std::realloc(items, sizeof(Item) * capacity);
    if (block == nullptr) {
        std::fprintf(stderr, "gx: out of memory for an array of %llu items\n",
                     static_cast<unsigned long long>(capacity));
        std::abort();
    }
    return static_cast<Item*>(block);
}

// Both kinds of list, empty, with room for at least one item.
template <typename Array, typename Item>
Array* newArray(uint32_t capacity, bool zeroFilled) {
    // A capacity of 0 becomes 1, so doubleCapacity always has something to double and the stored
    // capacity is never 0.
    if (capacity == 0) {
        capacity = 1;
    }
    auto* array = new Array{};
    array->count = 0;
    array->capacity = capacity;
    array->items = allocateItems<Item>(capacity, zeroFilled);
    return array;
}

template <typename Array>
void doubleCapacity(Array* array) {
    // Widened before multiplying. For example, a capacity of 0x80000000 doubles to 0x100000000,
    // which reallocateItems rejects instead of wrapping to 0.
    const uint64_t capacity = static_cast<uint64_t>(array->capacity) * 2;
    array->items = reallocateItems(array->items, capacity);
    array->capacity = static_cast<uint32_t>(capacity);
}

// items moves forward as front slots are freed, so the pointer malloc returned lies frontSlots
// slots before it. Only this pointer may be passed to free or realloc.
GxObject** blockOf(const gxArray* array) { return array->items - array->frontSlots; }

// Moves the items back to the start of the block, so the free front slots serve appends again.
void reclaimFrontSlots(gxArray* array) {
    if (array->frontSlots == 0) {
        return;
    }
    GxObject** block = blockOf(array);
    // memmove, because the old and new ranges overlap whenever count exceeds frontSlots.
    std::memmove(block, array->items, sizeof(GxObject*) * array->count);
    // After the move, the last frontSlots slots of the used range hold stale pointers. Clearing
    // them keeps every slot past count null.
    std::memset(block + array->count, 0, sizeof(GxObject*) * array->frontSlots);
    array->items = block;
    array->capacity += array->frontSlots;
    array->frontSlots = 0;
}

}  // namespace

gxArray* gxArrayNew(uint32_t capacity) {
    return newArray<gxArray, GxObject*>(capacity, true);
}

// The list is taken by reference and set to null, so a second free of the same field does nothing.
void gxArrayFree(gxArray*& array) {
    if (array == nullptr) {
        return;
    }
    gxArrayRemoveAllObjects(array);
    // Frees the block start, not items. RemoveAllObjects has already reclaimed the front slots,
    // but blockOf stays correct either way.
    std::free(blockOf(array));
    delete array;
    array = nullptr;
}

void gxArrayDoubleCapacity(gxArray* array) {
    reclaimFrontSlots(array);
    doubleCapacity(array);
}

void gxArrayEnsureExtraCapacity(gxArray* array, uint32_t extra) {
    if (static_cast<uint64_t>(array->count) + extra > array->capacity) {
        // Reclaiming costs a move of the items, as doubling does, and frees as much room as it moves
        // when at least half the block lies in front; otherwise the block doubles.
        if (array->frontSlots >= array->count) {
            reclaimFrontSlots(array);
        }
    }
    // Example: count 3, capacity 2, frontSlots 5 and extra 1. Reclaiming gives capacity 7, and the
    // loop does not run. With frontSlots 1 instead, nothing is reclaimed, and the doubling itself
    // reclaims the slot before it reallocates.
    while (static_cast<uint64_t>(array->count) + extra > array->capacity) {
        gxArrayDoubleCapacity(array);
    }
}

// Compares pointers, not contents, and returns the first match.
uint32_t gxArrayGetIndexOfObject(const gxArray* array, const GxObject* object) {
    for (uint32_t index = 0; index < array->count; ++index) {
        if (array->items[index] == object) {
            return index;
        }
    }
    return GX_INVALID_INDEX;
}

bool gxArrayContainsObject(const gxArray* array, const GxObject* object) {
    return gxArrayGetIndexOfObject(array, object) != GX_INVALID_INDEX;
}

void gxArrayAppendObject(gxArray* array, GxObject* object) {
    // No bounds check. The caller must already have ensured room, as the WithResize variants do.
    object->retain();
    array->items[array->count] = object;
    ++array->count;
}

void gxArrayAppendObjectWithResize(gxArray* array, GxObject* object) {
    gxArrayEnsureExtraCapacity(array, 1);
    gxArrayAppendObject(array, object);
}

void gxArrayAppendArray(gxArray* array, const gxArray* other) {
    // Counted up front so appending an array to itself copies each item once.
    const uint32_t otherCount = other->count;
    for (uint32_t index = 0; index < otherCount; ++index) {
        gxArrayAppendObject(array, other->items[index]);
    }
}

void gxArrayAppendArrayWithResize(gxArray* array, const gxArray* other) {
    gxArrayEnsureExtraCapacity(array, other->count);
    gxArrayAppendArray(array, other);
}

void gxArrayInsertObjectAtIndex(gxArray* array, GxObject* object, uint32_t index) {
    gxArrayEnsureExtraCapacity(array, 1);
    // index is taken relative to items, which stays valid even when the capacity check above
    // reclaims front slots and moves the items. An index equal to count gives a tail of 0, and the
    // call is a plain append.
    const uint32_t tail = array->count - index;
    if (tail > 0) {
        std::memmove(&array->items[index + 1], &array->items[index], sizeof(GxObject*) * tail);
    }
    object->retain();
    array->items[index] = object;
    ++array->count;
}

void gxArrayRemoveAllObjects(gxArray* array) {
    while (array->count > 0) {
        --array->count;
        GxObject* object = array->items[array->count];
        // The slot is cleared and count lowered before release, so a destructor that looks at the
        // list sees neither this item nor a dangling pointer.
        array->items[array->count] = nullptr;
        object->release();
    }
    // An emptied list gets its whole block back as capacity for later appends.
    reclaimFrontSlots(array);
}

void gxArrayRemoveObjectAtIndex(gxArray* array, uint32_t index, bool releaseObject) {
    GxObject* object = array->items[index];
    // Example: count 10 and index 2. Items 0 and 1 move to slots 1 and 2, items then steps forward
    // one slot, and the block gains a front slot. Removing at index 7 instead shifts items 8 and 9
    // down.
    if (index < array->count / 2) {
        // Fewer items before the index than after it: those move up one slot.
        std::memmove(&array->items[1], &array->items[0], sizeof(GxObject*) * index);
        array->items[0] = nullptr;
        // The slot just cleared becomes a front slot, so capacity drops by one to keep items +
        // capacity at the block's end.
        ++array->items;
        ++array->frontSlots;
        --array->capacity;
        --array->count;
    } else {
        --array->count;
        const uint32_t tail = array->count - index;
        if (tail > 0) {
            std::memmove(&array->items[index], &array->items[index + 1], sizeof(GxObject*) * tail);
        }
        // The last used slot now duplicates its neighbour, and clearing it keeps the slots past
        // count null.
        array->items[array->count] = nullptr;
    }
    // With no items left, the front slots are handed back at once, so the next appends start at
    // the beginning of the block again.
    if (array->count == 0) {
        reclaimFrontSlots(array);
    }
    // Released after the list is consistent again, so a destructor that looks at it sees no stale item.
    if (releaseObject && object != nullptr) {
        object->release();
    }
}

void gxArrayRemoveObject(gxArray* array, GxObject* object, bool releaseObject) {
    const uint32_t index = gxArrayGetIndexOfObject(array, object);
    if (index != GX_INVALID_INDEX) {
        gxArrayRemoveObjectAtIndex(array, index, releaseObject);
    }
}

gxCArray* gxCArrayNew(uint32_t capacity) {
    return newArray<gxCArray, void*>(capacity, false);
}

// Nothing is released, because the values are not owned. The items pointer is the block start,
// since gxCArray never has front slots.
void gxCArrayFree(gxCArray* array) {
    if (array == nullptr) {
        return;
    }
    array->count = 0;
    std::free(array->items);
    delete array;
}

// Only the count is reset. The capacity and the old values stay in the block.
void gxCArrayRemoveAllValues(gxCArray* array) {
    array->count = 0;
}

bool gxCArrayContainsValue(const gxCArray* array, const void* value) {
    for (uint32_t index = 0; index < array->count; ++index) {
        if (array->items[index] == value) {
            return true;
        }
    }
    return false;
}

// Writes before checking the size. This relies on count < capacity on entry, which newArray sets
// up and the doubling below keeps after every append.
void gxCArrayAppendValueWithResize(gxCArray* array, void* value) {
    array->items[array->count] = value;
    ++array->count;
    if (array->count >= array->capacity) {
        doubleCapacity(array);
    }
}

// Removes only the first matching value, closing the gap by shifting the rest down one slot.
void gxCArrayRemoveValue(gxCArray* array, const void* value) {
    for (uint32_t index = 0; index < array->count; ++index) {
        if (array->items[index] == value) {
            --array->count;
            std::memmove(&array->items[index], &array->items[index + 1], sizeof(void*) * (array->count - index));
            return;
        }
    }
}

}  // namespace gx
