#pragma once

#include "engine/scene/GxActionEase.h"

namespace gx {

// Eases shaped by a power (the rate).
class GxEaseRateAction : public GxActionEase {
public:
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

private:
    float rate_ = 0.0f;
};

// Starts slowly: t to the power rate. Its reverse has rate 1 / rate.
class GxEaseIn : public GxEaseRateAction {
public:
    static GxEaseIn* create(GxActionInterval* inner, float rate);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

// Ends slowly: t to the power 1 / rate. Its reverse has rate 1 / rate.
class GxEaseOut : public GxEaseRateAction {
public:
    static GxEaseOut* create(GxActionInterval* inner, float rate);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

// Slow at both ends, symmetric about the middle.
class GxEaseInOut : public GxEaseRateAction {
public:
    static GxEaseInOut* create(GxActionInterval* inner, float rate);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

}  // namespace gx
