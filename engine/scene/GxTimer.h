#pragma once

#include "engine/core/GxObject.h"

#include <cstdint>

namespace gx {

class GxScheduler;

// Member operation of a scheduled object, called with the elapsed seconds.
typedef void (GxObject::*SEL_SCHEDULE)(float);
#define schedule_selector(_SELECTOR) static_cast<gx::SEL_SCHEDULE>(&_SELECTOR)

// Repeat count that never runs out (one less than the largest unsigned 32-bit value).
constexpr uint32_t kGxRepeatForever = 0xFFFFFFFEu;

// Calls one member operation of its target every interval, after an optional first delay,
// `repeat` + 1 times or forever. The target is not retained: the scheduler's entry holds it.
class GxTimer : public GxObject {
public:
    GxTimer();

    // The scheduler is the one that holds this timer; the timer unschedules itself there when its
    // repeats are used up.
    bool initWithTarget(GxScheduler* scheduler, GxObject* target, SEL_SCHEDULE selector, float interval,
                        uint32_t repeat, float delay);

    // The first call after scheduling only starts the timer.
    void update(float delta) override;

    GxObject* getTarget() const { return target_; }
    SEL_SCHEDULE getSelector() const { return selector_; }
    float getInterval() const { return interval_; }
    void setInterval(float interval) { interval_ = interval; }
    // Seconds accumulated since the last call; -1 before the first tick.
    float getElapsed() const { return elapsed_; }
    uint32_t getTimesExecuted() const { return timesExecuted_; }

private:
    static constexpr float kNotStarted = -1.0f;

    void fire();

    GxScheduler* scheduler_ = nullptr;
    GxObject* target_ = nullptr;
    float elapsed_ = kNotStarted;
    bool runForever_ = false;
    bool useDelay_ = false;
    uint32_t timesExecuted_ = 0;
    uint32_t repeat_ = 0;
    float delay_ = 0.0f;
    float interval_ = 0.0f;
    SEL_SCHEDULE selector_ = nullptr;
};

}  // namespace gx
