/*
 * Keeps the process-wide audio manager: a shared instance made on first use under a recursive
 * class lock, an optional asynchronous start on its own queue, and an end that drops the instance.
 * Each manager sets the audio session's category from its mode and makes the sound engine and a
 * fixed set of long audio sources, the first of which plays background music. Mute and enable
 * changes go to all of them. Session interruptions and bad-context notices detach and reattach the
 * sound context. When asked, application resign and activate notices stop channels and later
 * resume them.
 */
#include "engine/sound/SNAudioManager.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/sound/SNSoundEngine.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"
#include "platform/linux/HostOperationQueue.h"
#include "platform/linux/MusicPlayer.h"
#include "platform/linux/SoundContext.h"

using gx::platform::AudioSession;
using gx::platform::AudioSessionCategory;
using gx::platform::HostNotificationCenter;

namespace {

constexpr auto kSessionRetryPause = std::chrono::milliseconds(500);

// The class lock: the shared manager is made once, whichever thread asks first.
std::recursive_mutex& classLock() {
    // Recursive because initAsynchronously calls configure while it already holds the lock.
    static std::recursive_mutex lock;
    return lock;
}

std::shared_ptr<SNAudioManager> sharedInstance;
SNManagerState managerState = SNManagerUninitialised;
// Read only when the shared manager is made, so changing it later does not affect an existing
// manager.
int configuredMode = SNAudioModeEffectsAndMusicIfNoOtherAudio;
// The queue of the asynchronous start, made by the first one; it lives for the process.
gx::platform::HostOperationQueue* startQueue = nullptr;

}  // namespace

std::shared_ptr<SNAudioManager> SNAudioManager::sharedManager() {
    std::lock_guard<std::recursive_mutex> lock(classLock());
    if (!sharedInstance) {
        sharedInstance = std::make_shared<SNAudioManager>(configuredMode);
        managerState = SNManagerInitialised;
        // Posted while the lock is still held; because the lock is recursive, an observer on this
        // thread can call back into these class functions.
        HostNotificationCenter::defaultCenter().post(kSNN_AudioManagerInitialised);
    }
    return sharedInstance;
}

SNManagerState SNAudioManager::sharedManagerState() {
    std::lock_guard<std::recursive_mutex> lock(classLock());
    return managerState;
}

void SNAudioManager::configure(int mode) {
    std::lock_guard<std::recursive_mutex> lock(classLock());
    configuredMode = mode;
}

void SNAudioManager::initAsynchronously(int mode) {
    std::lock_guard<std::recursive_mutex> lock(classLock());
    // Only the first call made while uninitialised starts anything. A later call, or one made
    // after sharedManager has already run, returns at once.
    if (managerState != SNManagerUninitialised) {
        return;
    }
    managerState = SNManagerInitialising;
    configure(mode);
    startQueue = new gx::platform::HostOperationQueue();
    // The operation calls sharedManager on the queue's thread, which takes the class lock there.
    startQueue->addOperation([] { sharedManager(); });
}

void SNAudioManager::end() {
    gx::platform::HostOperationQueue* queue = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(classLock());
        queue = startQueue;
    }
    // Outside the class lock, which the start takes. A start still on the queue would make its
    // manager after the end, or let go of it on the queue's thread while the process exits: either
    // way its device would stay open.
    if (queue != nullptr) {
        queue->waitUntilAllOperationsAreFinished();
    }
    std::shared_ptr<SNAudioManager> ending;
    {
        std::lock_guard<std::recursive_mutex> lock(classLock());
        // The move empties sharedInstance under the lock. The manager is destroyed when ending
        // leaves scope, after the lock is released, and only if no other shared pointer still
        // holds it.
        ending = std::move(sharedInstance);
    }
}

SNAudioManager::SNAudioManager(int mode) : mode_(mode) {
    // The manager becomes the session's delegate before it sets the category.
    AudioSession::sharedInstance().setDelegate(this);
    setMode(mode);
    soundEngine_ = SNSoundEngine::create();
    for (auto& channel : audioSourceChannels_) {
        channel = std::make_unique<SNLongAudioSource>();
    }
    // Channel 0 holds the background music; its finish callback reaches
    // cdAudioSourceDidFinishPlaying.
    backgroundMusic_ = audioSourceChannels_[0].get();
    backgroundMusic_->setBackgroundMusic(true);
    backgroundMusic_->setDelegate(this);
    // The lambda captures this; the destructor removes the observer before the manager goes.
    HostNotificationCenter::defaultCenter().addObserver(
        this, kSNN_BadAlContext, [this](const gx::platform::HostNotification&) { badAlContextHandler(); });
}

