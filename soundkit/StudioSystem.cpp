/*
 * Creates Studio systems and sends the game's Studio calls to a playback layer built over the
 * low-level system. `create` checks the header version and builds a system with its playback
 * layer. Under a mutex it frees kept systems that have lost their playback hooks, then stores the
 * new system in a static list that owns it. `initialize` opens the low-level system, then the bank
 * layer, and hands the runtime the playback layer's effect preparer. Lookups by id need an
 * initialized system and answer through the playback layer.
 */
#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "soundkit/StudioSystem.h"

#include "soundkit/Playback.h"
#include "soundkit/StudioHeaderVersion.h"

namespace soundkit {
namespace studio {

namespace {

// Systems made by `create` belong to the kit, as their handles do to the game: one that has been
// released is freed when the next system is made, the others when the process ends.
std::vector<std::unique_ptr<System>>& createdSystems() {
    // A function-local static: it is built on first use and destroyed when the process exits.
    static std::vector<std::unique_ptr<System>> systems;
    return systems;
}

// Guards the list above; in this file only `create` touches the list, and it always holds this
// lock while doing so.
std::mutex& createdSystemsMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

Result System::create(System** system, std::uint32_t headerVersion) {
    if (system == nullptr) {
        return kResultInvalidArgument;
    }
    *system = nullptr;
    // Only the header version this kit was built with is accepted; any other gives
    // kResultInvalidArgument and leaves `*system` null.
    if (headerVersion != kStudioHeaderVersion) {
        return kResultInvalidArgument;
    }
    // Non-throwing new, so running out of memory comes back as a result instead of an exception.
    std::unique_ptr<System> created(new (std::nothrow) System);
    if (!created) {
        return kResultOutOfMemory;
    }
    // The hooks are made before the system joins the list, because a listed system without hooks
    // counts as released and the next `create` would free it.
    created->playback();
    std::lock_guard<std::mutex> lock(createdSystemsMutex());
    auto& systems = createdSystems();
    // Erase-remove: every kept system whose hooks are null is destroyed here.
    systems.erase(std::remove_if(systems.begin(), systems.end(),
                                 [](const std::unique_ptr<System>& made) { return made->playbackHooks() == nullptr; }),
                  systems.end());
    Playback::freeRetiredBusHandles();
    *system = created.get();
    // The pointer is handed out before the move; the list keeps ownership.
    systems.push_back(std::move(created));
    return kResultOk;
}

Playback& System::playback() {
    // Built lazily and bound to this system; every later call returns the same layer.
    if (playbackHooks() == nullptr) {
        setPlaybackHooks(std::make_unique<Playback>(*this));
    }
    // The cast relies on the hooks being the Playback made here.
    return static_cast<Playback&>(*playbackHooks());
}

Result System::getLowLevelSystem(soundkit::System** system) {
    if (system == nullptr) {
        return kResultInvalidArgument;
    }
    *system = &playback().lowLevel();
    return kResultOk;
}

Result System::initialize(int maxChannels, std::uint32_t studioFlags, std::uint32_t flags, void* extraDriverData) {
    if (isInitialized()) {
        // A second call is refused, since the low-level output is already open.
        return kResultInternal;
    }
    Playback& layer = playback();
    Result result = layer.lowLevel().init(maxChannels, flags, extraDriverData);
    if (result != kResultOk) {
        return result;
    }
    // If the bank layer fails, the output is closed so that a later call can open it again,
    // because `init` refuses while an output is open.
    result = initialize(studioFlags);
    if (result != kResultOk) {
        layer.lowLevel().close();
        return result;
    }
    // The preparer is handed over only once both layers are up.
    runtime()->setEffectPreparer(&layer.effectPreparer());
    return kResultOk;
}

Result System::getEventByID(const Guid* id, EventDescription** description) {
    if (id == nullptr || description == nullptr) {
        return kResultInvalidArgument;
    }
    *description = nullptr;
    if (!isInitialized()) {
        return kResultNotInitialised;
    }
    // The cast yields null when the id names a model that is not an Event, and that case is
    // reported as not found.
    const auto event =
        std::dynamic_pointer_cast<const Event>(runtime()->registry().manager(ModelKind::Event)->find(*id));
    if (!event) {
        return kResultNotFound;
    }
    *description = playback().description(event);
    // A null description from the playback layer is reported as out of memory.
    return *description != nullptr ? kResultOk : kResultOutOfMemory;
}

Result System::getBusByID(const Guid* id, Bus** bus) {
    if (id == nullptr || bus == nullptr) {
        return kResultInvalidArgument;
    }
    *bus = nullptr;
    if (!isInitialized()) {
        return kResultNotInitialised;
    }
    *bus = playback().busHandle(*id);
    // An id with no bus handle gives kResultNotFound with `*bus` null.
    return *bus != nullptr ? kResultOk : kResultNotFound;
}

}  // namespace studio
}  // namespace soundkit
