#pragma once

#include "engine/core/GxObject.h"

namespace gx {

class GxArray;
class GxNotificationObserver;

// Process-wide hub for named notifications, delivered synchronously in order of registration.
class GxNotificationCenter : public GxObject {
public:
    GxNotificationCenter();
    ~GxNotificationCenter() override;

    static GxNotificationCenter* sharedNotificationCenter();
    static void purgeNotificationCenter();

    // Ignored when the target already observes the name. A null sender filter admits every sender.
    void addObserver(GxObject* target, SEL_CallFuncO selector, const char* name, GxObject* object);
    void removeObserver(GxObject* target, const char* name);
    bool observerExisted(GxObject* target, const char* name);
    // Observers added during the post wait for the next one; observers removed during it are skipped.
    void postNotification(const char* name, GxObject* object);
    void postNotification(const char* name);

    uint32_t getObserverCount() const;

private:
    GxArray* observers_;
};

}  // namespace gx
