#pragma once

#include "engine/core/GxObject.h"

namespace gx {

class GxActionManager;
class GxScheduler;

// The one object that owns the frame services. Holds the scheduler and the action manager, the
// latter registered on the former before every other per-frame update.
class GxDirector : public GxObject {
public:
    // Created by the first call, lives for the process.
    static GxDirector* sharedDirector();

    ~GxDirector() override;

    virtual bool init();

    virtual GxScheduler* getScheduler() const { return scheduler_; }
    // Retains the new scheduler and releases the old one; the current one is left alone.
    virtual void setScheduler(GxScheduler* scheduler);
    virtual GxActionManager* getActionManager() const { return actionManager_; }
    virtual void setActionManager(GxActionManager* actionManager);
    // Seconds between the last two frames; 0 before the first.
    virtual float getDeltaTime() const { return deltaTime_; }

    // Pixels per point: 1, 2 or 4.
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float scaleFactor);
    bool isPaused() const { return paused_; }

protected:
    GxDirector();

    float deltaTime_ = 0.0f;
    bool paused_ = false;

private:
    GxScheduler* scheduler_ = nullptr;
    GxActionManager* actionManager_ = nullptr;
    float contentScaleFactor_ = 1.0f;
};

}  // namespace gx
