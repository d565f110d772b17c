#pragma once

#include "engine/core/GxObject.h"
#include "game/PadNotification.h"

#include <string>

namespace soundkit::studio {
class System;
}

// The demo's sound: the sound kit started as the game starts it, with the game's two banks found
// among the resources. It plays the click when the validate button goes down; the director's
// scheduler calls `update` once a frame. When the banks are missing or the kit fails, one line on
// standard error says so and the demo goes on without sound.
class DemoSound : public gx::GxObject, public oruk::commons::notification::pad::observer {
public:
    static constexpr const char* kClickEvent = "event:/General/click";

    DemoSound();
    ~DemoSound() override;

    // False once the kit has been given up.
    bool isPlaying() const { return studio_ != nullptr; }

    void update(float delta) override;
    void handle(oruk::commons::notification::pad::button pressedButton, bool pressed) override;

private:
    static constexpr int kChannelCount = 64;

    bool startKit();
    bool loadBank(const char* fileName);
    void playOneShot(const char* path);
    // Logs why there is no sound and releases the kit.
    void giveUp(const std::string& reason);

    soundkit::studio::System* studio_ = nullptr;
};
