#pragma once

#include "engine/core/GxObject.h"
#include "soundbank/Guid.h"

#include <string>

namespace soundkit::studio {
class System;
}

namespace noxvale {

class NXAudioEventDescription;
class NXAudioMixer;

// A full path of the loaded banks ("event:/General/click", "bus:/background") resolved to its GUID,
// with the event or bus it names, each made on first use.
class NXAudioID : public gx::GxObject {
public:
    // Null when the banks hold no such path.
    static NXAudioID* create(soundkit::studio::System* system, const std::string& fullPath);
    ~NXAudioID() override;

    virtual soundkit::studio::System* getSystem() { return system_; }
    virtual const soundkit::Guid& getGUID() { return guid_; }
    // Null when the path names no event; asked again on the next call.
    virtual NXAudioEventDescription* eventDescription();
    // Null when the path names no bus; asked again on the next call.
    virtual NXAudioMixer* mixer();

    // Refuses a second initialisation and a null system.
    bool init(soundkit::studio::System* system, const std::string& fullPath);

private:
    soundkit::studio::System* system_ = nullptr;
    soundkit::Guid guid_;
    bool resolved_ = false;
    NXAudioEventDescription* eventDescription_ = nullptr;  // retained
    NXAudioMixer* mixer_ = nullptr;                        // retained
};

}  // namespace noxvale
