#pragma once

#include "engine/scene/GxAction.h"

#include <functional>

namespace gxtest {

// An action that finishes after a given number of steps and can run a hook in each step and in its stop.
class ProbeAction : public gx::GxAction {
public:
    explicit ProbeAction(int stepsUntilDone) : stepsUntilDone_(stepsUntilDone) {}

    void step(float delta) override {
        ++steps;
        elapsed += delta;
        if (onStep) {
            onStep();
        }
    }
    bool isDone() override { return steps >= stepsUntilDone_; }
    void stop() override {
        ++stops;
        gx::GxAction::stop();
        if (onStop) {
            onStop();
        }
    }

    std::function<void()> onStep;
    std::function<void()> onStop;
    int steps = 0;
    int stops = 0;
    float elapsed = 0.0f;

private:
    int stepsUntilDone_;
};

}  // namespace gxtest