SNAudioManager::~SNAudioManager() {
    // The music is stopped before the engine and the sources are released.
    stopBackgroundMusic();
    soundEngine_.reset();
    HostNotificationCenter::defaultCenter().removeObserver(this);
    audioSessionSetActive(false);
    // The delegate is cleared only if no other object has taken it since.
    if (AudioSession::sharedInstance().delegate() == this) {
        AudioSession::sharedInstance().setDelegate(nullptr);
    }
    for (auto& channel : audioSourceChannels_) {
        channel.reset();
    }
}

void SNAudioManager::setMode(int mode) {
    mode_ = mode;
    switch (mode) {
        case SNAudioModeEffectsOnly:
            audioSessionCategory_ = AudioSessionCategory::Ambient;
            willPlayBackgroundMusic_ = false;
            break;
        case SNAudioModeEffectsAndMusic:
            audioSessionCategory_ = AudioSessionCategory::SoloAmbient;
            willPlayBackgroundMusic_ = true;
            break;
        case SNAudioModeMediaPlayback:
            audioSessionCategory_ = AudioSessionCategory::Playback;
            willPlayBackgroundMusic_ = true;
            break;
        case SNAudioModePlayAndRecord:
            audioSessionCategory_ = AudioSessionCategory::PlayAndRecord;
            willPlayBackgroundMusic_ = true;
            break;
        // For any mode not listed above, the choice is made now: if other audio is playing,
        // effects play under Ambient with no music; otherwise SoloAmbient is used with music.
        default: {
            const bool otherAudio = isOtherAudioPlaying();
            audioSessionCategory_ = otherAudio ? AudioSessionCategory::Ambient : AudioSessionCategory::SoloAmbient;
            willPlayBackgroundMusic_ = !otherAudio;
            break;
        }
    }
    // The result is not checked; the chosen category stays recorded even if the session refuses
    // it.
    audioSessionSetCategory(audioSessionCategory_);
}

bool SNAudioManager::audioSessionSetCategory(AudioSessionCategory category) {
    return AudioSession::sharedInstance().setCategory(category);
}

bool SNAudioManager::audioSessionSetActive(bool active) {
    const bool done = AudioSession::sharedInstance().setActive(active);
    if (done) {
        // The recorded state changes only when the session accepts the change.
        audioSessionActive_ = active;
    }
    return done;
}

bool SNAudioManager::isOtherAudioPlaying() const { return AudioSession::sharedInstance().isOtherAudioPlaying(); }

// An empty output route counts as muted.
bool SNAudioManager::isDeviceMuted() const { return AudioSession::sharedInstance().route().empty(); }

SNLongAudioSource* SNAudioManager::audioSourceForChannel(int channel) {
    // A channel out of range gives null, and audioSourceLoad then loads nothing.
    if (channel < 0 || channel >= kChannelCount) {
        return nullptr;
    }
    return audioSourceChannels_[static_cast<std::size_t>(channel)].get();
}

SNLongAudioSource* SNAudioManager::audioSourceLoad(const std::string& filePath, int channel) {
    SNLongAudioSource* source = audioSourceForChannel(channel);
    if (source != nullptr) {
        source->load(filePath);
    }
    return source;
}

void SNAudioManager::preloadBackgroundMusic(const std::string& filePath) { backgroundMusic_->load(filePath); }

void SNAudioManager::playBackgroundMusic(const std::string& filePath, bool loop) {
    backgroundMusic_->load(filePath);
    // The file is loaded and its loop count set even when muted or when music is not allowed; only
    // the play is skipped.
    backgroundMusic_->setNumberOfLoops(loop ? -1 : 0);
    if (willPlayBackgroundMusic_ && !mute_) {
        backgroundMusic_->play();
    }
}

void SNAudioManager::stopBackgroundMusic() { backgroundMusic_->stop(); }

void SNAudioManager::pauseBackgroundMusic() { backgroundMusic_->pause(); }

void SNAudioManager::rewindBackgroundMusic() { backgroundMusic_->rewind(); }

void SNAudioManager::resumeBackgroundMusic() {
    // Only a paused track is resumed, and only when music is allowed and not muted.
    if (willPlayBackgroundMusic_ && !mute_ && backgroundMusic_->paused()) {
        backgroundMusic_->resume();
    }
}

bool SNAudioManager::isBackgroundMusicPlaying() const { return backgroundMusic_->isPlaying(); }

void SNAudioManager::setBackgroundMusicCompletionListener(std::function<void()> listener) {
    backgroundMusicCompletionListener_ = std::move(listener);
}

