/*
 * Keeps the process's single audio session state behind one mutex. Category, activation, the
 * other-audio flag and the delegate are stored and returned exactly as set, and the setters always
 * report success. Interruptions are forwarded to whichever delegate is set.
 */
#include "platform/linux/AudioSession.h"

namespace gx::platform {

namespace {
constexpr const char* kDesktopRoute = "Speaker";
}

AudioSession& AudioSession::sharedInstance() {
    static AudioSession session;
    return session;
}

bool AudioSession::setCategory(AudioSessionCategory category) {
    std::lock_guard<std::mutex> lock(mutex_);
    category_ = category;
    return true;
}

AudioSessionCategory AudioSession::category() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return category_;
}

bool AudioSession::setActive(bool active) {
    std::lock_guard<std::mutex> lock(mutex_);
    active_ = active;
    return true;
}

bool AudioSession::active() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return active_;
}

bool AudioSession::isOtherAudioPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return otherAudioPlaying_;
}

void AudioSession::setOtherAudioPlaying(bool playing) {
    std::lock_guard<std::mutex> lock(mutex_);
    otherAudioPlaying_ = playing;
}

// Always the fixed desktop route name, never empty.
std::string AudioSession::route() const { return kDesktopRoute; }

void AudioSession::setDelegate(AudioSessionDelegate* delegate) {
    std::lock_guard<std::mutex> lock(mutex_);
    delegate_ = delegate;
}

AudioSessionDelegate* AudioSession::delegate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return delegate_;
}

void AudioSession::interrupt() {
    // delegate() releases the lock before returning, so the delegate runs unlocked and may call
    // back into the session without deadlocking.
    if (AudioSessionDelegate* told = delegate()) {
        told->beginInterruption();
    }
}

void AudioSession::endInterruption() {
    if (AudioSessionDelegate* told = delegate()) {
        told->endInterruption();
    }
}

}  // namespace gx::platform
