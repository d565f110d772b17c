#pragma once

#include "engine/scene/GxAction.h"

namespace gx {

// An action with a duration in seconds that can build the action undoing it.
class GxFiniteTimeAction : public GxAction {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    // A new, autoreleased action that undoes this one, or null for classes without a reverse.
    virtual GxFiniteTimeAction* reverse() = 0;

private:
    float duration_ = 0.0f;
};

// The object a copy is written into: the one a subclass put in the zone, or a new T carried by
// ownZone, which then becomes the zone handed to the base classes.
template <class T>
T* zoneCopyTarget(GxZone*& zone, GxZone& ownZone) {
    if (zone != nullptr && zone->copyObject != nullptr) {
        return static_cast<T*>(zone->copyObject);
    }
    T* created = new T();
    ownZone.copyObject = created;
    zone = &ownZone;
    return created;
}

}  // namespace gx
