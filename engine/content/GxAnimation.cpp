/*
 * Keeps an animation's frame array, its delay per unit and its loop count. create builds one and
 * autoreleases it only if init succeeds. Init stores a new array made from the given frames, or an
 * empty one for null, and sums the frames' delay units. The duration is that sum times the delay
 * per unit.
 */
#include "engine/content/GxAnimation.h"

#include "engine/content/GxAnimationFrame.h"
#include "engine/core/GxArray.h"

namespace gx {

GxAnimation::~GxAnimation()
{
    gxReleaseIfHeld(frames_);
}

GxAnimation* GxAnimation::create(GxArray* animationFrames, float delayPerUnit, std::uint32_t loops)
{
    auto* animation = new GxAnimation();
    return gxAutoreleaseIfInitialized(animation,
                                      animation->initWithAnimationFrames(animationFrames, delayPerUnit, loops));
}

bool GxAnimation::initWithAnimationFrames(GxArray* animationFrames, float delayPerUnit, std::uint32_t loops)
{
    delayPerUnit_ = delayPerUnit;
    loops_ = loops;
    setFrames(animationFrames != nullptr ? GxArray::createWithArray(animationFrames) : GxArray::create());
    // Each frame adds its own units: frames of 1, 2 and 1 units give 4, and with a delay per unit
    // of 0.1 getDuration returns 0.4.
    for (std::uint32_t index = 0; index < frames_->count(); ++index) {
        totalDelayUnits_ += static_cast<GxAnimationFrame*>(frames_->objectAtIndex(index))->getDelayUnits();
    }
    return true;
}

float GxAnimation::getTotalDelayUnits()
{
    return totalDelayUnits_;
}

float GxAnimation::getDelayPerUnit()
{
    return delayPerUnit_;
}

void GxAnimation::setDelayPerUnit(float delayPerUnit)
{
    delayPerUnit_ = delayPerUnit;
}

float GxAnimation::getDuration()
{
    return totalDelayUnits_ * delayPerUnit_;
}

GxArray* GxAnimation::getFrames()
{
    return frames_;
}

void GxAnimation::setFrames(GxArray* frames)
{
    // Passing the array already held changes nothing.
    if (frames != frames_) {
        gxReplaceRetained(frames_, frames);
    }
}

bool GxAnimation::getRestoreOriginalFrame()
{
    return restoreOriginalFrame_;
}

void GxAnimation::setRestoreOriginalFrame(bool restoreOriginalFrame)
{
    restoreOriginalFrame_ = restoreOriginalFrame;
}

std::uint32_t GxAnimation::getLoops()
{
    return loops_;
}

void GxAnimation::setLoops(std::uint32_t loops)
{
    loops_ = loops;
}

// The copy is returned without autorelease. The restore flag is set on its own because init does
// not take it.
GxObject* GxAnimation::copyWithZone(GxZone* /*zone*/)
{
    auto* copy = new GxAnimation();
    copy->initWithAnimationFrames(frames_, delayPerUnit_, loops_);
    copy->setRestoreOriginalFrame(restoreOriginalFrame_);
    return copy;
}

}  // namespace gx
