#pragma once

#include <cstdint>

namespace gx {

class GxObject;
class GxZone;
class GxDataVisitor;

// Copy protocol: each class of a hierarchy copies its own fields into the object carried by the zone.
class GxCopying {
public:
    virtual ~GxCopying() = default;
    virtual GxObject* copyWithZone(GxZone* zone);
};

// Base of every engine object: reference counted, deleted when the last reference is released.
class GxObject : public GxCopying {
public:
    GxObject();
    GxObject(const GxObject&) = delete;
    GxObject& operator=(const GxObject&) = delete;
    ~GxObject() override;

    void retain();
    // Deletes the object when the count reaches 0; callers release only references they hold.
    void release();
    // Hands the caller's reference to the current autorelease pool.
    GxObject* autorelease();
    // A new object with count 1 owned by the caller, or null for classes that cannot be copied.
    GxObject* copy();
    uint32_t retainCount() const { return referenceCount_; }

    virtual bool isEqual(const GxObject* other);
    virtual void acceptVisitor(GxDataVisitor& visitor);
    // Per-frame hook for objects scheduled for updates; delta is the frame time in seconds.
    virtual void update(float delta);

    // How many engine objects exist now: a count that grows while the same screens come and go is a leak.
    static uint32_t liveObjectCount();

    // Unique, starting at 1 for the first object of the process; never reused.
    uint32_t getObjectId() const { return objectId_; }
    // Script hooks are inert: nothing sets this id.
    int32_t getScriptId() const { return scriptId_; }
    // How many entries of this object the autorelease pools hold.
    uint32_t getAutoreleaseCount() const { return autoreleaseCount_; }

private:
    friend class GxAutoreleasePool;
    friend class GxPoolManager;

    uint32_t objectId_;
    int32_t scriptId_ = 0;
    uint32_t referenceCount_ = 1;
    uint32_t autoreleaseCount_ = 0;
};

// Copy context: carries the object a subclass already created so base classes copy into it.
class GxZone {
public:
    explicit GxZone(GxObject* copyObject = nullptr) : copyObject(copyObject) {}
    GxObject* copyObject;  // not owned
};

// Member-function selector that receives the posted object of a notification.
typedef void (GxObject::*SEL_CallFuncO)(GxObject*);

// Gives up a reference that may be null.
template <typename Object>
void gxReleaseIfHeld(Object* object) {
    if (object != nullptr) {
        object->release();
    }
}

// Points a held reference at another object (either may be null). The new object is retained
// before the old one is released, so holding the same object again is safe.
template <typename Object>
void gxReplaceRetained(Object*& held, Object* value) {
    if (value != nullptr) {
        value->retain();
    }
    gxReleaseIfHeld(held);
    held = value;
}

// What a create function hands out for an object it has just made and initialised: the object,
// autoreleased, when its init succeeded; null when it failed, the object released and so deleted.
template <typename Object>
Object* gxAutoreleaseIfInitialized(Object* object, bool initialized) {
    if (!initialized) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace gx
