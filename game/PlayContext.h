#pragma once

#include "game/Notification.h"
#include "game/PadNotification.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class LVCameraInfo;

namespace oruk {

// A checkpoint touched: its id, whether it is the stage's last, whether the progress store saved it.
using checkpoint_notification = notification<unsigned int, bool, bool>;
// An item collected: whether it is a molecule, and the stage's total of its kind.
using item_notification = notification<bool, unsigned int>;
// The hero entered a camera zone.
using camera_notification = notification<LVCameraInfo const*>;

// State of play that outlives every screen: whether the level runs, the play clock, the items
// collected in this play of the stage, and the observers of checkpoints, items and camera zones.
class context : public checkpoint_notification::observer {
public:
    // The context is the first checkpoint observer: checkpoints run its clock.
    context();
    context(const context&) = delete;
    context& operator=(const context&) = delete;

    void startClock() { clockRunning = true; }
    void stopClock() { clockRunning = false; }
    void resetClock() { elapsed = 0.0f; }
    // Advances the clock by dt while it runs; the clock's time.
    float updateClock(float dt);

    // A checkpoint that is not the last starts the clock; the last one stops it.
    void notify(unsigned int id, bool isLast, bool newlySaved) override;

    // The name is not among the collected names of its kind.
    bool isNewItem(bool molecule, const std::string& uniqueName) const;
    // Records the item, counts it for this build of the stage and gives the kind's total; the
    // build's count over the total.
    float collectItem(bool molecule, const std::string& uniqueName, unsigned int& total);
    // Atoms collected in this play of the stage: the names survive a death, the build's count
    // does not, so the score and the atoms badge count the names.
    std::uint32_t atomsCollected() const { return static_cast<std::uint32_t>(atomNames.size()); }

    // Going to the background stops the level; coming back restarts it only when it was running
    // before, so a level paused behind its pause panel stays paused. Calls that repeat the current
    // state change nothing.
    void suspendLevel();
    void restoreLevel();

    // Every pad button passes here, whether a hero hears it or not, so that a hero built anew takes
    // the directions held before it was there; a release with no hero to hear it is not lost.
    void padButtonChanged(commons::notification::pad::button pressedButton, bool pressed);
    // Left or right held now.
    bool isDirectionHeld(commons::notification::pad::button direction) const;

    checkpoint_notification::observer_list checkpointObservers;
    item_notification::observer_list itemObservers;
    camera_notification::observer_list cameraObservers;

    // The physics step and the hero's input run only while set.
    bool levelRunning = false;
    float elapsed = 0.0f;
    bool clockRunning = false;
    std::vector<std::string> atomNames;
    std::uint32_t atomTotal = 0;
    std::uint32_t atomCount = 0;
    std::vector<std::string> moleculeNames;
    std::uint32_t moleculeTotal = 0;
    std::uint32_t moleculeCount = 0;

private:
    // Left and right, while held.
    std::set<commons::notification::pad::button> heldDirections_;
    bool suspended_ = false;
    bool levelRunningBeforeSuspend_ = false;
};

}  // namespace oruk
