#pragma once

#include <cstdint>

namespace gx {

// The wall-clock reading the director measures frame times with.
struct gxTimeRecord {
    int64_t seconds = 0;
    int32_t microseconds = 0;
};

// The engine's wall clock. Headless and test runs switch it to a manual clock that only moves when
// told to, so frame times, and with them every run, are deterministic.
class GxTime {
public:
    // Fills the record (when not null) from the current clock; the time-zone argument is ignored.
    // Always 0.
    static int gettimeofdayGx(gxTimeRecord* record, void* timeZone);

    // From now on the clock reads `start` until advanced or set again.
    static void useManualClock(const gxTimeRecord& start);
    static void advanceManualClock(int64_t microseconds);
    // Sets the manual clock to any reading, also an earlier one (a backwards jump of the clock).
    static void setManualClock(const gxTimeRecord& reading);
    static bool isManualClock();
    // Back to the host's clock.
    static void useWallClock();
};

}  // namespace gx
