/*
 * Keeps a stack of autorelease pools in an array, with currentPool_ at the top, and sends
 * autoreleased objects into that pool. pop drains the top pool and drops it unless it is the last
 * one. removeObject pulls a dying object's entries out of the pools so that no drain releases it
 * again.
 */
#include "engine/core/GxPoolManager.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxAutoreleasePool.h"

namespace gx {

namespace {
GxPoolManager* sharedManager = nullptr;
}

GxPoolManager::GxPoolManager() : releasePoolStack_(new GxArray(1)) {}

GxPoolManager::~GxPoolManager() {
    finalize();
    currentPool_ = nullptr;
    if (releasePoolStack_->count() > 0) {
        releasePoolStack_->removeObjectAtIndex(0);
    }
    delete releasePoolStack_;
}

GxPoolManager* GxPoolManager::sharedPoolManager() {
    if (sharedManager == nullptr) {
        sharedManager = new GxPoolManager();
    }
    return sharedManager;
}

GxPoolManager* GxPoolManager::existingPoolManager() {
    return sharedManager;
}

void GxPoolManager::purgePoolManager() {
    delete sharedManager;
    sharedManager = nullptr;
}

void GxPoolManager::push() {
    GxAutoreleasePool* pool = new GxAutoreleasePool();
    currentPool_ = pool;
    releasePoolStack_->addObject(pool);
    // The stack now holds the pool, so the creation reference is given up.
    pool->release();
}

void GxPoolManager::pop() {
    if (currentPool_ == nullptr) {
        return;
    }
    const uint32_t poolCount = releasePoolStack_->count();
    currentPool_->clear();
    // The bottom pool is drained but kept: with three pools the one at index 2 is removed and
    // index 1 becomes current; with one pool it stays current.
    if (poolCount > 1) {
        releasePoolStack_->removeObjectAtIndex(poolCount - 1);
        currentPool_ = static_cast<GxAutoreleasePool*>(releasePoolStack_->objectAtIndex(poolCount - 2));
    }
}

void GxPoolManager::addObject(GxObject* object) {
    if (currentPool_ == nullptr) {
        // Autoreleasing before any pool exists creates the bottom one.
        push();
    }
    currentPool_->addObject(object);
}

void GxPoolManager::removeObject(GxObject* object) {
    uint32_t remaining = object->autoreleaseCount_;
    if (remaining == 0 || currentPool_ == nullptr) {
        return;
    }
    // Each pool removes at most the count still unaccounted for: an object with three entries, two
    // in the current pool and one below, has 1 left after this line and 0 after the loop.
    remaining -= currentPool_->removeObject(object, remaining);
    // Entries left in pools further down would be released after the object is gone.
    for (uint32_t index = releasePoolStack_->count(); index > 0 && remaining > 0; --index) {
        auto* pool = static_cast<GxAutoreleasePool*>(releasePoolStack_->objectAtIndex(index - 1));
        if (pool != currentPool_) {
            remaining -= pool->removeObject(object, remaining);
        }
    }
}

void GxPoolManager::finalize() {
    for (GxObject* pool : *releasePoolStack_) {
        static_cast<GxAutoreleasePool*>(pool)->clear();
    }
}

uint32_t GxPoolManager::getPoolCount() const {
    return releasePoolStack_->count();
}

}  // namespace gx
