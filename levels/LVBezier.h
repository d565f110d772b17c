#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/input/GxTouchDelegate.h"
#include "engine/scene/GxNode.h"

#include <array>
#include <string>
#include <vector>

class b2Body;
class LVAbstractClass;
class LVTouchObserver;
namespace gx {
class GxDictionary;
class GxGLProgram;
class GxTexture2D;
}  // namespace gx

// A shape of a level drawn from bezier curves or straight segments: tile triangles and a border line,
// a body (one chain along the curve and a polygon per tile) to walk on, and a path for sprites to follow.
class LVBezier : public gx::GxNode, public gx::GxTargetedTouchDelegate {
public:
    // Single-precision steps of 0.04 up to 1.04 give 26 samples per curve.
    static constexpr float kSampleStep = 0.04f;
    static constexpr float kSampleEnd = 1.04f;

    static LVBezier* bezierWithDictionary(gx::GxDictionary* node);

    ~LVBezier() override;

    bool init() override { return true; }
    virtual bool initWithDictionary(gx::GxDictionary* node);
    void setZOrder(int zOrder) override;
    // While the world steps the removal waits in the level settings; otherwise it happens at once.
    void removeSelf();
    void onExit() override;
    void draw() override;

    bool gxTouchBegan(gx::GxTouch* touch, void* event) override;
    void gxTouchMoved(gx::GxTouch* touch, void* event) override;
    void gxTouchEnded(gx::GxTouch* touch, void* event) override;
    void gxTouchCancelled(gx::GxTouch*, void*) override {}

    bool isTouchedAtPoint(const gx::GxPoint& point) const;

    const std::string& uniqueName() const { return uniqueName_; }
    const std::vector<gx::GxPoint>& pathPoints() const { return pathPoints_; }
    const std::vector<gx::GxPoint>& lineVertices() const { return lineVertices_; }
    const std::vector<std::vector<gx::GxPoint>>& tiles() const { return tiles_; }
    b2Body* getBody() const { return body_; }
    // Destroys the body now; the bezier keeps no body.
    void removeBody();
    gx::GxTexture2D* texture() const { return texture_; }
    bool isDrawable() const { return drawable_; }
    bool drawsBorder() const { return drawBorder_; }
    bool isPath() const { return path_; }
    LVAbstractClass* customClassInfo() const { return customInfo_; }

    // Touch handling from the touch registry.
    void setTouchObservers(LVTouchObserver* began, LVTouchObserver* moved, LVTouchObserver* ended, bool swallow);
    LVTouchObserver* touchBeganObserver() const { return touchBeganObserver_; }
    bool swallowsTouches() const { return swallowTouches_; }

private:
    void readTextureProperties(gx::GxDictionary* texture);
    void buildCurves(gx::GxArray* curves);
    void buildTiles(gx::GxArray* tileVertices);
    void createBody(gx::GxDictionary* physics);
    void drawTiles();
    void drawBorder();
    gx::GxPoint touchLocation(const gx::GxPoint& locationInView) const;
    // Moved and ended touches are not hit-tested: the observer learns where the touch went.
    void tellMovement(LVTouchObserver* observer, gx::GxTouch* touch, void* event);

    bool drawable_ = false;
    bool simpleLine_ = false;
    bool path_ = false;
    bool drawBorder_ = true;
    float opacity_ = 0.0f;
    std::string uniqueName_;
    std::array<float, 4> colour_{};
    std::array<float, 4> lineColour_{};
    float lineWidth_ = 0.0f;
    gx::GxTexture2D* texture_ = nullptr;  // retained
    gx::GxSize textureSize_;
    gx::GxSize screenSize_;
    gx::GxGLProgram* uniformColourProgram_ = nullptr;
    int colourLocation_ = -1;
    std::vector<gx::GxPoint> pathPoints_;
    std::vector<std::vector<gx::GxPoint>> tiles_;
    std::vector<gx::GxPoint> lineVertices_;
    b2Body* body_ = nullptr;  // owned
    LVAbstractClass* customInfo_ = nullptr;  // owned
    bool swallowTouches_ = false;
    LVTouchObserver* touchBeganObserver_ = nullptr;  // owned by the touch registry
    LVTouchObserver* touchMovedObserver_ = nullptr;
    LVTouchObserver* touchEndedObserver_ = nullptr;
};
