#pragma once

#include "engine/scene/GxLayer.h"

#include <map>
#include <string>
#include <vector>

namespace gx {
class GxDictionary;
}

namespace noxvale {

class NXAudioEventInstance;
class NXAudioSystem;

// The sound of one screen: the game's sound events, the user's effects and music switches on the
// buses, the bus pause, the hero's loop, one-shot effects, positional loops kept under ids, the
// background music, and the kit's per-frame update. Events that the banks do not hold play
// nothing.
class NXAudioNode : public gx::GxLayer {
public:
    // Parameter name to its value as a fraction of the parameter's range, applied in name order.
    using Parameters = std::map<std::string, float>;

    static NXAudioNode* create();
    // Every event path the node plays by number: the hero's loops, the general effects and the
    // screens' music (a stage's music is named by the progress store).
    static std::vector<std::string> numberedEventPaths();

    // Takes the user's switches; `init` applies them.
    NXAudioNode();
    ~NXAudioNode() override;

    bool init() override;
    // The kit's update, then kept instances that have finished are stopped and freed.
    void update(float delta) override;

    virtual bool isEffectsMuted() { return effectsMuted_; }
    // The fader of the effect buses "/bruitage" and "/Reverb": 0 when muted, 1 otherwise.
    virtual void setEffectsMuted(bool muted);
    virtual bool isMusicMuted() { return musicMuted_; }
    // The fader of the music bus "/background".
    virtual void setMusicMuted(bool muted);
    virtual bool isPaused() { return paused_; }
    // Pauses or resumes the three buses.
    virtual void setPaused(bool paused);

    // Loops 1 to 6 of the hero; any other index only stops the loop. The same index again
    // restarts it: the new sound starts before the old one stops.
    void setCharacterLoop(int index);
    NXAudioEventInstance* getCharacterLoop() { return characterLoop_; }
    int getCharacterLoopIndex() const { return characterLoopIndex_; }
    // General effects 0 to 10, played out by the kit.
    void playEvent(int index, const Parameters& parameters);
    // Starts and keeps an event under a new non-zero id; 0 when nothing plays (an empty path or
    // one the banks do not hold). A kept instance that finishes is dropped by the update.
    unsigned startEvent(const std::string& path);
    // Nothing for an id that is not kept.
    void setEventParameters(unsigned id, const Parameters& parameters);
    void setEventPosition(unsigned id, float x, float y, float z);
    // Stops and frees the kept instance; the caller's id becomes 0.
    void stopEvent(unsigned& id);
    // How many instances are kept under ids now.
    unsigned keptInstanceCount() const;
    // Types 1 to 5 are the music of the screens, 6 the current stage's own; others stop the music.
    // The music and its type belong to the application and outlive the screen: asking for the type
    // that plays keeps it playing.
    void playBackgroundMusic(unsigned type);

private:
    NXAudioEventInstance* keptInstance(unsigned id);
    void setFaderLevels(const char* const* buses, int busCount, bool muted);

    bool effectsMuted_;
    bool musicMuted_;
    bool paused_ = false;
    NXAudioSystem* audioSystem_ = nullptr;
    gx::GxDictionary* keptInstances_ = nullptr;  // retained; integer keys
    int characterLoopIndex_ = 0;
    NXAudioEventInstance* characterLoop_ = nullptr;  // retained
};

}  // namespace noxvale
