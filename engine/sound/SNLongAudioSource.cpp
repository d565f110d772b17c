/*
 * Plays one music file through a platform music player that this source owns. Volume, loop count
 * and mute live on the source and are applied to each newly opened player. The player's finish
 * handler calls back into the source, which forwards to its delegate. When an interruption ends,
 * play resumes, and for background music only if the shared audio manager still wants it.
 */
#include "engine/sound/SNLongAudioSource.h"

#include "engine/sound/SNAudioManager.h"
#include "engine/sound/SNUtilities.h"
#include "platform/linux/MusicPlayer.h"

SNLongAudioSource::SNLongAudioSource() = default;

SNLongAudioSource::~SNLongAudioSource() {
    // The player's thread may still report to this source until the player is gone.
    player_.reset();
}

void SNLongAudioSource::load(const std::string& filePath) {
    // The same file already loaded is paused and rewound in place, keeping the open player and its
    // settings.
    if (state_ == kLoaded && filePath == audioSourceFilePath_) {
        player_->pause();
        player_->setCurrentTime(0.0);
        return;
    }
    // The old player is released before the new file is opened.
    player_.reset();
    state_ = kNothingLoaded;
    audioSourceFilePath_ = filePath;
    player_ = gx::platform::MusicPlayer::open(SNUtilities::fullPathFromRelativePath(filePath));
    // A file that did not open is not loaded: a later load of the same name tries it again.
    if (!player_) {
        return;
    }
    player_->prepareToPlay();
    player_->setFinishHandler([this](bool successfully) { audioPlayerDidFinishPlaying(successfully); });
    // The delegate hears of the change before the stored volume and loops are applied and before
    // the state becomes kLoaded.
    if (delegate_ != nullptr) {
        delegate_->cdAudioSourceFileDidChange(*this);
    }
    player_->setVolume(mute_ ? 0.0f : volume_);
    player_->setNumberOfLoops(numberOfLoops_);
    state_ = kLoaded;
}

void SNLongAudioSource::play() {
    if (!enabled_) {
        return;
    }
    // Unlike resume, play is refused while disabled, and it clears the resign mark.
    paused_ = false;
    systemPaused = false;
    if (player_) {
        player_->play();
    }
}

void SNLongAudioSource::resume() {
    paused_ = false;
    if (player_) {
        player_->play();
    }
}

void SNLongAudioSource::stop() {
    paused_ = false;
    if (player_) {
        player_->stop();
    }
}

void SNLongAudioSource::pause() {
    paused_ = true;
    if (player_) {
        player_->pause();
    }
}

void SNLongAudioSource::rewind() {
    paused_ = false;
    if (player_) {
        player_->setCurrentTime(0.0);
    }
}

// The state check guards the player pointer, since only kLoaded guarantees there is one.
bool SNLongAudioSource::isPlaying() const { return state_ == kLoaded && player_->isPlaying(); }

void SNLongAudioSource::setVolume(float volume) {
    volume_ = volume;
    // While muted the volume is only stored; setMute applies it on unmute.
    if (state_ == kLoaded && !mute_) {
        player_->setVolume(volume);
    }
}

void SNLongAudioSource::setNumberOfLoops(std::int64_t loops) {
    numberOfLoops_ = loops;
    if (player_) {
        player_->setNumberOfLoops(loops);
    }
}

void SNLongAudioSource::setMute(bool mute) {
    if (mute == mute_) {
        return;
    }
    mute_ = mute;
    if (player_) {
        player_->setVolume(mute ? 0.0f : volume_);
    }
}

void SNLongAudioSource::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (!enabled) {
        pause();
        // Rewinding after the pause leaves paused_ false and the position at the start.
        rewind();
    }
}

void SNLongAudioSource::audioPlayerDidFinishPlaying(bool successfully) {
    (void)successfully;
    if (delegate_ != nullptr) {
        delegate_->cdAudioSourceDidFinishPlaying(*this);
    }
}

void SNLongAudioSource::audioPlayerEndInterruption() {
    if (!player_) {
        return;
    }
    // Sources other than background music always resume; background music resumes only when the
    // shared manager says it will play.
    if (!backgroundMusic_ || SNAudioManager::sharedManager()->willPlayBackgroundMusic()) {
        player_->play();
    }
}
