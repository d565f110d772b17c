/*
 * Runs the game loop. The shared director is created lazily as a display-link director. It owns
 * the scheduler, the action manager, the input dispatchers and the accelerometer, and installs
 * callbacks so the shader clock, the GL view and touches can reach it. Each mainLoop call measures
 * the frame time, ticks the scheduler unless paused, swaps in any pending scene, visits the
 * running scene and the optional statistics labels, then presents the frame. Content-specific work
 * goes through hooks set with gxSetDirectorContentHooks, and each unset hook is skipped.
 */
#include "engine/scene/GxDirector.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxConfiguration.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxNotificationCenter.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxUserDefault.h"
#include "engine/gl/GxDrawingPrimitives.h"
#include "engine/gl/GxEGLViewProtocol.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxGLStateCache.h"
#include "engine/gl/GxGPUInfoGathering.h"
#include "engine/gl/GxShaderCache.h"
#include "engine/gl/mxGLMatrix.h"
#include "engine/input/GxAccelerometer.h"
#include "engine/input/GxKeypadDispatcher.h"
#include "engine/input/GxTouch.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxActionManager.h"
#include "engine/scene/GxApplication.h"
#include "engine/scene/GxDirectorContentHooks.h"
#include "engine/scene/GxScene.h"
#include "engine/scene/GxScheduler.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace gx {

// Shown by the statistics; showStats clears it once the labels are drawn, so a refresh reads what
// was counted since the previous frame's reset.
uint32_t gxDrawCount = 0;

namespace {

GxDirector* sharedDirectorInstance = nullptr;

// Constant-initialised, so content code may install its hooks during static initialisation.
GxDirectorContentHooks contentHooks;

// Configuration keys and their built-in defaults.
constexpr const char* kFpsKey = "gx.fps";
// When the configuration has no value, 60 frames per second gives an animation interval of 1/60 ≈
// 0.0167 s.
constexpr double kDefaultFps = 60.0;
constexpr const char* kDisplayFpsKey = "gx.display_fps";
constexpr const char* kProjectionKey = "gx.gl.projection";
constexpr const char* kPixelFormatForPngKey = "gx.texture.pixel_format_for_png";
constexpr const char* kDefaultPixelFormatForPng = "rgba8888";
constexpr const char* kPvrHasPremultipliedAlphaKey = "gx.texture.pvrv2_has_alpha_premultiplied";

// Statistics: refreshed at most every half second, in labels stacked from the visible origin.
constexpr float kStatsRefreshSeconds = 0.5f;
constexpr float kStatsDesignHeight = 320.0f;
constexpr float kDrawCountLabelOffset = 34.0f;
constexpr float kSecondsPerFrameLabelOffset = 17.0f;
constexpr std::size_t kStatsTextLength = 10;

constexpr uint32_t kSceneStackCapacity = 10;
constexpr const char* kDirectorTypeName = "N2gx10GxDirectorE";

// Animation time of the shaders' time uniforms: frames drawn × the animation interval.
float shaderAnimationTime() {
    const GxDirector* director = GxDirector::sharedDirector();
    // Example: 120 frames at 1/60 s gives 2.0 s; totalFrames_ rises with every drawScene, paused
    // or not.
    return static_cast<float>(static_cast<double>(director->getTotalFrames()) * director->getAnimationInterval());
}

// Whole microseconds first, one rounding to float last: a fixed step gives the same time wherever the
// clock stands within its second, so a replay does not depend on the reading it starts at.
float secondsBetween(const gxTimeRecord& later, const gxTimeRecord& earlier) {
    constexpr int64_t kMicrosecondsPerSecond = 1000000;
    // Example: later {5 s, 100 µs} and earlier {4 s, 999900 µs} give 1000000 − 999800 = 200 µs, so
    // 0.0002 s; a negative microsecond part is absorbed by the seconds term.
    const int64_t microseconds = (later.seconds - earlier.seconds) * kMicrosecondsPerSecond +
                                 (later.microseconds - earlier.microseconds);
    return static_cast<float>(static_cast<double>(microseconds) / kMicrosecondsPerSecond);
}

// The GL view and the touches sit below the director: they reach it through these, installed while
// the shared director lives.
void designResolutionChanged(const GxSize& designResolutionSize) {
    GxDirector* director = GxDirector::sharedDirector();
    // The new design size becomes the window size, and the stats labels and GL defaults are
    // rebuilt for it.
    director->setWinSizeInPoints(designResolutionSize);
    director->createStatsLabel();
    director->setGLDefaultValues();
}

GxPoint touchLocationInScene(const GxPoint& pointInView) {
    return GxDirector::sharedDirector()->convertToGL(pointInView);
}

}  // namespace

