/*
 * Holds shared owners of audio objects and passes mute and enable changes to all of them. The
 * group starts unmuted and enabled. The setters do nothing when the value does not change, and a
 * new member is set to the group's current state before it is stored.
 */
#include "engine/sound/SNAudioInterruptTargetGroup.h"

#include <algorithm>

SNAudioInterruptTargetGroup::SNAudioInterruptTargetGroup() { children_.reserve(kInitialCapacity); }

void SNAudioInterruptTargetGroup::addAudioInterruptTarget(std::shared_ptr<SNAudioInterruptProtocol> target) {
    // A null target is ignored and never stored.
    if (!target) {
        return;
    }
    target->setMute(mute_);
    target->setEnabled(enabled_);
    children_.push_back(std::move(target));
}

void SNAudioInterruptTargetGroup::removeAudioInterruptTarget(const SNAudioInterruptProtocol* target) {
    // Compares addresses, so every entry holding that object is removed, including one added
    // twice.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [target](const auto& child) { return child.get() == target; }),
                    children_.end());
}

void SNAudioInterruptTargetGroup::setMute(bool mute) {
    if (mute == mute_) {
        return;
    }
    mute_ = mute;
    for (const auto& child : children_) {
        child->setMute(mute);
    }
}

void SNAudioInterruptTargetGroup::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    for (const auto& child : children_) {
        child->setEnabled(enabled);
    }
}
