#pragma once

#include "engine/core/GxObject.h"
#include "soundbank/Guid.h"

namespace soundkit::studio {
class EventDescription;
class System;
}  // namespace soundkit::studio

namespace noxvale {

// The kit's description of one event of the loaded banks.
class NXAudioEventDescription : public gx::GxObject {
public:
    // Null when the GUID names no event.
    static NXAudioEventDescription* create(soundkit::studio::System* system, const soundkit::Guid& guid);

    virtual soundkit::studio::EventDescription* getHandle() { return handle_; }
    // Refuses a second initialisation.
    virtual bool init(soundkit::studio::System* system, const soundkit::Guid& guid);

private:
    soundkit::studio::EventDescription* handle_ = nullptr;
};

}  // namespace noxvale
