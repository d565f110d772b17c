#pragma once

#include "engine/scene/GxActionInstant.h"

namespace gx {

// A member function without arguments of the callback holder's class.
typedef void (GxObject::*SEL_CallFunc)();

// Instant action that calls a member function of a retained object when it runs. The game reaches
// it through a small object of its own that holds its std::function callbacks.
class GxCallFunc : public GxActionInstant {
public:
    ~GxCallFunc() override;

    // Null callbacks are allowed: running the action then does nothing.
    static GxCallFunc* create(GxObject* selectorTarget, SEL_CallFunc callback);
    // Retains the new holder before releasing the old one, so passing the current holder is safe.
    virtual bool initWithTarget(GxObject* selectorTarget);
    virtual void execute();

    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;

protected:
    GxObject* selectorTarget_ = nullptr;  // retained

private:
    SEL_CallFunc callFunc_ = nullptr;
};

}  // namespace gx
