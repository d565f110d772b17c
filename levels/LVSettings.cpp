/*
 * Answers the level loader's questions about the window and images, and keeps the process-wide
 * state of a level. Tablet detection rests only on the director's current window size. That answer
 * decides whether image rectangles are doubled, whether scales are halved and whether image names
 * become full paths. Main layers and objects marked for removal are kept in two arrays;
 * removeMarkedObjects is the flush that later asks each marked object to remove itself.
 */
#include "levels/LVSettings.h"

#include "engine/core/GxFileUtils.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxLayer.h"
#include "levels/LVBezier.h"
#include "levels/LVJoint.h"
#include "levels/LVSprite.h"

#include <fstream>

namespace {

// Levels made for these devices never take doubled image rectangles, whatever the window.
bool deviceKeepsImageSizes(int deviceCode) {
    // For codes 0, 1 and 3, isHDImage answers false before any other test.
    return deviceCode == 0 || deviceCode == 1 || deviceCode == 3;
}

bool namesHighResolution(const std::string& imageFile, const std::string& suffix) {
    // An empty suffix matches every image, so clearing either suffix makes every image count as
    // high-resolution on devices that allow doubling.
    return suffix.empty() || imageFile.find(suffix) != std::string::npos;
}

const gx::GxSize& windowSize() {
    return gx::GxDirector::sharedDirector()->getWinSize();
}

}  // namespace

// Created on first call and never deleted; initialising a function-local static is thread-safe in
// C++11.
LVSettings* LVSettings::sharedInstance() {
    static LVSettings* instance = new LVSettings();
    return instance;
}

// Both sides must reach 768 points: 1024×768 counts as a tablet, 1024×600 does not.
bool LVSettings::isIpad() const {
    const gx::GxSize& size = windowSize();
    return size.width >= kTabletMinimumSide && size.height >= kTabletMinimumSide;
}

bool LVSettings::isHDImage(const std::string& imageFile) const {
    if (deviceKeepsImageSizes(deviceCode)) {
        return false;
    }
    // On a tablet window every image counts as high-resolution, whatever its name.
    return isIpad() || namesHighResolution(imageFile, hdSuffix) || namesHighResolution(imageFile, hd2Suffix);
}

gx::GxRect LVSettings::transformedTextureRect(const gx::GxRect& rect, const std::string& imageFile) const {
    if (!isHDImage(imageFile)) {
        return rect;
    }
    // Every field is doubled, origin included: (10, 20, 30, 40) becomes (20, 40, 60, 80).
    return gx::GxRect(rect.origin.x * 2.0f, rect.origin.y * 2.0f, rect.size.width * 2.0f, rect.size.height * 2.0f);
}

gx::GxSize LVSettings::transformedSize(const gx::GxSize& size, const std::string& imageFile) const {
    if (!isHDImage(imageFile)) {
        return size;
    }
    return gx::GxSize(size.width * 2.0f, size.height * 2.0f);
}

gx::GxPoint LVSettings::transformedPointToGx(const gx::GxPoint& levelPoint) const {
    // With ratio (1, 1) and a window 768 points high, the level point (100, 50) becomes (100,
    // 718).
    return gx::GxPoint(levelPoint.x * convertRatio_.x, windowSize().height - levelPoint.y * convertRatio_.y);
}

gx::GxPoint LVSettings::transformedScalePointToGx(const gx::GxPoint& scale) const {
    gx::GxPoint transformed(scale.x * convertRatio_.x, scale.y * convertRatio_.y);
    // On a tablet window only levels made for devices 1 and 3 keep their scales; all others are halved.
    if (isIpad() && deviceCode != 1 && deviceCode != 3) {
        transformed = transformed * 0.5f;
    }
    return transformed;
}

std::string LVSettings::imagePathWithFilename(const std::string& imageFile) const {
    if (!isIpad()) {
        return imageFile;
    }
    // The full path is returned only if the file opens there; otherwise the bare name is returned
    // unchanged.
    const std::string fullPath = gx::GxFileUtils::sharedFileUtils()->fullPathForFilename(imageFile.c_str());
    return std::ifstream(fullPath).is_open() ? fullPath : imageFile;
}

void LVSettings::addMainLayer(gx::GxLayer* layer) {
    activeMainLayers_.addObject(layer);
}

void LVSettings::removeMainLayer(gx::GxLayer* layer) {
    activeMainLayers_.removeObject(layer, true);
}

void LVSettings::markObjectForRemoval(gx::GxObject* object) {
    // Null is ignored, and an object already marked is not added twice.
    if (object != nullptr && !markedObjects_.containsObject(object)) {
        markedObjects_.addObject(object);
    }
}

void LVSettings::removeMarkedObjects() {
    // A removal may mark again (a world still locked); those wait for the next flush, not this walk.
    gx::GxArray marked;
    marked.addObjectsFromArray(&markedObjects_);
    markedObjects_.removeAllObjects();
    // Objects that are not sprites, beziers or joints are dropped from the list without any call.
    for (gx::GxObject* object : marked) {
        if (auto* sprite = dynamic_cast<LVSprite*>(object)) {
            sprite->removeSelf();
        } else if (auto* bezier = dynamic_cast<LVBezier*>(object)) {
            bezier->removeSelf();
        } else if (auto* joint = dynamic_cast<LVJoint*>(object)) {
            joint->removeSelf();
        }
    }
}
