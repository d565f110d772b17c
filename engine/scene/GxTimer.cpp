/*
 * Adds up elapsed seconds across scheduler ticks and calls the target's member function once the
 * delay, and after it each interval, has passed. The first update only zeroes the counters. A
 * forever timer without a delay takes a short path that never counts calls. Any other timer asks
 * its scheduler to unschedule its selector on the target after repeat_ + 1 calls.
 */
#include "engine/scene/GxTimer.h"

#include "engine/scene/GxScheduler.h"

namespace gx {

GxTimer::GxTimer() = default;

bool GxTimer::initWithTarget(GxScheduler* scheduler, GxObject* target, SEL_SCHEDULE selector, float interval,
                             uint32_t repeat, float delay) {
    scheduler_ = scheduler;
    target_ = target;
    selector_ = selector;
    elapsed_ = kNotStarted;
    interval_ = interval;
    delay_ = delay;
    useDelay_ = delay > 0.0f;
    repeat_ = repeat;
    runForever_ = repeat == kGxRepeatForever;
    timesExecuted_ = 0;
    return true;
}

void GxTimer::fire() { (target_->*selector_)(elapsed_); }

void GxTimer::update(float delta) {
    if (elapsed_ == kNotStarted) {
        elapsed_ = 0.0f;
        timesExecuted_ = 0;
        return;
    }
    elapsed_ += delta;
    if (runForever_ && !useDelay_) {
        // Time beyond the interval is dropped, not carried into the next call.
        if (elapsed_ >= interval_) {
            fire();
            elapsed_ = 0.0f;
        }
        return;
    }
    if (useDelay_) {
        if (elapsed_ >= delay_) {
            fire();
            // Time past the delay is carried into the next interval, unlike time past an interval,
            // which is dropped.
            elapsed_ -= delay_;
            ++timesExecuted_;
            useDelay_ = false;
        }
    } else if (elapsed_ >= interval_) {
        fire();
        elapsed_ = 0.0f;
        ++timesExecuted_;
    }
    // Example: repeat 2 fires three times, because this check first passes when timesExecuted_
    // reaches 3.
    if (!runForever_ && timesExecuted_ > repeat_) {
        scheduler_->unscheduleSelector(selector_, target_);
    }
}

}  // namespace gx
