/*
 * Wraps the kit's event description found by GUID in an engine object; a failed lookup makes
 * `create` yield null through gxAutoreleaseIfInitialized.
 */
#include "game/NXAudioEventDescription.h"

#include "soundkit/StudioSystem.h"

namespace noxvale {

NXAudioEventDescription* NXAudioEventDescription::create(soundkit::studio::System* system,
                                                         const soundkit::Guid& guid) {
    auto* description = new NXAudioEventDescription();
    return gx::gxAutoreleaseIfInitialized(description, description->init(system, guid));
}

// A failed kit result and a null description both count as not found, and handle_ stays null.
bool NXAudioEventDescription::init(soundkit::studio::System* system, const soundkit::Guid& guid) {
    if (handle_ != nullptr || system == nullptr) {
        return false;
    }
    soundkit::studio::EventDescription* found = nullptr;
    if (system->getEventByID(&guid, &found) != soundkit::kResultOk || found == nullptr) {
        return false;
    }
    handle_ = found;
    return true;
}

}  // namespace noxvale
