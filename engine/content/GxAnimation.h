#pragma once

#include "engine/core/GxObject.h"

#include <cstdint>

namespace gx {

class GxArray;

// An ordered list of animation frames with the seconds of one delay unit, a loop count (0 = not
// animated, 1 = once) and whether the sprite's earlier frame comes back at the end.
class GxAnimation : public GxObject {
public:
    GxAnimation() = default;
    ~GxAnimation() override;

    // The animation keeps copies of the frames (and of their sprite frames).
    static GxAnimation* create(GxArray* animationFrames, float delayPerUnit, std::uint32_t loops);
    bool initWithAnimationFrames(GxArray* animationFrames, float delayPerUnit, std::uint32_t loops);

    virtual float getTotalDelayUnits();
    virtual float getDelayPerUnit();
    virtual void setDelayPerUnit(float delayPerUnit);
    // Total delay units x seconds per unit.
    virtual float getDuration();
    virtual GxArray* getFrames();
    virtual void setFrames(GxArray* frames);
    virtual bool getRestoreOriginalFrame();
    virtual void setRestoreOriginalFrame(bool restoreOriginalFrame);
    virtual std::uint32_t getLoops();
    virtual void setLoops(std::uint32_t loops);

    GxObject* copyWithZone(GxZone* zone) override;

private:
    float totalDelayUnits_ = 0.0f;
    float delayPerUnit_ = 0.0f;
    GxArray* frames_ = nullptr;  // retained
    bool restoreOriginalFrame_ = false;
    std::uint32_t loops_ = 0;
};

}  // namespace gx
