#pragma once

#include "soundbank/Bank.h"

#include <string>

namespace gx {
class GxDictionary;
}

namespace soundkit {
class System;
namespace studio {
class System;
}
}  // namespace soundkit

namespace noxvale {

class NXAudioEventDescription;
class NXAudioEventInstance;
class NXAudioID;
class NXAudioMixer;

// The game's only door to the sound kit: it starts the kit with the game's two banks, resolves
// event and bus paths through a cache, and makes the engine objects that wrap the kit's handles.
// Any kit failure that the game cannot play on from stops the process (see AudioKitFailure.h);
// paths, instances and parameters that cannot be had come back null.
class NXAudioSystem {
public:
    // The banks the game is made of; the second holds the paths.
    static constexpr const char* kMasterBankFile = "Master Bank.bank";
    static constexpr const char* kMasterStringsBankFile = "Master Bank.bank.strings";
    static constexpr int kChannelCount = 64;

    // Starts the kit and loads both banks found among the resources, or stops the process.
    NXAudioSystem();
    virtual ~NXAudioSystem();
    NXAudioSystem(const NXAudioSystem&) = delete;
    NXAudioSystem& operator=(const NXAudioSystem&) = delete;

    // The audio part of the shared application; null without one.
    static NXAudioSystem* sharedAudioSystem();

    // Waits for the bank (flags 0) when the flags ask it to.
    soundkit::studio::Bank loadBank(const std::string& fileName, unsigned flags);
    // The kit's per-frame work.
    void update();

    // Full paths ("event:/General/click"); a path the banks do not hold is not kept.
    NXAudioID* audioID(const std::string& fullPath);
    // Paths without their "event:" or "bus:" prefix.
    NXAudioEventDescription* eventDescription(const std::string& path);
    NXAudioMixer* mixer(const std::string& path);
    // Autoreleased; null when the path names no event.
    NXAudioEventInstance* createEventInstance(const std::string& path, bool start, bool stopOnRelease);

    // The music type the application's background music was chosen by (0: none yet), kept with the
    // application so the music carries on across screens and a new application starts silent.
    unsigned getBackgroundMusicType() const { return backgroundMusicType_; }
    void setBackgroundMusicType(unsigned type) { backgroundMusicType_ = type; }

    soundkit::studio::System* getStudioSystem() { return studioSystem_; }
    soundkit::System* getLowLevelSystem() { return lowLevelSystem_; }

private:
    void startKit();

    soundkit::studio::System* studioSystem_ = nullptr;
    soundkit::System* lowLevelSystem_ = nullptr;
    gx::GxDictionary* audioIDs_ = nullptr;  // owned
    unsigned backgroundMusicType_ = 0;
};

}  // namespace noxvale
