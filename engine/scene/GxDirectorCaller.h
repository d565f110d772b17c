#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace gx {

// Stands in for the display link: calls the director's mainLoop once every `interval` display
// refreshes. On the host it is paced by a steady clock (a windowed surface with vsync also blocks in
// its buffer swap); headless runs and tests step it frame by frame with a fixed time step instead.
class GxDirectorCaller {
public:
    // The display refresh rate the frame interval counts in.
    static constexpr double kDisplayRefreshesPerSecond = 60.0;

    static GxDirectorCaller* sharedDirectorCaller();
    // Forgets the shared caller; the next sharedDirectorCaller makes a new one.
    static void destroy();

    // Replaces the refresh source by a new one with the current interval.
    void startMainLoop();
    // interval = trunc(60 × seconds), then a new refresh source as startMainLoop makes.
    void setAnimationInterval(double seconds);
    // One tick of the refresh source: the shared director's mainLoop.
    void doCaller();

    int getInterval() const { return interval_; }
    void setInterval(int interval) { interval_ = interval; }
    // Whether a refresh source exists (a display link is scheduled).
    bool isScheduled() const { return scheduled_; }

    // Runs ticks at the interval on the host's steady clock while keepRunning answers true; the
    // shell pumps its events inside keepRunning. When the engine clock is the manual one it moves by
    // the fixed time step before each tick. Returns when the caller is destroyed meanwhile.
    void runMainLoop(const std::function<bool()>& keepRunning);
    // Runs stepFrame back to back, without waiting for the host's clock, while keepRunning answers
    // true. Returns when the caller is destroyed meanwhile.
    void runSteppedFrames(const std::function<bool()>& keepRunning);

    // One frame with a fixed time step: when the engine clock is the manual one it moves forward by
    // exactly the fixed time step first. Nothing happens without a refresh source. True when a tick ran.
    bool stepFrame();
    // What the manual engine clock moves by before each tick; 0 (the default) means one frame period.
    void setFixedTimeStep(int64_t microseconds) { fixedTimeStepMicroseconds_ = microseconds; }
    // One frame period in microseconds: interval refreshes (at least one) of the display.
    int64_t framePeriodMicroseconds() const;

private:
    GxDirectorCaller() = default;

    void scheduleRefreshSource();
    bool isDestroyed() const;
    void advanceManualClock() const;

    int interval_ = 0;
    bool scheduled_ = false;
    int64_t fixedTimeStepMicroseconds_ = 0;
    std::chrono::steady_clock::time_point nextTick_{};
};

}  // namespace gx
