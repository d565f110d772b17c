/*
 * Runs the play context's clock, item records, level suspension and held directions. The context
 * observes checkpoints itself, so checkpoint events start and stop its clock.
 */
#include "game/PlayContext.h"

#include <algorithm>

namespace oruk {

context::context() {
    // Joining in the constructor puts the context first in the list, so each checkpoint reaches it
    // before any later observer.
    checkpointObservers.push_back(this);
}

float context::updateClock(float dt) {
    if (clockRunning) {
        elapsed += dt;
    }
    return elapsed;
}

void context::notify(unsigned int, bool isLast, bool) {
    // Checkpoint 1 of 3 starts the clock and the last one stops it; the saved flag is ignored.
    clockRunning = !isLast;
}

bool context::isNewItem(bool molecule, const std::string& uniqueName) const {
    const std::vector<std::string>& names = molecule ? moleculeNames : atomNames;
    return std::find(names.begin(), names.end(), uniqueName) == names.end();
}

float context::collectItem(bool molecule, const std::string& uniqueName, unsigned int& total) {
    std::vector<std::string>& names = molecule ? moleculeNames : atomNames;
    std::uint32_t& count = molecule ? moleculeCount : atomCount;
    // The name is appended without a duplicate check; isNewItem is the test for that.
    names.push_back(uniqueName);
    ++count;
    total = molecule ? moleculeTotal : atomTotal;
    // With 3 counted out of a total of 10, this returns 0.3.
    return static_cast<float>(count) / static_cast<float>(total);
}

void context::suspendLevel() {
    // A second suspend returns here, so the state saved by the first is not overwritten with
    // false.
    if (suspended_) {
        return;
    }
    suspended_ = true;
    levelRunningBeforeSuspend_ = levelRunning;
    levelRunning = false;
}

void context::restoreLevel() {
    if (!suspended_) {
        return;
    }
    suspended_ = false;
    levelRunning = levelRunningBeforeSuspend_;
}

void context::padButtonChanged(commons::notification::pad::button pressedButton, bool pressed) {
    namespace pad = commons::notification::pad;
    // Only left and right are tracked; other buttons change nothing.
    if (pressedButton != pad::left && pressedButton != pad::right) {
        return;
    }
    if (pressed) {
        heldDirections_.insert(pressedButton);
    } else {
        heldDirections_.erase(pressedButton);
    }
}

bool context::isDirectionHeld(commons::notification::pad::button direction) const {
    return heldDirections_.count(direction) != 0;
}

}  // namespace oruk
