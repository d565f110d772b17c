/*
 * Resolves a bank path to a GUID once at `init`, then makes the event description and the bus for
 * that GUID on first request and keeps them retained until destruction.
 */
#include "game/NXAudioID.h"

#include "game/NXAudioEventDescription.h"
#include "game/NXAudioMixer.h"
#include "soundkit/StudioSystem.h"

namespace noxvale {

NXAudioID* NXAudioID::create(soundkit::studio::System* system, const std::string& fullPath) {
    auto* id = new NXAudioID();
    return gx::gxAutoreleaseIfInitialized(id, id->init(system, fullPath));
}

NXAudioID::~NXAudioID() {
    gx::gxReleaseIfHeld(eventDescription_);
    gx::gxReleaseIfHeld(mixer_);
}

bool NXAudioID::init(soundkit::studio::System* system, const std::string& fullPath) {
    if (resolved_ || system == nullptr) {
        return false;
    }
    system_ = system;
    // A failed lookup leaves resolved_ false, so `init` may be called again on the same object.
    resolved_ = system->lookupID(fullPath.c_str(), &guid_) == soundkit::kResultOk;
    return resolved_;
}

NXAudioEventDescription* NXAudioID::eventDescription() {
    if (eventDescription_ == nullptr) {
        // A null result leaves the field null, so the next call tries again.
        gx::gxReplaceRetained(eventDescription_, NXAudioEventDescription::create(system_, guid_));
    }
    return eventDescription_;
}

NXAudioMixer* NXAudioID::mixer() {
    if (mixer_ == nullptr) {
        gx::gxReplaceRetained(mixer_, NXAudioMixer::create(system_, guid_));
    }
    return mixer_;
}

}  // namespace noxvale
