#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "soundkit/DSPEffectPreparer.h"
#include "soundkit/EventDescription.h"
#include "soundkit/EventInstance.h"
#include "soundkit/StudioSystem.h"
#include "soundkit/System.h"

namespace soundkit {
namespace studio {

// The sound kit's playback over the banks that the Studio system loaded. Everything here runs on
// the game's thread: the game's calls and the update that the Studio system's `update` runs first.
//
// How an event reaches its audio (the bank writer builds banks this way):
// - The event's second GUID names its timeline.
// - Each element of the timeline's first item array is one layer of the event: the item's GUID
//   names a waveform instrument, its first value is the frame of the waveform where the layer
//   starts, its second value the number of frames it plays (0: to the waveform's end). Every layer
//   starts with the event.
// - The waveform instrument names its waveform; its "INST" flag makes the layer loop; its routing
//   target names the bus the layer plays through (when that is zero, the event's fifth GUID).
// - The waveform names an entry of its bank's embedded sample banks and a sample in it. The sample
//   must be 16-bit PCM; a layer of any other format is left out (the event plays without it), and
//   one of more than two channels plays unheard. Samples are read once and kept for every later
//   instance.
// - A layer's gain is the product of the fader levels of its bus and of the buses that bus is
//   routed to, up to one without a routing target; a paused bus on that road pauses the layer.
//   Levels and pauses reach the voices at each update.
// - An event is positional when its named values hold "3d" with a non-zero value; its voices are
//   then placed at the instance's 3D position around the listener (metres, the listener at the
//   origin), others play centred.
//
// How an event finds its parameters: the GUIDs of the event's GUID list that name registered
// parameters are its parameters, in list order (that order gives their indexes); `getParameter`
// finds one by its name, compared exactly.
//
// Voices: at most the Studio system's channel count are heard at once; an event that starts past
// that plays without being heard, with the same state and length, so no start ever fails.
class Playback : public PlaybackHooks {
public:
    explicit Playback(System& studio);
    ~Playback() override;

    Result update() override;
    void release() override;

    soundkit::System& lowLevel() { return lowLevel_; }
    EffectPreparer& effectPreparer() { return effectPreparer_; }

    // The description of a registered event, made on first use and kept while the event stays
    // registered: when its bank goes, the description goes with its instances and sounds.
    EventDescription* description(const std::shared_ptr<const Event>& event);
    Result createInstance(EventDescription& description, EventInstance** instance);
    int instanceCount(const EventDescription& description) const;

    // Registered objects the layers are built from.
    std::shared_ptr<const Bus> findBus(const Guid& id) const;
    // The game's handle of a registered bus, or null. The bus is kept until release, so an unloaded
    // bank never leaves the game a freed bus; after release its calls are refused, and it is freed
    // when the next Studio system is made (as the released system itself is).
    Bus* busHandle(const Guid& id);
    static void freeRetiredBusHandles();
    std::vector<std::shared_ptr<const Bus>> busChain(const Guid& bus) const;
    std::vector<EventLayer> planLayers(const Event& event);
    std::vector<std::shared_ptr<const Parameter>> eventParameters(const Event& event) const;

private:
    // Drops what was made from objects that left the runtime with an unloaded bank.
    void forgetUnloadedObjects();
    void dropDescription(const EventDescription& description);
    template <typename Object>
    std::shared_ptr<Object> find(ModelKind kind, const Guid& id) const;
    std::shared_ptr<gx::platform::AudioClip> clipFor(const std::shared_ptr<Waveform>& waveform,
                                                     std::uint32_t firstFrame, std::uint32_t frameCount);

    // Guards against a routing loop in a damaged bank.
    static constexpr std::size_t kMaxBusDepth = 32;

    using ClipKey = std::tuple<const Waveform*, std::uint32_t, std::uint32_t>;
    struct CachedClip {
        // Keeps the waveform alive so that its address is not reused by another key.
        std::shared_ptr<Waveform> waveform;
        std::shared_ptr<gx::platform::AudioClip> clip;
    };

    System& studio_;
    soundkit::System lowLevel_;
    DSPEffectPreparer effectPreparer_;
    std::map<Guid, std::unique_ptr<EventDescription>> descriptions_;
    std::list<std::unique_ptr<EventInstance>> instances_;
    std::map<ClipKey, CachedClip> clips_;
    std::vector<std::shared_ptr<const Bus>> busHandles_;
    // The runtime's count of unloads when the caches were last checked.
    std::uint64_t unloadsSeen_ = 0;
};

}  // namespace studio
}  // namespace soundkit
