#pragma once

#include "engine/scene/GxActionEase.h"

namespace gx {

// Eases that swing past their ends like a spring; the period sets the swing's length. A period of 0
// would divide by zero, so it is replaced by the default on the first update that uses it.
class GxEaseElastic : public GxActionEase {
public:
    float getPeriod() const { return period_; }
    void setPeriod(float period) { period_ = period; }

protected:
    // The period to use, storing the default in place of 0.
    float periodOrDefault(float defaultPeriod);

private:
    float period_ = 0.0f;
};

class GxEaseElasticIn : public GxEaseElastic {
public:
    static GxEaseElasticIn* create(GxActionInterval* inner, float period);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

class GxEaseElasticOut : public GxEaseElastic {
public:
    static GxEaseElasticOut* create(GxActionInterval* inner, float period);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

class GxEaseElasticInOut : public GxEaseElastic {
public:
    static GxEaseElasticInOut* create(GxActionInterval* inner, float period);
    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

}  // namespace gx
