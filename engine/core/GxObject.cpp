#include "engine/core/GxObject.h"

#include "engine/core/GxPoolManager.h"
#include "engine/core/GxDataVisitor.h"

namespace gx {

namespace {
uint32_t objectCounter = 0;
}

GxObject* GxCopying::copyWithZone(GxZone*) {
    return nullptr;
}

GxObject::GxObject() : objectId_(++objectCounter) {}

GxObject::~GxObject() {
    if (autoreleaseCount_ != 0) {
        // Deleted while still in a pool: its entries must not be released again at the drain.
        if (GxPoolManager* manager = GxPoolManager::existingPoolManager()) {
            manager->removeObject(this);
        }
    }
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
