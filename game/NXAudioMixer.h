#pragma once

#include "engine/core/GxObject.h"
#include "soundbank/Guid.h"

namespace soundkit::studio {
struct Bus;
class System;
}  // namespace soundkit::studio

namespace noxvale {

// One bus of the loaded banks: its fader and its pause.
class NXAudioMixer : public gx::GxObject {
public:
    // Null when the GUID names no bus.
    static NXAudioMixer* create(soundkit::studio::System* system, const soundkit::Guid& guid);

    virtual soundkit::studio::Bus* getHandle() { return handle_; }
    // Refuses a second initialisation.
    virtual bool init(soundkit::studio::System* system, const soundkit::Guid& guid);

    void setFaderLevel(float level);
    void setPaused(bool paused);

private:
    soundkit::studio::Bus* handle_ = nullptr;
};

}  // namespace noxvale
