#pragma once

#include "engine/core/GxObject.h"

namespace gx {

// Record of a script handler; kept for layers that register one, which nothing in this program does.
class GxScriptHandlerEntry : public GxObject {
public:
    explicit GxScriptHandlerEntry(int handler);

    int getHandler() const { return handler_; }
    int getEntryId() const { return entryId_; }

private:
    int handler_;
    int entryId_;
};

class GxTouchScriptHandlerEntry : public GxScriptHandlerEntry {
public:
    GxTouchScriptHandlerEntry(int handler, bool isMultiTouches, int priority, bool swallowsTouches);

    static GxTouchScriptHandlerEntry* create(int handler, bool isMultiTouches, int priority, bool swallowsTouches);

    bool isMultiTouches() const { return multiTouches_; }
    int getPriority() const { return priority_; }
    bool getSwallowsTouches() const { return swallowsTouches_; }

private:
    bool multiTouches_;
    int priority_;
    bool swallowsTouches_;
};

}  // namespace gx
