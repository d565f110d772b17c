#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"
#include "engine/core/GxTypeInfo.h"
#include "engine/gl/mxMat4.h"
#include "engine/scene/GxTime.h"

#include <cstdint>

namespace gx {

class GxAccelerometer;
class GxActionManager;
class GxArray;
class GxEGLViewProtocol;
class GxKeypadDispatcher;
class GxNode;
class GxScene;
class GxScheduler;
class GxTouchDispatcher;

// How the director projects the scene onto the view.
enum GxDirectorProjection {
    kGxDirectorProjection2D = 0,
    kGxDirectorProjection3D = 1,
    kGxDirectorProjectionCustom = 2,
};

// Raised by every GL draw call of a drawing node; the statistics show it and reset it each frame.
extern uint32_t gxDrawCount;

// The one object that owns the frame: the scene stack, the scheduler and action manager, the
// touch and keypad dispatchers, the accelerometer and the GL view. It sets the projection, measures the time
// between frames and runs one frame per tick.
class GxDirector : public GxObject, public TypeInfo {
public:
    // Camera distance divisor of the 3D projection. It is not 2 × tan 30° = 1.1547: the camera
    // stands a hair further back, so the design area shows about 0.2 % smaller than the window.
    static constexpr float kZEyeDivisor = 1.1566f;
    static constexpr float kFieldOfViewDegrees = 60.0f;
    static constexpr float kPerspectiveNear = 0.1f;
    static constexpr float kOrthographicNear = -1024.0f;
    static constexpr float kOrthographicFar = 1024.0f;
    // The interval stored while paused: the game only pauses with the animation stopped.
    static constexpr double kPausedAnimationInterval = 0.25;

    // The single director, created and initialised at the first call.
    static GxDirector* sharedDirector();

    GxDirector();
    ~GxDirector() override;

    virtual bool init();
    uint32_t getClassTypeInfo() override;

    // Frame driving, given by the display-link director.
    virtual void setAnimationInterval(double seconds) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    virtual void mainLoop() = 0;

    virtual GxScheduler* getScheduler() const;
    virtual void setScheduler(GxScheduler* scheduler);
    virtual GxActionManager* getActionManager() const;
    virtual void setActionManager(GxActionManager* actionManager);
    virtual GxTouchDispatcher* getTouchDispatcher() const;
    virtual void setTouchDispatcher(GxTouchDispatcher* touchDispatcher);
    virtual GxKeypadDispatcher* getKeypadDispatcher() const;
    virtual void setKeypadDispatcher(GxKeypadDispatcher* keypadDispatcher);
    virtual GxAccelerometer* getAccelerometer() const;
    // The director owns its accelerometer: a different one replaces (and deletes) the current one.
    virtual void setAccelerometer(GxAccelerometer* accelerometer);
    virtual float getDeltaTime() const;

    // Reads the engine configuration: frame rate, statistics, projection, texture defaults.
    void setDefaultValues();

    // GL view and projection.
    GxEGLViewProtocol* getOpenGLView() { return openGLView_; }
    void setOpenGLView(GxEGLViewProtocol* openGLView);
    void setGLDefaultValues();
    GxDirectorProjection getProjection() const { return projection_; }
    void setProjection(GxDirectorProjection projection);
    const GxSize& getWinSize() const { return winSizeInPoints_; }
    GxSize getWinSizeInPixels() const;
    // Set when the GL view's design resolution changes.
    void setWinSizeInPoints(const GxSize& winSizeInPoints) { winSizeInPoints_ = winSizeInPoints; }
    GxSize getVisibleSize() const;
    GxPoint getVisibleOrigin() const;
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float contentScaleFactor);
    // A point with a top-left origin in design points, in the scene's coordinates.
    GxPoint convertToGL(const GxPoint& point);
    // Projection × model-view, read from the matrix stacks.
    void getGLToClipTransform(mxMat4* transform);

    // One frame; also called by the GL view when it lays out.
    void drawScene();
    void pause();
    void resume();

    // The first scene; it becomes the running scene at the next frame.
    void runWithScene(GxScene* scene);
    // Replaces the top of the scene stack; the switch happens at the next scene switch of a frame.
    // Needs runWithScene first.
    void replaceScene(GxScene* scene);

    void purgeCachedData();
    void createStatsLabel();
    // The teardown: everything scheduled, registered and cached is dropped and the director goes.
    void purgeDirector();
    // Asks for the teardown at the start of the next frame; it ends the GL view, and with it the
    // frame driver, so the program's main loop returns.
    void end() { purgeDirectorInNextLoop_ = true; }
    // Whether end was asked for: the frame being drawn is the last.
    bool isEnding() const { return purgeDirectorInNextLoop_; }

    GxScene* getRunningScene() { return runningScene_; }
    double getAnimationInterval() const { return animationInterval_; }
    bool isDisplayStats() const { return displayStats_; }
    void setDisplayStats(bool displayStats) { displayStats_ = displayStats; }
    bool isPaused() const { return paused_; }
    uint32_t getTotalFrames() const { return totalFrames_; }
    float getSecondsPerFrame() const { return secondsPerFrame_; }

protected:
    void calculateDeltaTime();
    void setNextScene();
    void showStats();
    void setStatsLabelText(GxNode* label, const char* format, ...) __attribute__((format(printf, 3, 4)));

    GxScheduler* scheduler_ = nullptr;
    GxActionManager* actionManager_ = nullptr;
    GxTouchDispatcher* touchDispatcher_ = nullptr;
    GxKeypadDispatcher* keypadDispatcher_ = nullptr;
    // Owned: deleted, not released.
    GxAccelerometer* accelerometer_ = nullptr;
    float deltaTime_ = 0.0f;
    bool purgeDirectorInNextLoop_ = false;
    GxEGLViewProtocol* openGLView_ = nullptr;
    double animationInterval_ = 0.0;
    double oldAnimationInterval_ = 0.0;
    bool displayStats_ = false;
    float accumulatedDeltaTime_ = 0.0f;
    float frameRate_ = 0.0f;
    // Character-map labels made by the content library; without it (or without their digits
    // image) the statistics only count.
    GxNode* frameRateLabel_ = nullptr;
    GxNode* secondsPerFrameLabel_ = nullptr;
    GxNode* drawCountLabel_ = nullptr;
    bool paused_ = false;
    uint32_t totalFrames_ = 0;
    uint32_t frames_ = 0;
    float secondsPerFrame_ = 0.0f;
    GxScene* runningScene_ = nullptr;
    // No reference of its own: the scene stack holds it.
    GxScene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;
    GxArray* scenesStack_ = nullptr;
    gxTimeRecord lastUpdate_;
    GxDirectorProjection projection_ = kGxDirectorProjection3D;
    GxSize winSizeInPoints_;
    float contentScaleFactor_ = 1.0f;
};

// Driven once per display refresh by the frame driver.
class GxDisplayLinkDirector : public GxDirector {
public:
    GxDisplayLinkDirector() = default;
    ~GxDisplayLinkDirector() override;

    void setAnimationInterval(double seconds) override;
    void stopAnimation() override;
    void startAnimation() override;
    // One tick: the purge when asked for, nothing while stopped, else a frame and the pool drain.
    void mainLoop() override;

protected:
    bool invalid_ = false;
};

}  // namespace gx
