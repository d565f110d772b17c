#include "engine/scene/GxDirector.h"

#include "engine/scene/GxActionManager.h"
#include "engine/scene/GxScheduler.h"

namespace gx {

namespace {
GxDirector* sharedDirectorInstance = nullptr;
}

GxDirector* GxDirector::sharedDirector() {
    if (sharedDirectorInstance == nullptr) {
        sharedDirectorInstance = new GxDirector();
        sharedDirectorInstance->init();
    }
    return sharedDirectorInstance;
}

GxDirector::GxDirector() = default;

GxDirector::~GxDirector() {
    if (scheduler_ != nullptr) {
        scheduler_->release();
    }
    if (actionManager_ != nullptr) {
        actionManager_->release();
    }
    if (sharedDirectorInstance == this) {
        sharedDirectorInstance = nullptr;
    }
}

bool GxDirector::init() {
    deltaTime_ = 0.0f;
    paused_ = false;
    contentScaleFactor_ = 1.0f;
    scheduler_ = new GxScheduler();
    actionManager_ = new GxActionManager();
    scheduler_->scheduleUpdateForTarget(actionManager_, kGxPrioritySystem, false);
    return true;
}

void GxDirector::setScheduler(GxScheduler* scheduler) {
    if (scheduler == scheduler_) {
        return;
    }
    if (scheduler != nullptr) {
        scheduler->retain();
    }
    if (scheduler_ != nullptr) {
        scheduler_->release();
    }
    scheduler_ = scheduler;
}

void GxDirector::setActionManager(GxActionManager* actionManager) {
    if (actionManager == actionManager_) {
        return;
    }
    if (actionManager != nullptr) {
        actionManager->retain();
    }
    if (actionManager_ != nullptr) {
        actionManager_->release();
    }
    actionManager_ = actionManager;
}

void GxDirector::setContentScaleFactor(float scaleFactor) {
    if (scaleFactor != contentScaleFactor_) {
        contentScaleFactor_ = scaleFactor;
    }
}

}  // namespace gx