void gxSetDirectorContentHooks(const GxDirectorContentHooks& hooks) {
    // The hooks are copied by value, so a later call replaces the whole set.
    contentHooks = hooks;
}

GxDirector* GxDirector::sharedDirector() {
    // The first call builds and initialises a display-link director. The destructor of that
    // instance clears the pointer, so a call made after it is destroyed builds a new one.
    if (sharedDirectorInstance == nullptr) {
        sharedDirectorInstance = new GxDisplayLinkDirector();
        sharedDirectorInstance->init();
    }
    return sharedDirectorInstance;
}

GxDirector::GxDirector() = default;

bool GxDirector::init() {
    // Frame rate, stats flag, projection and texture defaults are read from the configuration
    // before the other members are reset.
    setDefaultValues();

    runningScene_ = nullptr;
    nextScene_ = nullptr;
    scenesStack_ = new GxArray(kSceneStackCapacity);
    accumulatedDeltaTime_ = 0.0f;
    totalFrames_ = 0;
    frames_ = 0;
    secondsPerFrame_ = 0.0f;
    lastUpdate_ = gxTimeRecord{};
    paused_ = false;
    purgeDirectorInNextLoop_ = false;
    winSizeInPoints_ = GxSize(0.0f, 0.0f);
    openGLView_ = nullptr;
    contentScaleFactor_ = 1.0f;

    scheduler_ = new GxScheduler();
    actionManager_ = new GxActionManager();
    // The action manager is ticked by the scheduler at system priority, so actions advance only in
    // unpaused frames.
    scheduler_->scheduleUpdateForTarget(actionManager_, kGxPrioritySystem, false);
    touchDispatcher_ = new GxTouchDispatcher();
    touchDispatcher_->init();
    keypadDispatcher_ = new GxKeypadDispatcher();
    accelerometer_ = new GxAccelerometer();

    // These let lower layers query the director. The destructor removes them only if this is the
    // shared instance.
    gxSetShaderTimeSource(&shaderAnimationTime);
    GxEGLViewProtocol::setDesignResolutionListener(&designResolutionChanged);
    GxTouch::setLocationConverter(&touchLocationInScene);

    // Paired with the pop in the destructor.
    GxPoolManager::sharedPoolManager()->push();
    return true;
}

GxDirector::~GxDirector() {
    // The stats labels are released first, then the scene, the stack and the retained subsystems;
    // the accelerometer is deleted because the director owns it directly.
    for (GxNode* label : {frameRateLabel_, secondsPerFrameLabel_, drawCountLabel_}) {
        gxReleaseIfHeld(label);
    }
    gxReleaseIfHeld(runningScene_);
    gxReleaseIfHeld(scenesStack_);
    gxReleaseIfHeld(scheduler_);
    gxReleaseIfHeld(actionManager_);
    gxReleaseIfHeld(touchDispatcher_);
    gxReleaseIfHeld(keypadDispatcher_);
    delete accelerometer_;
    GxPoolManager::sharedPoolManager()->pop();
    GxPoolManager::purgePoolManager();
    if (sharedDirectorInstance == this) {
        sharedDirectorInstance = nullptr;
        gxSetShaderTimeSource(nullptr);
        GxEGLViewProtocol::setDesignResolutionListener(nullptr);
        GxTouch::setLocationConverter(nullptr);
    }
}

