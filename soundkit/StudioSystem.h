#pragma once

#include <cstdint>

#include "soundbank/BankSystem.h"
#include "soundbank/Guid.h"
#include "soundbank/Result.h"

namespace soundkit {

class System;

namespace studio {

class EventDescription;
class Playback;
struct Bus;

// The Studio system the game uses: bank loading and lookups, with the playback of the loaded
// banks over the low-level system.
class System : public BankSystem {
public:
    System() = default;
    // The playback layer goes before the banks it plays.
    ~System() { release(); }

    static Result create(System** system, std::uint32_t headerVersion);
    Result getLowLevelSystem(soundkit::System** system);
    using BankSystem::initialize;
    Result initialize(int maxChannels, std::uint32_t studioFlags, std::uint32_t flags, void* extraDriverData);
    Result getEventByID(const Guid* id, EventDescription** description);
    Result getBusByID(const Guid* id, Bus** bus);

private:
    // Made on first use by the calls above.
    Playback& playback();
};

}  // namespace studio
}  // namespace soundkit
