#pragma once

#include "engine/core/GxObject.h"
#include "soundkit/ParameterInstance.h"

#include <string>

namespace soundkit::studio {
class EventInstance;
}

namespace noxvale {

// One parameter of one event instance. The game gives every value as a fraction of the
// parameter's range.
class NXAudioEventInstanceParameter : public gx::GxObject {
public:
    // Null when the event has no parameter of that name.
    static NXAudioEventInstanceParameter* create(soundkit::studio::EventInstance* instance, const std::string& name);

    // The kit's value for a fraction of the range [minimum, maximum]: the fraction is held to
    // [0, 1] first (a total of 0 makes a ratio NaN, which counts as 0; emitters pass speeds).
    static float scaledValue(float fraction, float minimum, float maximum);

    virtual soundkit::studio::ParameterInstance* getHandle() { return handle_; }
    virtual const soundkit::studio::ParameterDescription& getDescription() { return description_; }
    // Refuses a null instance and a second initialisation.
    virtual bool init(soundkit::studio::EventInstance* instance, const std::string& name);

    void setValue(float fraction);

private:
    soundkit::studio::ParameterInstance* handle_ = nullptr;
    soundkit::studio::ParameterDescription description_;
};

}  // namespace noxvale
