#pragma once

#include <mutex>
#include <string>

namespace gx::platform {

// How the program's sound mixes with other programs' sound.
enum class AudioSessionCategory { Ambient, SoloAmbient, Playback, PlayAndRecord };

// Told when the host takes the sound away from the program and gives it back.
class AudioSessionDelegate {
public:
    virtual ~AudioSessionDelegate() = default;
    virtual void beginInterruption() = 0;
    virtual void endInterruption() = 0;
};

// The program's audio session. A desktop mixes every program's sound together and never takes the
// output away, so the category only records the choice, activation always succeeds, no other audio
// is reported and the route is the speakers; the host may still report other audio or deliver an
// interruption through this interface.
class AudioSession {
public:
    static AudioSession& sharedInstance();

    bool setCategory(AudioSessionCategory category);
    AudioSessionCategory category() const;
    bool setActive(bool active);
    bool active() const;

    // Whether another program's sound is playing ('othr').
    bool isOtherAudioPlaying() const;
    void setOtherAudioPlaying(bool playing);
    // The output route's name ('rout'); empty when there is none.
    std::string route() const;

    void setDelegate(AudioSessionDelegate* delegate);
    AudioSessionDelegate* delegate() const;
    // The host takes the output away, resp. gives it back: the delegate is told.
    void interrupt();
    void endInterruption();

private:
    AudioSession() = default;

    mutable std::mutex mutex_;
    AudioSessionCategory category_ = AudioSessionCategory::SoloAmbient;
    bool active_ = false;
    bool otherAudioPlaying_ = false;
    AudioSessionDelegate* delegate_ = nullptr;
};

}  // namespace gx::platform
