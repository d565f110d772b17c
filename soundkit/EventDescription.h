#pragma once

#include <memory>
#include <vector>

#include "platform/linux/AudioClip.h"
#include "soundbank/EventObjects.h"
#include "soundbank/Guid.h"
#include "soundbank/ParameterObjects.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

class EventInstance;
class Playback;

// One waveform that an event plays when it starts: its sound, whether it loops, and the bus the
// voice is routed to.
struct EventLayer {
    std::shared_ptr<gx::platform::AudioClip> clip;
    bool looping = false;
    Guid bus;
};

// An event of the loaded banks, as the game finds it by GUID. Its sound is worked out from the
// bank objects the first time an instance is made (see Playback.h) and kept.
class EventDescription {
public:
    // The named value that marks a positional event: an event is 3D when its list of named values
    // holds this name with a non-zero value.
    static constexpr const char* kPositionalValueName = "3d";

    EventDescription(Playback& playback, std::shared_ptr<const Event> event);
    ~EventDescription();
    EventDescription(const EventDescription&) = delete;
    EventDescription& operator=(const EventDescription&) = delete;

    // The instance stays the kit's until it is released and has stopped.
    Result createInstance(EventInstance** instance);
    Result is3D(bool* is3D) const;
    Result getID(Guid* id) const;
    // Instances made and not yet freed.
    Result getInstanceCount(int* count) const;

    const Event& event() const { return *event_; }
    bool positional() const;
    const std::vector<EventLayer>& layers();
    const std::vector<std::shared_ptr<const Parameter>>& parameters();

private:
    void plan();

    Playback& playback_;
    std::shared_ptr<const Event> event_;
    bool planned_ = false;
    std::vector<EventLayer> layers_;
    std::vector<std::shared_ptr<const Parameter>> parameters_;
};

}  // namespace studio
}  // namespace soundkit
