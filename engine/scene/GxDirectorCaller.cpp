#include "engine/scene/GxDirectorCaller.h"

#include "engine/scene/GxDirector.h"
#include "engine/scene/GxTime.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace gx {

namespace {

GxDirectorCaller* sharedCaller = nullptr;

// A frame interval below one refresh still fires on every refresh.
int refreshesPerTick(int interval) {
    return std::max(interval, 1);
}

}  // namespace

GxDirectorCaller* GxDirectorCaller::sharedDirectorCaller() {
    if (sharedCaller == nullptr) {
        sharedCaller = new GxDirectorCaller();
    }
    return sharedCaller;
}

void GxDirectorCaller::destroy() {
    delete sharedCaller;
    sharedCaller = nullptr;
}

void GxDirectorCaller::scheduleRefreshSource() {
    // The old source is dropped first, so at most one is ever scheduled.
    scheduled_ = true;
    nextTick_ = std::chrono::steady_clock::now();
}

void GxDirectorCaller::startMainLoop() {
    scheduleRefreshSource();
}

void GxDirectorCaller::setAnimationInterval(double seconds) {
    interval_ = static_cast<int>(std::trunc(kDisplayRefreshesPerSecond * seconds));
    scheduleRefreshSource();
}

void GxDirectorCaller::doCaller() {
    GxDirector::sharedDirector()->mainLoop();
}

int64_t GxDirectorCaller::framePeriodMicroseconds() const {
    return std::llround(refreshesPerTick(interval_) * 1000000.0 / kDisplayRefreshesPerSecond);
}

// The engine may end inside the shell's event pump or inside a tick (the GL view's end destroys
// this caller): the loops stop before touching the destroyed caller again.
bool GxDirectorCaller::isDestroyed() const {
    return sharedCaller != this;
}

void GxDirectorCaller::advanceManualClock() const {
    if (GxTime::isManualClock()) {
        GxTime::advanceManualClock(fixedTimeStepMicroseconds_ > 0 ? fixedTimeStepMicroseconds_
                                                                  : framePeriodMicroseconds());
    }
}

void GxDirectorCaller::runMainLoop(const std::function<bool()>& keepRunning) {
    using Clock = std::chrono::steady_clock;
    while (keepRunning()) {
        if (isDestroyed()) {
            return;
        }
        const auto period = std::chrono::microseconds(framePeriodMicroseconds());
        if (!scheduled_) {
            std::this_thread::sleep_for(period);
            continue;
        }
        nextTick_ += period;
        const auto now = Clock::now();
        if (nextTick_ < now) {
            // Behind by more than a frame (a stall): start counting again from now instead of
            // running the missed ticks back to back.
            nextTick_ = now;
        } else {
            std::this_thread::sleep_until(nextTick_);
        }
        advanceManualClock();
        doCaller();
        if (isDestroyed()) {
            return;
        }
    }
}

void GxDirectorCaller::runSteppedFrames(const std::function<bool()>& keepRunning) {
    while (keepRunning()) {
        if (isDestroyed()) {
            return;
        }
        stepFrame();
        if (isDestroyed()) {
            return;
        }
    }
}

bool GxDirectorCaller::stepFrame() {
    if (!scheduled_) {
        return false;
    }
    advanceManualClock();
    doCaller();
    return true;
}

}  // namespace gx
