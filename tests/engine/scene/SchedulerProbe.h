/*
 * Stands in for a scheduled target. Update, tick and tock each log the probe's name (tick and tock
 * with a suffix), keep their argument in call order and then run an optional hook, so a test can
 * see which callbacks came, with what time, and can act from inside one.
 */
#pragma once

#include "engine/core/GxObject.h"

#include <functional>
#include <string>
#include <vector>

namespace gxtest {

// A scheduled object that writes every call it receives into a shared log and can run a hook.
class SchedulerProbe : public gx::GxObject {
public:
    SchedulerProbe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

    void update(float delta) override {
        log_->push_back(name_);
        updateDeltas.push_back(delta);
        if (onUpdate) {
            // The hook runs after the call is logged, so entries caused by the hook come after
            // this one.
            onUpdate();
        }
    }
    void tick(float elapsed) {
        log_->push_back(name_ + ".tick");
        tickArguments.push_back(elapsed);
        if (onTick) {
            onTick();
        }
    }
    void tock(float elapsed) {
        log_->push_back(name_ + ".tock");
        tockArguments.push_back(elapsed);
        if (onTock) {
            onTock();
        }
    }

    std::function<void()> onUpdate;
    std::function<void()> onTick;
    std::function<void()> onTock;
    std::vector<float> updateDeltas;
    std::vector<float> tickArguments;
    std::vector<float> tockArguments;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

}  // namespace gxtest
