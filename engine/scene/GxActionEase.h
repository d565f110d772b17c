#pragma once

#include "engine/scene/GxActionInterval.h"

namespace gx {

// Wraps an interval action and runs it over the same duration with a reshaped progress: the inner
// action receives f(t) where this action's own step computed t. The inner action is only updated.
class GxActionEase : public GxActionInterval {
public:
    ~GxActionEase() override;

    static GxActionEase* create(GxActionInterval* inner);
    // The inner action is retained; false (and null from the create operations) when it is null.
    bool initWithAction(GxActionInterval* inner);

    virtual GxActionInterval* getInnerAction() { return inner_; }

    GxObject* copyWithZone(GxZone* zone) override;
    void startWithTarget(GxNode* target) override;
    void stop() override;
    void update(float progress) override;
    // Null when the inner action has no reverse.
    GxFiniteTimeAction* reverse() override;

protected:
    // The inner action's reverse as an interval action, or null when it has none.
    GxActionInterval* reversedInner();

    template <class T>
    static T* createWithInner(GxActionInterval* inner) {
        auto* ease = new T();
        if (!ease->initWithAction(inner)) {
            ease->release();
            return nullptr;
        }
        ease->autorelease();
        return ease;
    }

    // A copy of a concrete curve: the zone's object or a new T around a copy of the inner action.
    // It does not go through the interval copy, so the tag is not carried over.
    template <class T>
    T* copyCurveInto(GxZone* zone) {
        T* copy = zone != nullptr && zone->copyObject != nullptr ? static_cast<T*>(zone->copyObject) : new T();
        copy->initWithAction(static_cast<GxActionInterval*>(inner_->copy()->autorelease()));
        return copy;
    }

private:
    GxActionInterval* inner_ = nullptr;
};

}  // namespace gx
