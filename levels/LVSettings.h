#pragma once

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"

#include <string>

class b2World;
class LVSprite;

namespace gx {
class GxLayer;
}

// What every level object needs while a level is built and played: the ratio between node points and
// physics metres, the ratio between the level's design screen and the real window, the rules that
// double image rectangles for high-resolution sheets, and the level's shared state. One per process.
class LVSettings : public gx::GxObject {
public:
    static constexpr float kDefaultPointsPerMeter = 32.0f;
    // Smallest window side, in points, that counts as a tablet screen.
    static constexpr float kTabletMinimumSide = 768.0f;

    static LVSettings* sharedInstance();

    void setConvertRatio(const gx::GxPoint& ratio) { convertRatio_ = ratio; }
    const gx::GxPoint& convertRatio() const { return convertRatio_; }

    bool isIpad() const;
    bool isHDImage(const std::string& imageFile) const;
    gx::GxRect transformedTextureRect(const gx::GxRect& rect, const std::string& imageFile) const;
    gx::GxSize transformedSize(const gx::GxSize& size, const std::string& imageFile) const;
    // Level coordinates have their origin at the top-left with y downward; node coordinates at the
    // bottom-left with y upward.
    gx::GxPoint transformedPointToGx(const gx::GxPoint& levelPoint) const;
    gx::GxPoint transformedScalePointToGx(const gx::GxPoint& scale) const;
    std::string imagePathWithFilename(const std::string& imageFile) const;

    void addMainLayer(gx::GxLayer* layer);
    // Removes the first occurrence and releases it.
    void removeMainLayer(gx::GxLayer* layer);
    gx::GxArray* activeMainLayers() { return &activeMainLayers_; }

    // Level objects are never destroyed while the world steps: they wait here until the main layer has
    // drawn. Kept in marking order, each object once: two objects of one name both go.
    void markObjectForRemoval(gx::GxObject* object);
    void removeMarkedObjects();
    gx::GxArray* markedObjects() { return &markedObjects_; }

    void setWorld(b2World* world) { world_ = world; }
    b2World* getWorld() const { return world_; }

    // Read and written directly by the level loader and its objects.
    float pointsPerMeter = kDefaultPointsPerMeter;
    bool paused = false;
    int deviceCode = 0;
    std::string hdSuffix = "-hd";
    std::string hd2Suffix = "-ipadhd";

private:
    LVSettings() = default;

    gx::GxPoint convertRatio_{1.0f, 1.0f};
    gx::GxArray activeMainLayers_;
    gx::GxArray markedObjects_;
    b2World* world_ = nullptr;  // owned by the game
};
