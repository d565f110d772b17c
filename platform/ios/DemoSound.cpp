#include "platform/ios/DemoSound.h"

#include "game/NXAudioNode.h"

namespace pad = oruk::commons::notification::pad;

DemoSound::DemoSound(noxvale::NXAudioNode* audio) : audio_(audio) {
    audio_->retain();
    pad::observers().insert(this);
}

DemoSound::~DemoSound() {
    pad::observers().erase(this);
    audio_->removeFromParentAndCleanup(true);
    audio_->release();
}

void DemoSound::handle(pad::button pressedButton, bool pressed) {
    if (pressedButton == pad::validate && pressed) {
        audio_->playEvent(kClickEffect, {});
    }
}
