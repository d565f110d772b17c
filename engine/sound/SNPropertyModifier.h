#pragma once

#include <memory>

#include "engine/sound/SNFloatInterpolator.h"

class SNLongAudioSource;
class SNSoundEngine;
class SNSoundSource;

// Moves one audio property of a target from a start to an end value as the caller advances a
// progress from 0 to 1.
class SNPropertyModifier {
public:
    SNPropertyModifier(int interpolationType, float startVal, float endVal);
    virtual ~SNPropertyModifier() = default;

    // Below 1 the property follows the curve; from 1 on it is the end value exactly, and the target
    // stops when asked to.
    void modify(float t);

    float startValue() const { return startValue_; }
    void setStartValue(float value);
    float endValue() const { return endValue_; }
    void setEndValue(float value);
    int interpolationType() const { return interpolator_.interpolationType(); }
    void setInterpolationType(int type) { interpolator_.setInterpolationType(type); }
    bool stopTargetWhenComplete() const { return stopTargetWhenComplete_; }
    void setStopTargetWhenComplete(bool stop) { stopTargetWhenComplete_ = stop; }

protected:
    virtual void setTargetProperty(float value) = 0;
    virtual float getTargetProperty() = 0;
    virtual void stopTarget() = 0;

private:
    SNFloatInterpolator interpolator_;
    float startValue_;
    float endValue_;
    bool stopTargetWhenComplete_ = false;
};

// A modifier that keeps its target alive.
template <typename Target>
class SNTargetModifier : public SNPropertyModifier {
public:
    SNTargetModifier(std::shared_ptr<Target> target, int interpolationType, float startVal, float endVal)
        : SNPropertyModifier(interpolationType, startVal, endVal), target_(std::move(target)) {}

protected:
    Target& target() { return *target_; }

private:
    std::shared_ptr<Target> target_;
};

// A sound source's gain; stops the source.
class SNSoundSourceFader : public SNTargetModifier<SNSoundSource> {
public:
    using SNTargetModifier::SNTargetModifier;

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;
};

// A sound source's pan; stops the source.
class SNSoundSourcePanner : public SNTargetModifier<SNSoundSource> {
public:
    using SNTargetModifier::SNTargetModifier;

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;
};

// A sound source's pitch; stops the source.
class SNSoundSourcePitchBender : public SNTargetModifier<SNSoundSource> {
public:
    using SNTargetModifier::SNTargetModifier;

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;
};

// The engine's master gain; stops all its sounds.
class SNSoundEngineFader : public SNTargetModifier<SNSoundEngine> {
public:
    using SNTargetModifier::SNTargetModifier;

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;
};

// A long audio source's volume; pauses it.
class SNLongAudioSourceFader : public SNTargetModifier<SNLongAudioSource> {
public:
    using SNTargetModifier::SNTargetModifier;

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;
};
