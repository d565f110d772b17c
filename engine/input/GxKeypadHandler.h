#pragma once

#include "engine/core/GxObject.h"

namespace gx {

class GxKeypadDelegate;

// One registration in the keypad dispatcher; holds a reference to the delegate's GxObject.
class GxKeypadHandler : public GxObject {
public:
    ~GxKeypadHandler() override;

    static GxKeypadHandler* handlerWithDelegate(GxKeypadDelegate* delegate);
    virtual bool initWithDelegate(GxKeypadDelegate* delegate);

    GxKeypadDelegate* getDelegate() const { return delegate_; }

private:
    GxKeypadHandler() = default;

    GxKeypadDelegate* delegate_ = nullptr;
    GxObject* delegateObject_ = nullptr;  // the delegate's reference-counted view, retained
};

}  // namespace gx
