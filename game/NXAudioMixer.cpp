/*
 * Wraps one kit bus found by GUID. The fader and pause setters pass straight to the handle and
 * report kit failures under the bus method's name.
 */
#include "game/NXAudioMixer.h"

#include "game/AudioKitFailure.h"
#include "soundbank/MixerObjects.h"
#include "soundkit/StudioSystem.h"

namespace noxvale {

NXAudioMixer* NXAudioMixer::create(soundkit::studio::System* system, const soundkit::Guid& guid) {
    auto* mixer = new NXAudioMixer();
    return gx::gxAutoreleaseIfInitialized(mixer, mixer->init(system, guid));
}

bool NXAudioMixer::init(soundkit::studio::System* system, const soundkit::Guid& guid) {
    if (handle_ != nullptr || system == nullptr) {
        return false;
    }
    soundkit::studio::Bus* found = nullptr;
    // A failed result or a null bus both leave handle_ null and refuse the object.
    if (system->getBusByID(&guid, &found) != soundkit::kResultOk || found == nullptr) {
        return false;
    }
    handle_ = found;
    return true;
}

void NXAudioMixer::setFaderLevel(float level) {
    requireKitSuccess(handle_->setFaderLevel(level), "Bus::setFaderLevel");
}

void NXAudioMixer::setPaused(bool paused) {
    requireKitSuccess(handle_->setPaused(paused), "Bus::setPaused");
}

}  // namespace noxvale