void SNAudioManager::cdAudioSourceDidFinishPlaying(SNLongAudioSource& source) {
    (void)source;
    // The constructor makes this manager the delegate of the background track alone, so the source
    // is not checked.
    if (backgroundMusicCompletionListener_) {
        backgroundMusicCompletionListener_();
    }
}

void SNAudioManager::setMute(bool mute) {
    // An unchanged value returns early, so the engine and the sources are not told again.
    if (mute == mute_) {
        return;
    }
    mute_ = mute;
    soundEngine_->setMute(mute);
    for (auto& channel : audioSourceChannels_) {
        channel->setMute(mute);
    }
}

void SNAudioManager::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    soundEngine_->setEnabled(enabled);
    for (auto& channel : audioSourceChannels_) {
        channel->setEnabled(enabled);
    }
}

void SNAudioManager::audioSessionInterrupted() {
    // Further interruption notices are ignored until the session is resumed.
    if (interrupted_) {
        return;
    }
    interrupted_ = true;
    audioSessionSetActive(false);
    gx::platform::SoundContext* context = soundEngine_->openALContext();
    if (context != nullptr && context->attached()) {
        // The context is detached while the session is inactive; takeError then consumes the error
        // state the detach left.
        context->detach();
        context->takeError();
    }
}

void SNAudioManager::audioSessionResumed() {
    if (!interrupted_) {
        return;
    }
    interrupted_ = false;
    bool active = audioSessionSetActive(true);
    // Activation is retried up to kSessionActivationRetries times, 500 ms apart, blocking the
    // calling thread. The context is reattached even if every try fails.
    for (int retry = 0; !active && retry < kSessionActivationRetries; ++retry) {
        std::this_thread::sleep_for(kSessionRetryPause);
        active = audioSessionSetActive(true);
    }
    gx::platform::SoundContext* context = soundEngine_->openALContext();
    if (context != nullptr && !context->attached()) {
        context->attach();
        context->takeError();
    }
}

void SNAudioManager::badAlContextHandler() {
    gx::platform::SoundContext* context = soundEngine_->openALContext();
    // A bad-context notice runs the resume path only while the manager is interrupted and the
    // context is detached.
    if (interrupted_ && context != nullptr && !context->attached()) {
        audioSessionResumed();
    }
}

void SNAudioManager::setResignBehavior(int behavior, bool autoHandle) {
    // The observers are added only once. Later calls change only the behaviour, and passing false
    // for autoHandle never removes them.
    if (autoHandle && !isObservingAppEvents_) {
        HostNotificationCenter& center = HostNotificationCenter::defaultCenter();
        center.addObserver(this, gx::platform::kApplicationWillResignActiveNotification,
                           [this](const gx::platform::HostNotification&) { applicationWillResignActive(); });
        center.addObserver(this, gx::platform::kApplicationDidBecomeActiveNotification,
                           [this](const gx::platform::HostNotification&) { applicationDidBecomeActive(); });
        center.addObserver(this, gx::platform::kApplicationWillTerminateNotification,
                           [this](const gx::platform::HostNotification&) { stopBackgroundMusic(); });
        isObservingAppEvents_ = true;
    }
    resignBehavior_ = behavior;
}

void SNAudioManager::applicationWillResignActive() {
    resigned_ = true;
    // The category drops to Ambient; applicationDidBecomeActive restores the mode's category
    // through setMode.
    audioSessionSetCategory(AudioSessionCategory::Ambient);
    for (auto& channel : audioSourceChannels_) {
        if (resignBehavior_ == SNResignStop) {
            channel->stop();
        } else if (resignBehavior_ == SNResignStopPlay) {
            // Under StopPlay each channel records whether it was playing, and its position if so,
            // before it is stopped. Any behaviour other than these two leaves the channels as they
            // are.
            channel->systemPaused = channel->isPlaying();
            if (channel->systemPaused) {
                channel->systemPauseLocation = channel->audioSourcePlayer()->currentTime();
            }
            channel->stop();
        }
    }
}

void SNAudioManager::applicationDidBecomeActive() {
    // Acts only after a resign it has seen.
    if (!resigned_) {
        return;
    }
    resigned_ = false;
    // For the default mode setMode checks again for other audio, so music may now be disallowed
    // and no channel resumed.
    setMode(mode_);
    if (resignBehavior_ != SNResignStopPlay || !willPlayBackgroundMusic_) {
        return;
    }
    for (auto& channel : audioSourceChannels_) {
        if (channel->systemPaused) {
            // Only channels marked at resign are resumed, and each mark is cleared.
            channel->resume();
            channel->systemPaused = false;
        }
    }
}
