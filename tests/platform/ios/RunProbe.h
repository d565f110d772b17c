#pragma once

#include "engine/core/GxObject.h"

#include <cstdint>
#include <functional>
#include <string>

namespace shell::test {

// Looks at the game once a frame while the program runs it: scheduled on the director's scheduler
// before the run, ahead of everything else, it calls `onFrame` with the number of the frame being
// ticked (counted from 1 as the input script counts them). The director's end unschedules it.
class RunProbe : public gx::GxObject {
public:
    explicit RunProbe(std::function<void(long frame)> onFrame);
    ~RunProbe() override;

    void update(float delta) override;

private:
    std::function<void(long)> onFrame_;
    long ticks_ = 0;
};

// The class of the running scene's screen ("display", "story", "welcome", "stages", "loading",
// "level", "settings", "credits", "final"); empty when there is no scene or another layer.
std::string runningScreen();

// What a soak follows for leaks: live engine objects, textures, sound event instances, the bodies of
// the running stage's world, the heap in use and the process's peak resident memory.
struct LiveCounts {
    std::uint32_t objects = 0;
    std::uint32_t textures = 0;
    std::size_t soundInstances = 0;
    int bodies = 0;
    std::size_t heapBytes = 0;
    std::size_t peakResidentBytes = 0;
};

LiveCounts liveCounts();
// Whether this build runs under the address sanitizer, whose quarantine of freed memory makes the
// resident peak grow.
bool underAddressSanitizer();
std::string describe(const LiveCounts& counts);

// A hash of the running stage as it stands (every body's place, angle and speed; the atoms, the
// molecule, the seconds and the clock); 0 when no stage runs.
std::uint64_t stageHash();
// A hash of the stored progress of the stages and the settings.
std::uint64_t progressHash();

}  // namespace shell::test
