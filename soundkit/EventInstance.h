#pragma once

#include <memory>
#include <vector>

#include "platform/linux/AudioVoice.h"
#include "soundbank/MixerObjects.h"
#include "soundbank/Result.h"
#include "soundkit/Attributes3D.h"
#include "soundkit/ParameterInstance.h"

namespace soundkit {
namespace studio {

class EventDescription;
class Playback;

enum class StopMode : int {
    // The kit has no fades: both modes stop at once.
    AllowFadeOut = 0,
    Immediate = 1,
};

enum class PlaybackState : int {
    Playing = 0,
    Stopped = 1,
};

// One playing (or ready) copy of an event: a voice per layer of its event, the 3D attributes and
// the parameters. Stopping twice, or stopping what never started, is not an error. After
// `release` the handle is the kit's: the instance plays out and is freed by the next update that
// finds it stopped. Calls through a freed instance return kResultInvalidHandle (LiveHandles.h).
class EventInstance {
public:
    EventInstance(Playback& playback, EventDescription& description);
    ~EventInstance();
    EventInstance(const EventInstance&) = delete;
    EventInstance& operator=(const EventInstance&) = delete;

    // How many instances exist now, of every system: played out and released ones are freed by the
    // next update.
    static std::size_t liveCount();

    // Plays the event from its start (again, when it was playing).
    Result start();
    Result stop(StopMode mode);
    Result release();
    Result getDescription(EventDescription** description) const;
    Result get3DAttributes(Attributes3D* attributes) const;
    // A vector with a component that is not finite keeps its previous value.
    Result set3DAttributes(const Attributes3D* attributes);
    // Null and kResultNotFound for a name the event has no parameter of.
    Result getParameter(const char* name, ParameterInstance** parameter);
    Result getPlaybackState(PlaybackState* state) const;

    // Playback layer, once per update: bus levels and pauses onto the voices, voices that ran out
    // dropped.
    void refresh();
    bool isPlaying() const { return playing_; }
    bool isReleased() const { return released_; }
    const EventDescription& description() const { return description_; }

private:
    struct Voice {
        std::unique_ptr<gx::platform::AudioVoice> voice;
        // The voice's bus, then the buses that one is routed to, up to the master.
        std::vector<std::shared_ptr<const Bus>> buses;
    };

    void mix(Voice& voice) const;
    void place(Voice& voice) const;

    Playback& playback_;
    EventDescription& description_;
    std::vector<Voice> voices_;
    std::vector<std::unique_ptr<ParameterInstance>> parameters_;
    Attributes3D attributes_;
    bool playing_ = false;
    bool released_ = false;
};

}  // namespace studio
}  // namespace soundkit
