#pragma once

#include "engine/core/GxObject.h"

namespace gx {

class GxSet;
class GxTouchDelegate;

// One registration in the touch dispatcher: a delegate (retained as its GxObject) and its priority;
// lower priorities are served first.
class GxTouchHandler : public GxObject {
public:
    ~GxTouchHandler() override;

    virtual bool initWithDelegate(GxTouchDelegate* delegate, int priority);

    GxTouchDelegate* getDelegate() const { return delegate_; }
    int getPriority() const { return priority_; }

protected:
    GxTouchHandler() = default;

private:
    GxTouchDelegate* delegate_ = nullptr;
    GxObject* delegateObject_ = nullptr;  // the delegate's reference-counted view, retained
    int priority_ = 0;
};

// A delegate that receives whole sets of touches.
class GxStandardTouchHandler : public GxTouchHandler {
public:
    static GxStandardTouchHandler* handlerWithDelegate(GxTouchDelegate* delegate, int priority);
};

// A delegate that receives touches one by one, keeps those it claimed and may swallow them.
class GxTargetedTouchHandler : public GxTouchHandler {
public:
    ~GxTargetedTouchHandler() override;

    static GxTargetedTouchHandler* handlerWithDelegate(GxTouchDelegate* delegate, int priority, bool swallows);
    bool initWithDelegate(GxTouchDelegate* delegate, int priority, bool swallows);

    bool isSwallowsTouches() const { return swallowsTouches_; }
    // The touches this delegate claimed on began and has not yet seen end or cancel.
    GxSet* getClaimedTouches() const { return claimedTouches_; }

private:
    using GxTouchHandler::initWithDelegate;

    bool swallowsTouches_ = false;
    GxSet* claimedTouches_ = nullptr;
};

}  // namespace gx