uint32_t GxDirector::getClassTypeInfo() {
    static const uint32_t typeTag = getHashCodeByString(kDirectorTypeName);
    return typeTag;
}

void GxDirector::setDefaultValues() {
    GxConfiguration* configuration = GxConfiguration::sharedConfiguration();

    const double fps = configuration->getNumber(kFpsKey, kDefaultFps);
    // Example: a configured fps of 30 gives 1/30 ≈ 0.0333 s; oldAnimationInterval_ starts equal to
    // it, so it always holds an interval that can be restored.
    animationInterval_ = 1.0 / fps;
    oldAnimationInterval_ = animationInterval_;

    displayStats_ = configuration->getBool(kDisplayFpsKey, false);

    // Only the exact strings 3d, 2d and custom are recognised; any other value leaves projection_
    // as it was.
    const std::string projection = configuration->getCString(kProjectionKey, "3d");
    if (projection == "3d") {
        projection_ = kGxDirectorProjection3D;
    } else if (projection == "2d") {
        projection_ = kGxDirectorProjection2D;
    } else if (projection == "custom") {
        projection_ = kGxDirectorProjectionCustom;
    }

    // Without the hook, the texture configuration values are never read.
    if (contentHooks.applyTextureDefaults != nullptr) {
        contentHooks.applyTextureDefaults(configuration->getCString(kPixelFormatForPngKey, kDefaultPixelFormatForPng),
                                          configuration->getBool(kPvrHasPremultipliedAlphaKey, false));
    }
}

void GxDirector::setOpenGLView(GxEGLViewProtocol* openGLView) {
    // Setting the same view again does nothing, so GPU information is not gathered twice.
    if (openGLView == openGLView_) {
        return;
    }
    if (openGLView == nullptr) {
        // Without a view the frames are drawn but not shown.
        openGLView_ = nullptr;
        return;
    }
    // The window size then comes from the view's design resolution, and the stats labels and
    // projection set up below depend on it.
    gatherGPUInfo(GxConfiguration::sharedConfiguration());
    openGLView_ = openGLView;
    winSizeInPoints_ = openGLView_->getDesignResolutionSize();
    createStatsLabel();
    setGLDefaultValues();
    // Touches flow from the view to the touch dispatcher, which starts dispatching only once a
    // view is set.
    openGLView_->setTouchDelegate(touchDispatcher_);
    touchDispatcher_->setDispatchEvents(true);
}

