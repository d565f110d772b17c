/*
 * Wraps one named parameter of an event instance. `init` copies the parameter's description, whose
 * range lets `setValue` turn the game's fraction into the kit's value without asking the kit
 * again.
 */
#include "game/NXAudioEventInstanceParameter.h"

#include "game/AudioKitFailure.h"
#include "soundkit/EventInstance.h"

#include <algorithm>
#include <cmath>

namespace noxvale {

NXAudioEventInstanceParameter* NXAudioEventInstanceParameter::create(soundkit::studio::EventInstance* instance,
                                                                     const std::string& name) {
    auto* parameter = new NXAudioEventInstanceParameter();
    return gx::gxAutoreleaseIfInitialized(parameter, parameter->init(instance, name));
}

// fma computes held × (maximum − minimum) + minimum. For a range of 0 to 8, 0.25 gives 2, 1.5 is
// held to 1 and gives 8, and NaN gives 0.
float NXAudioEventInstanceParameter::scaledValue(float fraction, float minimum, float maximum) {
    const float held = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    return std::fma(held, maximum - minimum, minimum);
}

bool NXAudioEventInstanceParameter::init(soundkit::studio::EventInstance* instance, const std::string& name) {
    if (instance == nullptr || handle_ != nullptr) {
        return false;
    }
    soundkit::studio::ParameterInstance* found = nullptr;
    if (instance->getParameter(name.c_str(), &found) != soundkit::kResultOk || found == nullptr) {
        return false;
    }
    // The description is copied here because setValue needs its minimum and maximum on every call.
    if (found->getDescription(&description_) != soundkit::kResultOk) {
        return false;
    }
    handle_ = found;
    return true;
}

void NXAudioEventInstanceParameter::setValue(float fraction) {
    requireKitSuccess(handle_->setValue(scaledValue(fraction, description_.minimum, description_.maximum)),
                      "ParameterInstance::setValue");
}

}  // namespace noxvale
