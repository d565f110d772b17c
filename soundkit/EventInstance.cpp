/*
 * Plays one copy of an event and keeps its game handle checked. `start` makes a voice for each
 * layer of the description, with the chain of buses that layer is routed through, places it,
 * applies the chain's gain and pause, then plays it. `set3DAttributes` places the live voices
 * again. `refresh`, run once per update by the playback layer, applies bus levels again, drops
 * voices that have finished, and marks the instance stopped once none remain. Every public call
 * first checks LiveHandles, so a freed instance answers kResultInvalidHandle without its members
 * being read.
 */
#include "soundkit/EventInstance.h"

#include <cmath>
#include <cstring>

#include "soundkit/EventDescription.h"
#include "soundkit/LiveHandles.h"
#include "soundkit/Playback.h"

namespace soundkit {
namespace studio {

namespace {

// True only when all three components are finite: a NaN or an infinity in any one of them rejects
// the whole vector.
bool isFinite(const Vector3& vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

// Copies all or nothing: for example, (1, NaN, 2) leaves `*kept` exactly as it was, not partly
// updated.
void keepFinite(const Vector3& given, Vector3* kept) {
    if (isFinite(given)) {
        *kept = given;
    }
}

}  // namespace

EventInstance::EventInstance(Playback& playback, EventDescription& description)
    : playback_(playback), description_(description) {
    // Parameter instances follow the description's order, so each index passed in is that
    // parameter's position in the list.
    const auto& parameters = description_.parameters();
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        parameters_.push_back(std::make_unique<ParameterInstance>(parameters[index], static_cast<int>(index)));
    }
    LiveHandles<EventInstance>::add(this);
}

// Once unlisted, a call through this address fails the contains check until a new instance happens
// to reuse the address.
EventInstance::~EventInstance() { LiveHandles<EventInstance>::remove(this); }

std::size_t EventInstance::liveCount() { return LiveHandles<EventInstance>::count(); }

Result EventInstance::start() {
    if (!LiveHandles<EventInstance>::contains(this)) {
        return kResultInvalidHandle;
    }
    // A restart first releases the previous start's voices, so the layers begin again and are not
    // added on top of the old ones.
    voices_.clear();
    for (const EventLayer& layer : description_.layers()) {
        Voice voice{playback_.lowLevel().createVoice(layer.clip), playback_.busChain(layer.bus)};
        // A layer with no voice is skipped; the other layers still play and `start` still reports
        // kResultOk.
        if (!voice.voice) {
            continue;
        }
        voice.voice->setLooping(layer.looping);
        // Position, gain and pause are set before `play`, so the voice's first output already has
        // them.
        place(voice);
        mix(voice);
        voice.voice->play();
        voices_.push_back(std::move(voice));
    }
    // This is set even when no voice was made; the next `refresh` then finds no voices and clears
    // it.
    playing_ = true;
    return kResultOk;
}

// The mode is ignored: both modes clear the voices at once.
Result EventInstance::stop(StopMode) {
    if (!LiveHandles<EventInstance>::contains(this)) {
        return kResultInvalidHandle;
    }
    voices_.clear();
    playing_ = false;
    return kResultOk;
}

Result EventInstance::release() {
    if (!LiveHandles<EventInstance>::contains(this)) {
        return kResultInvalidHandle;
    }
    // Only marks the instance; Playback::update frees it once it has also stopped playing.
    released_ = true;
    return kResultOk;
}

Result EventInstance::getDescription(EventDescription** description) const {
    if (!LiveHandles<EventInstance>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (description == nullptr) {
        return kResultInvalidArgument;
    }
    *description = &description_;
    return kResultOk;
}

Result EventInstance::get3DAttributes(Attributes3D* attributes) const {
    if (!LiveHandles<EventInstance>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (attributes == nullptr) {
        return kResultInvalidArgument;
    }
    *attributes = attributes_;
    return kResultOk;
}

Result EventInstance::set3DAttributes(const Attributes3D* attributes) {
    if (!LiveHandles<EventInstance>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (attributes == nullptr) {
        return kResultInvalidArgument;
    }
    // Each vector is checked on its own, so a bad velocity does not block a good position.
    keepFinite(attributes->position, &attributes_.position);
    keepFinite(attributes->velocity, &attributes_.velocity);
    keepFinite(attributes->forward, &attributes_.forward);
    keepFinite(attributes->up, &attributes_.up);
    // Only the current voices are moved here; voices made later are placed by `start`.
    for (Voice& voice : voices_) {
        place(voice);
    }
    return kResultOk;
}

Result EventInstance::getParameter(const char* name, ParameterInstance** parameter) {
    if (!LiveHandles<EventInstance>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (name == nullptr || parameter == nullptr) {
        return kResultInvalidArgument;
    }
    for (const auto& candidate : parameters_) {
        // Exact comparison of the bank name with the C string; the first match in index order
        // wins.
        if (candidate->name() == name) {
            *parameter = candidate.get();
            return kResultOk;
        }
    }
    *parameter = nullptr;
    return kResultNotFound;
}

Result EventInstance::getPlaybackState(PlaybackState* state) const {
    if (!LiveHandles<EventInstance>::contains(this)) {
        return kResultInvalidHandle;
    }
    if (state == nullptr) {
        return kResultInvalidArgument;
    }
    *state = playing_ ? PlaybackState::Playing : PlaybackState::Stopped;
    return kResultOk;
}

void EventInstance::refresh() {
    // `erase` returns the next element, so the iterator advances only when a voice is kept.
    for (auto voice = voices_.begin(); voice != voices_.end();) {
        if (voice->voice->isPlaying()) {
            mix(*voice);
            ++voice;
        } else {
            voice = voices_.erase(voice);
        }
    }
    if (voices_.empty()) {
        playing_ = false;
    }
}

void EventInstance::mix(Voice& voice) const {
    float gain = 1.0f;
    bool paused = false;
    for (const auto& bus : voice.buses) {
        gain *= bus->faderLevel;
        paused = paused || bus->paused;
    }
    voice.voice->setGain(gain);
    voice.voice->setPaused(paused);
}

void EventInstance::place(Voice& voice) const {
    const Vector3& position = attributes_.position;
    // The position is always passed; the positional flag decides whether the voice uses it.
    voice.voice->setPosition(position.x, position.y, position.z, description_.positional());
}

}  // namespace studio
}  // namespace soundkit
