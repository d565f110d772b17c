#pragma once

#include "engine/core/GxObject.h"

namespace gx {

class GxArray;
class GxAutoreleasePool;

// The process-wide stack of autorelease pools.
class GxPoolManager {
public:
    GxPoolManager();
    ~GxPoolManager();
    GxPoolManager(const GxPoolManager&) = delete;
    GxPoolManager& operator=(const GxPoolManager&) = delete;

    static GxPoolManager* sharedPoolManager();
    // The shared manager when one exists, without creating it.
    static GxPoolManager* existingPoolManager();
    static void purgePoolManager();

    void push();
    // Drains the current pool; every pool but the bottom one is removed as well.
    void pop();
    void addObject(GxObject* object);
    // Takes an object that is being destroyed out of the pools without releasing it.
    void removeObject(GxObject* object);
    // Drains every pool, bottom first.
    void finalize();

    GxAutoreleasePool* getCurrentPool() const { return currentPool_; }
    uint32_t getPoolCount() const;

private:
    GxArray* releasePoolStack_;
    GxAutoreleasePool* currentPool_ = nullptr;
};

}  // namespace gx
