#pragma once

#include <memory>
#include <vector>

#include "engine/sound/SNTypes.h"

// Mutes or enables a set of audio objects together; a member takes the group's state when it joins.
class SNAudioInterruptTargetGroup : public SNAudioInterruptProtocol {
public:
    SNAudioInterruptTargetGroup();

    void addAudioInterruptTarget(std::shared_ptr<SNAudioInterruptProtocol> target);
    // Removes that very object.
    void removeAudioInterruptTarget(const SNAudioInterruptProtocol* target);

    bool mute() override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabled) override;

private:
    static constexpr std::size_t kInitialCapacity = 32;

    bool mute_ = false;
    bool enabled_ = true;
    std::vector<std::shared_ptr<SNAudioInterruptProtocol>> children_;
};
