#pragma once

#include "engine/core/GxObject.h"
#include "game/PadNotification.h"

namespace noxvale {
class NXAudioNode;
}

// The demo's sound: the game's click, played through the scene's audio node when the validate
// button goes down. The sound kit and its banks are the application's; the node runs the kit's
// per-frame update.
class DemoSound : public gx::GxObject, public oruk::commons::notification::pad::observer {
public:
    // The click among the game's general effects.
    static constexpr int kClickEffect = 4;

    // Keeps the node; at the end takes it out of its scene, so it goes before the kit does.
    explicit DemoSound(noxvale::NXAudioNode* audio);
    ~DemoSound() override;

    noxvale::NXAudioNode* audioNode() const { return audio_; }

    void handle(oruk::commons::notification::pad::button pressedButton, bool pressed) override;

private:
    noxvale::NXAudioNode* audio_;  // retained
};
