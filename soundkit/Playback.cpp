/*
 * Turns the runtime's registered bank objects into sound and keeps the game's handles to them.
 * Descriptions are made once per event GUID. They build their layers through `planLayers`, which
 * follows timeline items to waveform instruments and waveforms, then reads 16-bit PCM into clips
 * cached by waveform and frame range. `update` first drops descriptions, instances and clips whose
 * objects an unload replaced or removed, noticed through the runtime's unload count. It then
 * refreshes each instance, updates the low-level system and frees released instances that have
 * stopped. `release` moves bus handles into a process-wide list that `freeRetiredBusHandles`
 * empties.
 */
#include "soundkit/Playback.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <utility>

#include "soundbank/SampleBankSound.h"
#include "soundbank/SampleDataUse.h"
#include "soundkit/LiveHandles.h"

namespace soundkit {
namespace studio {

namespace {

// The bus kinds `findBus` tries, in this order; the first kind holding the GUID wins.
constexpr ModelKind kBusKinds[] = {ModelKind::InputBus, ModelKind::GroupBus, ModelKind::ReturnBus,
                                   ModelKind::MasterBus};
constexpr std::size_t kBytesPerPcmValue = 2;

// Bus handles of released systems, until the next system is made. Kept for the whole process, as
// a system still held at exit releases into it after other function-local statics are gone.
struct RetiredBusHandles {
    std::mutex mutex;
    std::vector<std::shared_ptr<const Bus>> buses;
};

RetiredBusHandles& retiredBusHandles() {
    static RetiredBusHandles* const kept = new RetiredBusHandles;
    return *kept;
}

// The whole of one 16-bit PCM sample as native values, or nothing when the sample is of another
// format or cannot be read.
bool readPcmSample(const Waveform& waveform, std::vector<std::int16_t>* values, std::uint32_t* channels,
                   std::uint32_t* frequency) {
    std::unique_ptr<SampleBankSound> sound;
    if (createWaveformSound(waveform, nullptr, 0, false, &sound) != kResultOk) {
        return false;
    }
    CodecFSB5& codec = sound->codec();
    // Only 16-bit PCM with at least one subsound is read; any other format returns false and its
    // layer is left out.
    if (codec.sharedHeader() == nullptr || codec.sharedHeader()->format != CodecFSB5::kFormatPcm16 ||
        codec.subsoundCount() == 0) {
        return false;
    }
    // Only the first subsound's sample is read.
    const std::uint32_t sample = codec.sampleOfSubsound(0);
    CodecFSB5::SampleInfo info;
    std::uint64_t dataPosition = 0;
    // Zero channels is refused here, which also keeps the later division by `channels` in clipFor
    // from dividing by zero.
    if (codec.getSampleInfo(sample, &info, &dataPosition) != kResultOk || info.channels == 0) {
        return false;
    }
    // The byte length runs to the next sample's aligned start; the frame count is exact.
    const std::uint64_t wanted = std::min<std::uint64_t>(
        static_cast<std::uint64_t>(info.lengthInSamples) * info.channels * kBytesPerPcmValue, info.lengthInBytes);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(wanted));
    std::size_t read = 0;
    // An empty sample skips the read; `values` then ends up empty, and the call still succeeds
    // with zero frames.
    if (!bytes.empty() && codec.readSampleData(sample, 0, bytes.data(), bytes.size(), &read) != kResultOk) {
        return false;
    }
    const bool bigEndian = codec.bigEndian();
    // Only the bytes actually read are converted, and an odd trailing byte is dropped by the
    // division.
    values->resize(read / kBytesPerPcmValue);
    for (std::size_t i = 0; i < values->size(); ++i) {
        const std::uint8_t first = bytes[2 * i];
        const std::uint8_t second = bytes[2 * i + 1];
        // For example, the bytes 0x12 0x34 give 0x1234 when big-endian and 0x3412 when
        // little-endian.
        const std::uint16_t word = bigEndian ? static_cast<std::uint16_t>((first << 8) | second)
                                             : static_cast<std::uint16_t>((second << 8) | first);
        (*values)[i] = static_cast<std::int16_t>(word);
    }
    *channels = info.channels;
    *frequency = info.frequency;
    return true;
}

}  // namespace

Playback::Playback(System& studio) : studio_(studio), effectPreparer_(lowLevel_) {}

Playback::~Playback() { release(); }

Result Playback::update() {
    // This runs first, so `refresh` never reaches an instance whose description was just dropped.
    forgetUnloadedObjects();
    for (const auto& instance : instances_) {
        instance->refresh();
    }
    lowLevel_.update();
    // Refreshing before this lets a voice that ran out in this update free its released instance
    // now. Stopped instances the game has not released stay alive.
    instances_.remove_if([](const std::unique_ptr<EventInstance>& instance) {
        return instance->isReleased() && !instance->isPlaying();
    });
    return kResultOk;
}

void Playback::release() {
    {
        RetiredBusHandles& retired = retiredBusHandles();
        std::lock_guard<std::mutex> lock(retired.mutex);
        // Unlisting refuses later calls through the handle, and moving the pointer into the
        // retired list keeps the Bus alive, so a stale handle never reaches freed memory.
        for (auto& bus : busHandles_) {
            LiveHandles<Bus>::remove(bus.get());
            retired.buses.push_back(std::move(bus));
        }
    }
    busHandles_.clear();
    // Instances hold references to descriptions, so they are freed first.
    instances_.clear();
    descriptions_.clear();
    clips_.clear();
    lowLevel_.close();
}

void Playback::freeRetiredBusHandles() {
    RetiredBusHandles& retired = retiredBusHandles();
    std::lock_guard<std::mutex> lock(retired.mutex);
    retired.buses.clear();
}

void Playback::forgetUnloadedObjects() {
    RuntimeManager* runtime = studio_.runtime();
    // An unchanged unload count means nothing can have left the runtime since the last check.
    if (runtime == nullptr || runtime->unloadCount() == unloadsSeen_) {
        return;
    }
    unloadsSeen_ = runtime->unloadCount();
    for (auto entry = descriptions_.begin(); entry != descriptions_.end();) {
        // A description is kept only while the very same Event object is registered under its
        // GUID. A missing or reloaded event drops it together with its instances.
        if (find<const Event>(ModelKind::Event, entry->first).get() == &entry->second->event()) {
            ++entry;
            continue;
        }
        dropDescription(*entry->second);
        entry = descriptions_.erase(entry);
    }
    for (auto entry = clips_.begin(); entry != clips_.end();) {
        const std::shared_ptr<Waveform>& waveform = entry->second.waveform;
        // A clip is kept only while the same Waveform object is still registered under its id.
        if (find<Waveform>(ModelKind::Waveform, waveform->id) == waveform) {
            ++entry;
        } else {
            entry = clips_.erase(entry);
        }
    }
}

void Playback::dropDescription(const EventDescription& description) {
    instances_.remove_if(
        [&](const std::unique_ptr<EventInstance>& instance) { return &instance->description() == &description; });
}

EventDescription* Playback::description(const std::shared_ptr<const Event>& event) {
    // `operator[]` inserts an empty slot for a GUID that is seen for the first time.
    std::unique_ptr<EventDescription>& slot = descriptions_[event->id];
    if (slot && &slot->event() != event.get()) {
        // The event was unloaded and loaded again since the description was made.
        dropDescription(*slot);
        slot.reset();
    }
    if (!slot) {
        // With `nothrow`, an allocation failure leaves the slot empty and returns null; the next
        // call tries again.
        slot.reset(new (std::nothrow) EventDescription(*this, event));
    }
    return slot.get();
}

Result Playback::createInstance(EventDescription& description, EventInstance** instance) {
    *instance = nullptr;
    std::unique_ptr<EventInstance> created(new (std::nothrow) EventInstance(*this, description));
    if (!created) {
        return kResultOutOfMemory;
    }
    *instance = created.get();
    instances_.push_back(std::move(created));
    return kResultOk;
}

int Playback::instanceCount(const EventDescription& description) const {
    // Released instances that are still playing are counted, because they stay in the list until
    // they stop.
    return static_cast<int>(std::count_if(instances_.begin(), instances_.end(), [&](const auto& instance) {
        return &instance->description() == &description;
    }));
}

template <typename Object>
std::shared_ptr<Object> Playback::find(ModelKind kind, const Guid& id) const {
    RuntimeManager* runtime = studio_.runtime();
    // A zero GUID is never looked up and finds nothing.
    if (runtime == nullptr || id.isZero()) {
        return nullptr;
    }
    // The cast gives null when the object registered under the GUID is of another type.
    return std::dynamic_pointer_cast<Object>(runtime->registry().manager(kind)->find(id));
}

std::shared_ptr<const Bus> Playback::findBus(const Guid& id) const {
    for (const ModelKind kind : kBusKinds) {
        if (std::shared_ptr<const Bus> bus = find<Bus>(kind, id)) {
            return bus;
        }
    }
    return nullptr;
}

Bus* Playback::busHandle(const Guid& id) {
    std::shared_ptr<const Bus> bus = findBus(id);
    if (!bus) {
        return nullptr;
    }
    // Each bus is listed once, however often the game asks for its handle.
    if (std::find(busHandles_.begin(), busHandles_.end(), bus) == busHandles_.end()) {
        LiveHandles<Bus>::add(bus.get());
        busHandles_.push_back(bus);
    }
    // The game changes only the bus's fader level and pause.
    return const_cast<Bus*>(bus.get());
}

std::vector<std::shared_ptr<const Bus>> Playback::busChain(const Guid& bus) const {
    std::vector<std::shared_ptr<const Bus>> chain;
    // The walk follows routing targets. For example, A routed to B, and B routed to a master with
    // a zero target, gives [A, B, master]. It stops at a target that is not found, at a bus
    // already in the chain, or after 32 buses.
    for (std::shared_ptr<const Bus> next = findBus(bus); next && chain.size() < kMaxBusDepth;
         next = findBus(next->routing.target)) {
        if (std::find(chain.begin(), chain.end(), next) != chain.end()) {
            break;
        }
        chain.push_back(next);
    }
    return chain;
}

std::vector<EventLayer> Playback::planLayers(const Event& event) {
    std::vector<EventLayer> layers;
    // Without its timeline the event has no layers and plays silently.
    const std::shared_ptr<Timeline> timeline = find<Timeline>(ModelKind::Timeline, event.secondGuid);
    if (!timeline) {
        return layers;
    }
    for (const GuidItem& item : timeline->firstItems) {
        const auto instrument = find<WaveformInstrument>(ModelKind::WaveformInstrument, item.guid);
        const auto waveform = instrument ? find<Waveform>(ModelKind::Waveform, instrument->waveform) : nullptr;
        // A missing instrument, waveform or clip leaves that item out; the other items still
        // become layers.
        std::shared_ptr<gx::platform::AudioClip> clip = waveform ? clipFor(waveform, item.first, item.second) : nullptr;
        if (!clip) {
            continue;
        }
        const Guid& routing = instrument->common.routing.target;
        // When the instrument's routing target is zero, the event's fifth GUID names the bus.
        layers.push_back(EventLayer{std::move(clip), instrument->common.flag, routing.isZero() ? event.fifthGuid : routing});
    }
    return layers;
}

std::vector<std::shared_ptr<const Parameter>> Playback::eventParameters(const Event& event) const {
    std::vector<std::shared_ptr<const Parameter>> parameters;
    // GUIDs that are not registered parameters are skipped, so indexes count only the parameters
    // found.
    for (const Guid& id : event.guids) {
        if (std::shared_ptr<const Parameter> parameter = find<Parameter>(ModelKind::Parameter, id)) {
            parameters.push_back(std::move(parameter));
        }
    }
    return parameters;
}

std::shared_ptr<gx::platform::AudioClip> Playback::clipFor(const std::shared_ptr<Waveform>& waveform,
                                                           std::uint32_t firstFrame, std::uint32_t frameCount) {
    gx::platform::AudioOutput* output = lowLevel_.output();
    // Without an output nothing is cached, so a later call can still make the clip.
    if (output == nullptr) {
        return nullptr;
    }
    // The key includes the frame range, so one waveform used with two ranges gets two clips.
    const ClipKey key{waveform.get(), firstFrame, frameCount};
    const auto cached = clips_.find(key);
    if (cached != clips_.end()) {
        return cached->second.clip;
    }
    std::vector<std::int16_t> values;
    std::uint32_t channels = 0;
    std::uint32_t frequency = 0;
    {
        RuntimeManager* runtime = studio_.runtime();
        if (runtime == nullptr) {
            return nullptr;
        }
        // The SampleDataUse lasts only for this block, so it ends before the clip is created.
        const SampleDataUse use(*runtime, *waveform);
        if (use.waveform() == nullptr || !readPcmSample(*use.waveform(), &values, &channels, &frequency)) {
            return nullptr;
        }
    }
    // `channels` is non-zero here, because readPcmSample refuses zero channels.
    const std::size_t frames = values.size() / channels;
    // For example, with 1000 frames: start 200 and count 0 give frames 200..999 (800 frames);
    // count 900 is cut to 800; start 1500 gives start 1000 and 0 frames.
    const std::size_t start = std::min<std::size_t>(firstFrame, frames);
    const std::size_t count = frameCount == 0 ? frames - start : std::min<std::size_t>(frameCount, frames - start);
    std::shared_ptr<gx::platform::AudioClip> clip = output->createClip(
        values.data() + start * channels, count, static_cast<int>(channels), static_cast<int>(frequency));
    // The stored waveform pointer keeps the keyed address from being reused while the entry
    // exists.
    clips_[key] = CachedClip{waveform, clip};
    return clip;
}

}  // namespace studio
}  // namespace soundkit
