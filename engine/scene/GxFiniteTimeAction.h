#pragma once

#include "engine/scene/GxAction.h"
#include "engine/scene/GxCopyTarget.h"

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

}  // namespace gx
