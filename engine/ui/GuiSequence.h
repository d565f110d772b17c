#pragma once

#include "engine/core/GxObject.h"

#include <string>

namespace gx {
class GxArray;
}

namespace gx::extension {

// One point of a timeline: a value at a time, reached with the easing of the previous keyframe.
class GuiKeyframe : public GxObject {
public:
    ~GuiKeyframe() override;
    static GuiKeyframe* create();

    GxObject* getValue() const { return value_; }
    // Retains the new value, releases the old.
    void setValue(GxObject* value);
    float getTime() const { return time_; }
    void setTime(float time) { time_ = time; }
    int getEasingType() const { return easingType_; }
    void setEasingType(int easingType) { easingType_ = easingType; }
    float getEasingOpt() const { return easingOpt_; }
    void setEasingOpt(float easingOpt) { easingOpt_ = easingOpt; }

private:
    GxObject* value_ = nullptr;
    float time_ = 0.0f;
    int easingType_ = 0;
    float easingOpt_ = 0.0f;
};

// The keyframes of one animated property of one node in one sequence; a sequence's callback and
// sound channels are the same kind of object with text arrays as values.
class GuiSequenceProperty : public GxObject {
public:
    GuiSequenceProperty();
    ~GuiSequenceProperty() override;
    static GuiSequenceProperty* create();
    virtual bool init();

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getType() const { return type_; }
    void setType(int type) { type_ = type; }
    GxArray* getKeyframes() const { return keyframes_; }

private:
    std::string name_;
    int type_ = 0;
    GxArray* keyframes_ = nullptr;
};

// One timeline of a document: its length, name and id, the sequence that follows it, and its
// callback and sound channels.
class GuiSequence : public GxObject {
public:
    static constexpr int kNoSequence = -1;

    ~GuiSequence() override;
    static GuiSequence* create();

    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getSequenceId() const { return sequenceId_; }
    void setSequenceId(int sequenceId) { sequenceId_ = sequenceId; }
    int getChainedSequenceId() const { return chainedSequenceId_; }
    void setChainedSequenceId(int chainedSequenceId) { chainedSequenceId_ = chainedSequenceId; }
    GuiSequenceProperty* getCallbackChannel() const { return callbackChannel_; }
    void setCallbackChannel(GuiSequenceProperty* channel);
    GuiSequenceProperty* getSoundChannel() const { return soundChannel_; }
    void setSoundChannel(GuiSequenceProperty* channel);

private:
    float duration_ = 0.0f;
    std::string name_;
    int sequenceId_ = 0;
    int chainedSequenceId_ = 0;
    GuiSequenceProperty* callbackChannel_ = nullptr;
    GuiSequenceProperty* soundChannel_ = nullptr;
};

}  // namespace gx::extension
