#pragma once

#include "engine/core/GxArrayStorage.h"
#include "engine/core/GxObject.h"
#include "engine/core/GxSmallObjectPool.h"

#include <cstddef>

namespace gx {

// Retaining, growable array of objects.
class GxArray : public GxObject, public GxPooledAllocation {
public:
    GxArray();
    explicit GxArray(uint32_t capacity);
    ~GxArray() override;

    static GxArray* create();
    // Objects up to a terminating null; null when the first object is null. Each argument is converted
    // to GxObject* on the way in, so objects of classes with several bases are stored correctly.
    template <typename... Objects>
    static GxArray* create(GxObject* object, Objects... objects) {
        GxObject* const listed[] = {object, static_cast<GxObject*>(objects)...};
        return createWithObjects(listed, 1 + sizeof...(Objects));
    }
    static GxArray* createWithCapacity(uint32_t capacity);
    // Deep copy of the other array, autoreleased.
    static GxArray* createWithArray(GxArray* other);

    // Drops the current items and starts again with capacity 1.
    bool init();
    bool initWithCapacity(uint32_t capacity);

    void addObject(GxObject* object);
    void addObjectsFromArray(GxArray* other);
    uint32_t count() const { return data_->count; }
    uint32_t capacity() const { return data_->capacity; }
    // GX_INVALID_INDEX when absent.
    uint32_t indexOfObject(const GxObject* object) const;
    // No bounds test: index < count().
    GxObject* objectAtIndex(uint32_t index) const { return data_->items[index]; }
    bool containsObject(const GxObject* object) const;
    // index <= count().
    void insertObject(GxObject* object, uint32_t index);
    void removeObject(GxObject* object, bool releaseObject = true);
    void removeObjectAtIndex(uint32_t index, bool releaseObject = true);
    void removeAllObjects();
    void replaceObjectAtIndex(uint32_t index, GxObject* object);

    GxObject* copyWithZone(GxZone* zone) override;
    void acceptVisitor(GxDataVisitor& visitor) override;

    // The items as they are now, for index-based walks and range-for.
    GxObject** begin() const { return data_->items; }
    GxObject** end() const { return data_->items + data_->count; }
    gxArray* getData() const { return data_; }

private:
    static GxArray* createWithObjects(GxObject* const* objects, size_t count);

    gxArray* data_;
};

}  // namespace gx
