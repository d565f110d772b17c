#pragma once

#include "engine/core/GxObject.h"
#include "soundkit/Attributes3D.h"

#include <string>

namespace gx {
class GxDictionary;
}

namespace soundkit::studio {
class EventDescription;
class EventInstance;
}  // namespace soundkit::studio

namespace noxvale {

class NXAudioEventInstanceParameter;

// One playing copy of an event, held like any engine object. Its end stops it at once when it was
// made to stop on release, then hands it back to the kit; otherwise it plays out.
class NXAudioEventInstance : public gx::GxObject {
public:
    // Null when the description is null or the kit makes no instance.
    static NXAudioEventInstance* create(soundkit::studio::EventDescription* description, bool start,
                                        bool stopOnRelease);
    ~NXAudioEventInstance() override;

    virtual soundkit::studio::EventInstance* getHandle() { return handle_; }
    // Refuses a second initialisation.
    virtual bool init(soundkit::studio::EventDescription* description, bool start, bool stopOnRelease);

    void start();
    // Moves the sound; velocity and orientation stay as the kit gave them at creation.
    void setPosition(float x, float y, float z);
    // Null when the event has no parameter of that name; found parameters are kept.
    NXAudioEventInstanceParameter* parameter(const std::string& name);
    // The instance has stopped: it played to its end (loops never do) or was stopped.
    bool hasFinished();

private:
    soundkit::studio::EventInstance* handle_ = nullptr;
    bool start_ = false;
    bool stopOnRelease_ = false;
    gx::GxDictionary* parameters_ = nullptr;  // owned
    soundkit::Attributes3D attributes_;
};

}  // namespace noxvale