void GxDirector::setGLDefaultValues() {
    // Blending is premultiplied-alpha with no depth test, the projection is rebuilt for the
    // current window size, and the clear colour is opaque black.
    gxGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gxGL().Disable(GL_DEPTH_TEST);
    setProjection(projection_);
    gxGL().ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void GxDirector::setProjection(GxDirectorProjection projection) {
    const float width = winSizeInPoints_.width;
    const float height = winSizeInPoints_.height;
    if (openGLView_ != nullptr) {
        // The viewport always covers the whole window, in points; without a view only the matrices
        // are set.
        openGLView_->setViewPortInPoints(0.0f, 0.0f, width, height);
    }

    switch (projection) {
    case kGxDirectorProjection2D: {
        mxGLMatrixMode(kMxGLProjection);
        mxGLLoadIdentity();
        mxMat4 orthographic;
        // An orthographic box from 0 to width and 0 to height, with one unit per point and the
        // origin at the bottom left: for 480×320, a point at (480, 320) lands in the top-right
        // corner.
        mxMat4OrthographicProjection(&orthographic, 0.0f, width, 0.0f, height, kOrthographicNear,
                                     kOrthographicFar);
        mxGLMultMatrix(&orthographic);
        mxGLMatrixMode(kMxGLModelView);
        mxGLLoadIdentity();
        break;
    }
    case kGxDirectorProjection3D: {
        // The camera distance follows the window height, and the far plane is twice as far from
        // the eye as the scene plane.
        const float zEye = height / kZEyeDivisor;
        mxGLMatrixMode(kMxGLProjection);
        mxGLLoadIdentity();
        mxMat4 perspective;
        // A window without width has no aspect ratio and gets no perspective: the matrix would be
        // left unset.
        if (mxMat4PerspectiveProjection(&perspective, kFieldOfViewDegrees, width / height,
                                        kPerspectiveNear, zEye * 2.0f) != nullptr) {
            mxGLMultMatrix(&perspective);
        }
        mxGLMatrixMode(kMxGLModelView);
        mxGLLoadIdentity();
        mxVec3 eye;
        mxVec3 centre;
        mxVec3 up;
        // The eye looks down the z axis at the window centre with y up, so the plane z = 0 is
        // centred in the view.
        mxVec3Fill(&eye, width / 2, height / 2, zEye);
        mxVec3Fill(&centre, width / 2, height / 2, 0.0f);
        mxVec3Fill(&up, 0.0f, 1.0f, 0.0f);
        mxMat4 lookAt;
        mxMat4LookAt(&lookAt, &eye, &centre, &up);
        mxGLMultMatrix(&lookAt);
        break;
    }
    default:
        // Custom and unknown kinds set no matrix: there is no projection hook.
        break;
    }
    // The kind is stored even for custom or unknown kinds, and the projection matrix is flagged
    // dirty in every case.
    projection_ = projection;
    gxSetProjectionMatrixDirty();
}

GxSize GxDirector::getWinSizeInPixels() const {
    // Example: a 480×320 point window at scale factor 2 gives 960×640 pixels.
    return GxSize(winSizeInPoints_.width * contentScaleFactor_,
                  winSizeInPoints_.height * contentScaleFactor_);
}

GxSize GxDirector::getVisibleSize() const {
    // Without a view, the visible size and the visible origin are both zero.
    return openGLView_ != nullptr ? openGLView_->getVisibleSize() : GxSize(0.0f, 0.0f);
}

GxPoint GxDirector::getVisibleOrigin() const {
    return openGLView_ != nullptr ? openGLView_->getVisibleOrigin() : GxPoint(0.0f, 0.0f);
}

void GxDirector::setContentScaleFactor(float contentScaleFactor) {
    if (contentScaleFactor != contentScaleFactor_) {
        contentScaleFactor_ = contentScaleFactor;
        createStatsLabel();
    }
}

void GxDirector::getGLToClipTransform(mxMat4* transform) {
    mxMat4 projection;
    mxMat4 modelView;
    mxGLGetMatrix(kMxGLProjection, &projection);
    mxGLGetMatrix(kMxGLModelView, &modelView);
    // Projection times model-view, read from the current matrix stacks, so the result depends on
    // the matrices in place when it is called.
    mxMat4Multiply(transform, &projection, &modelView);
}

GxPoint GxDirector::convertToGL(const GxPoint& point) {
    mxMat4 glToClip;
    getGLToClipTransform(&glToClip);
    mxMat4 clipToGL;
    mxMat4Identity(&clipToGL);
    mxMat4Inverse(&clipToGL, &glToClip);

    // The clip depth of the scene plane z = 0.
    const float zClip = glToClip.mat[14] / glToClip.mat[15];
    // Without a view, the window size in points is used as the design size.
    const GxSize designSize =
        openGLView_ != nullptr ? openGLView_->getDesignResolutionSize() : winSizeInPoints_;
    mxVec3 clipCoord;
    // View y grows downwards and clip y upwards: for a 480×320 design, (0, 0) maps to clip (−1, 1)
    // and (240, 160) maps to (0, 0).
    mxVec3Fill(&clipCoord, 2.0f * point.x / designSize.width - 1.0f,
               1.0f - 2.0f * point.y / designSize.height, zClip);
    mxVec3 glCoord;
    mxVec3TransformCoord(&glCoord, &clipCoord, &clipToGL);
    return GxPoint(glCoord.x, glCoord.y);
}

GxScheduler* GxDirector::getScheduler() const {
    return scheduler_;
}

void GxDirector::setScheduler(GxScheduler* scheduler) {
    // These setters retain the new object and release the old one; the destructor releases
    // whatever is held.
    gxReplaceRetained(scheduler_, scheduler);
}

GxActionManager* GxDirector::getActionManager() const {
    return actionManager_;
}

void GxDirector::setActionManager(GxActionManager* actionManager) {
    gxReplaceRetained(actionManager_, actionManager);
}

GxTouchDispatcher* GxDirector::getTouchDispatcher() const {
    return touchDispatcher_;
}

void GxDirector::setTouchDispatcher(GxTouchDispatcher* touchDispatcher) {
    gxReplaceRetained(touchDispatcher_, touchDispatcher);
}

GxKeypadDispatcher* GxDirector::getKeypadDispatcher() const {
    return keypadDispatcher_;
}

void GxDirector::setKeypadDispatcher(GxKeypadDispatcher* keypadDispatcher) {
    gxReplaceRetained(keypadDispatcher_, keypadDispatcher);
}

GxAccelerometer* GxDirector::getAccelerometer() const {
    return accelerometer_;
}

void GxDirector::setAccelerometer(GxAccelerometer* accelerometer) {
    // The old accelerometer is deleted when it is replaced, so passing the current one must return
    // early.
    if (accelerometer == accelerometer_) {
        return;
    }
    delete accelerometer_;
    accelerometer_ = accelerometer;
}

float GxDirector::getDeltaTime() const {
    return deltaTime_;
}

void GxDirector::calculateDeltaTime() {
    gxTimeRecord now;
    GxTime::gettimeofdayGx(&now, nullptr);
    // A clock that jumped backwards gives no time, never negative time.
    deltaTime_ = std::max(0.0f, secondsBetween(now, lastUpdate_));
    // This runs in every drawScene, paused frames included, so time spent paused is used up frame
    // by frame.
    lastUpdate_ = now;
}

void GxDirector::drawScene() {
    calculateDeltaTime();
    // While paused, time is still measured and the scene is still drawn, but no scheduled
    // callbacks or actions run.
    if (!paused_) {
        scheduler_->update(deltaTime_);
    }
    gxGL().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // After the scheduler tick and before drawing: the incoming scene is drawn in this frame but
    // first updated in the next.
    if (nextScene_ != nullptr) {
        setNextScene();
    }

    // The push and pop keep transforms left by the scene or the stats from carrying into the next
    // frame.
    mxGLPushMatrix();
    if (runningScene_ != nullptr) {
        runningScene_->visit();
    }
    if (displayStats_) {
        showStats();
    }
    mxGLPopMatrix();

    ++totalFrames_;
    if (openGLView_ != nullptr) {
        openGLView_->swapBuffers();
    }
    if (displayStats_) {
        gxTimeRecord now;
        GxTime::gettimeofdayGx(&now, nullptr);
        // Measured from this frame's start to after the swap, so it is the time the frame's own
        // work took, not the time between frames.
        secondsPerFrame_ = secondsBetween(now, lastUpdate_);
    }
}

void GxDirector::setNextScene() {
    // The outgoing scene is told it is leaving, cleaned up only if it was replaced, then released;
    // the incoming scene is retained before its enter callbacks.
    if (runningScene_ != nullptr) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        if (sendCleanupToScene_) {
            runningScene_->cleanup();
        }
        runningScene_->release();
    }
    runningScene_ = nextScene_;
    runningScene_->retain();
    nextScene_ = nullptr;
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void GxDirector::runWithScene(GxScene* scene) {
    // The first scene is pushed and takes over at the next drawScene, and the loop is started; no
    // cleanup is sent to a scene it supersedes.
    sendCleanupToScene_ = false;
    scenesStack_->addObject(scene);
    nextScene_ = scene;
    startAnimation();
}

void GxDirector::replaceScene(GxScene* scene) {
    if (scenesStack_->count() == 0) {
        // There is no top of the stack to replace; refusing keeps the stack intact.
        GxLog("replaceScene: no scene is running yet; use runWithScene first");
        return;
    }
    sendCleanupToScene_ = true;
    // The top of the stack is swapped for the new scene, which takes over at the next drawScene;
    // the outgoing scene gets cleanup then.
    scenesStack_->replaceObjectAtIndex(scenesStack_->count() - 1, scene);
    nextScene_ = scene;
}

void GxDirector::pause() {
    if (paused_) {
        return;
    }
    // The running interval is kept so resume can restore it; the early return stops a second pause
    // from overwriting it with the paused interval.
    oldAnimationInterval_ = animationInterval_;
    setAnimationInterval(kPausedAnimationInterval);
    paused_ = true;
}

void GxDirector::resume() {
    if (!paused_) {
        return;
    }
    setAnimationInterval(oldAnimationInterval_);
    // Restarting the clock makes the first frame after resuming measure from this moment, and
    // zeroing deltaTime_ covers anything that reads it before that frame.
    GxTime::gettimeofdayGx(&lastUpdate_, nullptr);
    paused_ = false;
    deltaTime_ = 0.0f;
}

void GxDirector::showStats() {
    // Frames and time add up every frame; after more than half a second the rate is frames over
    // time, so 31 frames in 0.51 s shows 60.8.
    ++frames_;
    accumulatedDeltaTime_ += deltaTime_;
    // Nothing is refreshed or drawn unless all three labels exist, but the totals keep growing
    // meanwhile.
    if (frameRateLabel_ != nullptr && secondsPerFrameLabel_ != nullptr && drawCountLabel_ != nullptr) {
        if (accumulatedDeltaTime_ > kStatsRefreshSeconds) {
            setStatsLabelText(secondsPerFrameLabel_, "%.3f", static_cast<double>(secondsPerFrame_));
            frameRate_ = static_cast<float>(frames_) / accumulatedDeltaTime_;
            frames_ = 0;
            accumulatedDeltaTime_ = 0.0f;
            setStatsLabelText(frameRateLabel_, "%.1f", static_cast<double>(frameRate_));
            setStatsLabelText(drawCountLabel_, "%4lu", static_cast<unsigned long>(gxDrawCount));
        }
        drawCountLabel_->visit();
        frameRateLabel_->visit();
        secondsPerFrameLabel_->visit();
    }
    // Cleared every frame, labels or not, and after they are drawn, so the labels' own draws are
    // not counted.
    gxDrawCount = 0;
}

void GxDirector::createStatsLabel() {
    // Old labels are released together with the stats texture and the cached file entries before
    // new ones are built.
    if (frameRateLabel_ != nullptr && secondsPerFrameLabel_ != nullptr) {
        for (GxNode** label : {&frameRateLabel_, &secondsPerFrameLabel_, &drawCountLabel_}) {
            gxReleaseIfHeld(*label);
            *label = nullptr;
        }
        if (contentHooks.removeStatsTexture != nullptr) {
            contentHooks.removeStatsTexture();
        }
        GxFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    if (contentHooks.createStatsLabels == nullptr) {
        return;
    }
    // Sizes and offsets scale with window height: a 640-point-high window gives factor 2, which
    // puts the draw count 68 points and seconds per frame 34 points above the visible origin, with
    // the frame rate at the origin.
    const float factor = winSizeInPoints_.height / kStatsDesignHeight;
    GxNode* labels[kGxStatsLabelCount] = {};
    // If the hook reports failure, its array is ignored and the label members keep their current
    // values.
    if (!contentHooks.createStatsLabels(factor, labels)) {
        return;
    }
    frameRateLabel_ = labels[kGxStatsLabelFrameRate];
    secondsPerFrameLabel_ = labels[kGxStatsLabelSecondsPerFrame];
    drawCountLabel_ = labels[kGxStatsLabelDrawCount];
    const GxPoint origin = getVisibleOrigin();
    drawCountLabel_->setPosition(GxPoint(origin.x, origin.y + kDrawCountLabelOffset * factor));
    secondsPerFrameLabel_->setPosition(GxPoint(origin.x, origin.y + kSecondsPerFrameLabelOffset * factor));
    frameRateLabel_->setPosition(origin);
}

void GxDirector::setStatsLabelText(GxNode* label, const char* format, ...) {
    // Formatted into a fixed buffer: a value too long for it is cut, never written past it.
    char text[kStatsTextLength];
    va_list arguments;
    va_start(arguments, format);
    // Example: with ten bytes, %.3f of 0.016 gives 0.016, which fits; longer text is cut to nine
    // characters plus the terminator.
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    if (contentHooks.setStatsLabelText != nullptr) {
        contentHooks.setStatsLabelText(label, text);
    }
}

void GxDirector::purgeCachedData() {
    if (contentHooks.purgeBitmapFontCache != nullptr) {
        contentHooks.purgeBitmapFontCache();
    }
    // Unused textures are dropped only while a view exists; the font cache and the file cache are
    // purged regardless.
    if (openGLView_ != nullptr && contentHooks.removeUnusedTextures != nullptr) {
        contentHooks.removeUnusedTextures();
    }
    GxFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void GxDirector::purgeDirector() {
    // Schedules and touch delegates are removed first, so nothing is dispatched to the scene while
    // it exits and is cleaned up.
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllDelegates();
    if (runningScene_ != nullptr) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
    }
    runningScene_ = nullptr;
    nextScene_ = nullptr;
    // The stack is emptied and the loop is stopped before the caches, shaders, files,
    // configuration, user defaults and notifications are purged and the GL state cache is
    // invalidated.
    scenesStack_->removeAllObjects();
    stopAnimation();
    for (GxNode** label : {&frameRateLabel_, &secondsPerFrameLabel_, &drawCountLabel_}) {
        if (*label != nullptr) {
            (*label)->release();
            *label = nullptr;
        }
    }
    if (contentHooks.purgeBitmapFontCache != nullptr) {
        contentHooks.purgeBitmapFontCache();
    }
    gxDrawFree();
    if (contentHooks.purgeCaches != nullptr) {
        contentHooks.purgeCaches();
    }
    GxShaderCache::purgeSharedShaderCache();
    GxFileUtils::purgeFileUtils();
    GxConfiguration::purgeConfiguration();
    GxUserDefault::purgeSharedUserDefault();
    GxNotificationCenter::purgeNotificationCenter();
    gxGLInvalidateStateCache();
    if (openGLView_ != nullptr) {
        openGLView_->end();
    }
    openGLView_ = nullptr;
    // Drops the director's own reference as the very last step, so nothing may follow it here.
    release();
}

GxDisplayLinkDirector::~GxDisplayLinkDirector() = default;

void GxDisplayLinkDirector::mainLoop() {
    // Purging waits for the start of a loop, and the flag is cleared first because purgeDirector
    // ends by releasing the director.
    if (purgeDirectorInNextLoop_) {
        purgeDirectorInNextLoop_ = false;
        purgeDirector();
    } else if (!invalid_) {
        drawScene();
        // The pool manager is popped after each drawn frame; a stopped loop neither draws nor
        // pops.
        GxPoolManager::sharedPoolManager()->pop();
    }
}

void GxDisplayLinkDirector::startAnimation() {
    // The clock restarts so the first frame measures from now, not from the zero record that init
    // leaves.
    GxTime::gettimeofdayGx(&lastUpdate_, nullptr);
    invalid_ = false;
    if (GxApplication* application = GxApplication::sharedApplication()) {
        application->setAnimationInterval(animationInterval_);
    }
}

void GxDisplayLinkDirector::stopAnimation() {
    invalid_ = true;
}

void GxDisplayLinkDirector::setAnimationInterval(double seconds) {
    animationInterval_ = seconds;
    // A running loop is restarted so the new interval takes effect; a stopped loop only stores it
    // for the next startAnimation.
    if (!invalid_) {
        stopAnimation();
        startAnimation();
    }
}

}  // namespace gx
