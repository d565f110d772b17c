#pragma once

#include "engine/core/GxObject.h"

#include <string>

namespace gx {

// One registration with the notification centre; neither the target nor the sender filter is retained.
class GxNotificationObserver : public GxObject {
public:
    GxNotificationObserver(GxObject* target, SEL_CallFuncO selector, const char* name, GxObject* object);

    // Calls the selector with the posted object, or with the sender filter when none was posted.
    void performSelector(GxObject* object);

    virtual GxObject* getTarget();
    virtual SEL_CallFuncO getSelector();
    virtual const char* getName();
    virtual GxObject* getObject();
    virtual int getHandler();
    virtual void setHandler(int handler);

    // True once the centre has let go of this registration; a post in progress then skips it.
    bool isRemoved() const { return removed_; }

private:
    friend class GxNotificationCenter;

    GxObject* target_;
    SEL_CallFuncO selector_;
    std::string name_;
    GxObject* object_;
    int handler_ = 0;
    bool removed_ = false;
};

}  // namespace gx
