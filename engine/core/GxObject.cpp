#include "engine/core/GxObject.h"

#include "engine/core/GxPoolManager.h"
#include "engine/core/GxDataVisitor.h"

#include <atomic>

namespace gx {

namespace {
uint32_t objectCounter = 0;
// Objects may be made and deleted off the main thread (documents read for the loaders).
std::atomic<uint32_t> liveObjects{0};
}

GxObject* GxCopying::copyWithZone(GxZone*) {
    return nullptr;
}

GxObject::GxObject() : objectId_(++objectCounter) {
    ++liveObjects;
}

GxObject::~GxObject() {
    --liveObjects;
    if (autoreleaseCount_ != 0) {
        // Deleted while still in a pool: its entries must not be released again at the drain.
        if (GxPoolManager* manager = GxPoolManager::existingPoolManager()) {
            manager->removeObject(this);
        }
    }
}

uint32_t GxObject::liveObjectCount() {
    return liveObjects;
}

void GxObject::retain() {
    ++referenceCount_;
}

void GxObject::release() {
    --referenceCount_;
    if (referenceCount_ == 0) {
        delete this;
    }
}

GxObject* GxObject::autorelease() {
    GxPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

GxObject* GxObject::copy() {
    return copyWithZone(nullptr);
}

bool GxObject::isEqual(const GxObject* other) {
    return this == other;
}

void GxObject::acceptVisitor(GxDataVisitor& visitor) {
    visitor.visitObject(this);
}

void GxObject::update(float) {}

}  // namespace gx
