/*
 * Reads time either from the host's gettimeofday or from a manual microsecond counter kept in
 * file-level state. The manual reading is stored as a single microsecond total and split into
 * seconds and microseconds when it is read. The advance and set calls change the counter at any
 * time, but readings use it only after useManualClock. useWallClock leaves the counter as it was.
 */
#include "engine/scene/GxTime.h"

#include <sys/time.h>

namespace gx {

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;

bool manualClockActive = false;
int64_t manualClockMicroseconds = 0;

// Example: 2,500,000 gives 2 seconds and 500,000 microseconds. A negative total gives parts that
// are both zero or negative.
gxTimeRecord recordFromMicroseconds(int64_t total) {
    gxTimeRecord record;
    record.seconds = total / kMicrosecondsPerSecond;
    record.microseconds = static_cast<int32_t>(total % kMicrosecondsPerSecond);
    return record;
}

int64_t microsecondsOf(const gxTimeRecord& record) {
    return record.seconds * kMicrosecondsPerSecond + record.microseconds;
}

}  // namespace

int GxTime::gettimeofdayGx(gxTimeRecord* record, void* /*timeZone*/) {
    if (record == nullptr) {
        return 0;
    }
    if (manualClockActive) {
        *record = recordFromMicroseconds(manualClockMicroseconds);
        return 0;
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    record->seconds = now.tv_sec;
    record->microseconds = static_cast<int32_t>(now.tv_usec);
    return 0;
}

void GxTime::useManualClock(const gxTimeRecord& start) {
    manualClockActive = true;
    manualClockMicroseconds = microsecondsOf(start);
}

void GxTime::advanceManualClock(int64_t microseconds) {
    manualClockMicroseconds += microseconds;
}

void GxTime::setManualClock(const gxTimeRecord& reading) {
    manualClockMicroseconds = microsecondsOf(reading);
}

bool GxTime::isManualClock() {
    return manualClockActive;
}

void GxTime::useWallClock() {
    manualClockActive = false;
}

}  // namespace gx
