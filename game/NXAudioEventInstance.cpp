/*
 * Wraps one kit event instance made from a description. `init` creates it, reads its initial 3D
 * attributes, sets up the parameter cache and optionally starts it. The parameter, position and
 * state calls go through the handle, and the destructor stops it when asked, frees the cached
 * parameters and releases the handle. Every kit call after `init` goes through requireKitSuccess
 * with the kit method's name.
 */
#include "game/NXAudioEventInstance.h"

#include "engine/core/GxDictionary.h"
#include "game/AudioKitFailure.h"
#include "game/NXAudioEventInstanceParameter.h"
#include "soundkit/EventDescription.h"
#include "soundkit/EventInstance.h"

namespace noxvale {

NXAudioEventInstance* NXAudioEventInstance::create(soundkit::studio::EventDescription* description, bool start,
                                                   bool stopOnRelease) {
    auto* instance = new NXAudioEventInstance();
    return gx::gxAutoreleaseIfInitialized(instance, instance->init(description, start, stopOnRelease));
}

// The stop comes first, so a looping sound ends at once instead of playing on. The cached
// parameters, which wrap this instance's parameter handles, are dropped before the instance is
// handed back to the kit.
NXAudioEventInstance::~NXAudioEventInstance() {
    if (handle_ != nullptr && stopOnRelease_) {
        requireKitSuccess(handle_->stop(soundkit::studio::StopMode::Immediate), "EventInstance::stop");
    }
    gx::gxReleaseIfHeld(parameters_);
    if (handle_ != nullptr) {
        requireKitSuccess(handle_->release(), "EventInstance::release");
    }
}

bool NXAudioEventInstance::init(soundkit::studio::EventDescription* description, bool startNow,
                                bool stopOnRelease) {
    // The flags are recorded before the description is checked, so a refused null description
    // still leaves them set.
    if (handle_ != nullptr || parameters_ != nullptr) {
        return false;
    }
    start_ = startNow;
    stopOnRelease_ = stopOnRelease;
    if (description == nullptr) {
        return false;
    }
    soundkit::studio::EventInstance* created = nullptr;
    if (description->createInstance(&created) != soundkit::kResultOk || created == nullptr) {
        return false;
    }
    handle_ = created;
    parameters_ = new gx::GxDictionary();
    // The kit's initial attributes are kept so setPosition can replace only the position and send
    // back the rest as the kit gave them.
    if (handle_->get3DAttributes(&attributes_) != soundkit::kResultOk) {
        return false;
    }
    if (start_) {
        start();
    }
    return true;
}

void NXAudioEventInstance::start() {
    requireKitSuccess(handle_->start(), "EventInstance::start");
}

void NXAudioEventInstance::setPosition(float x, float y, float z) {
    soundkit::studio::EventDescription* description = nullptr;
    requireKitSuccess(handle_->getDescription(&description), "EventInstance::getDescription");
    bool positional = false;
    requireKitSuccess(description->is3D(&positional), "EventDescription::is3D");
    attributes_.position = soundkit::Vector3{x, y, z};
    requireKitSuccess(handle_->set3DAttributes(&attributes_), "EventInstance::set3DAttributes");
}

// Looks up the name in the cache first; only parameters found in the kit are cached, so a missing
// name asks the kit again on each call.
NXAudioEventInstanceParameter* NXAudioEventInstance::parameter(const std::string& name) {
    auto* cached = static_cast<NXAudioEventInstanceParameter*>(parameters_->objectForKey(name));
    if (cached != nullptr) {
        return cached;
    }
    NXAudioEventInstanceParameter* found = NXAudioEventInstanceParameter::create(handle_, name);
    if (found != nullptr) {
        parameters_->setObject(found, name);
    }
    return found;
}

// Only Stopped counts, so states such as starting or stopping count as still playing.
bool NXAudioEventInstance::hasFinished() {
    soundkit::studio::PlaybackState state = soundkit::studio::PlaybackState::Playing;
    requireKitSuccess(handle_->getPlaybackState(&state), "EventInstance::getPlaybackState");
    return state == soundkit::studio::PlaybackState::Stopped;
}

}  // namespace noxvale
