/*
 * Builds records of script handlers. Each record takes the next id from a counter shared by the
 * whole file. The touch kind adds the multi-touch, priority and swallowing flags, and its create
 * hands the record back autoreleased.
 */
#include "engine/core/GxScriptHandlerEntry.h"

namespace gx {

namespace {
// Ids start at 1, because the counter is raised before its first use.
int entryCounter = 0;
}

GxScriptHandlerEntry::GxScriptHandlerEntry(int handler) : handler_(handler), entryId_(++entryCounter) {}

GxTouchScriptHandlerEntry::GxTouchScriptHandlerEntry(int handler, bool isMultiTouches, int priority,
                                                     bool swallowsTouches)
    : GxScriptHandlerEntry(handler),
      multiTouches_(isMultiTouches),
      priority_(priority),
      swallowsTouches_(swallowsTouches) {}

GxTouchScriptHandlerEntry* GxTouchScriptHandlerEntry::create(int handler, bool isMultiTouches, int priority,
                                                             bool swallowsTouches) {
    auto* entry = new GxTouchScriptHandlerEntry(handler, isMultiTouches, priority, swallowsTouches);
    entry->autorelease();
    return entry;
}

}  // namespace gx
