/*
 * Tests the director in a headless setup. They cover the order of scene callbacks when scenes
 * start and switch, and what a frame does when animation is stopped or the director is paused.
 * Other tests cover how the delta time follows the clock, how the animation interval reaches the
 * frame driver, purging, the host loop, design resolution, projections and a few defaults. A probe
 * scheduled on the director's scheduler logs each tick into the same call log as the recording
 * scenes, so tests compare whole frames as ordered lists of calls.
 */
#include "engine/core/GxPoolManager.h"
#include "engine/gl/mxGLMatrix.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxScheduler.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace gx::test {
namespace {

using Calls = std::vector<std::string>;
using HeadlessDirectorTest = HeadlessDirectorFixture;

class DirectorFrameTest : public HeadlessDirectorFixture {
protected:
    // Priority 0 and not paused, so the probe ticks in every frame that runs the scheduler.
    void SetUp() override {
        HeadlessDirectorFixture::SetUp();
        director->getScheduler()->scheduleUpdateForTarget(&probe, 0, false);
    }

    void TearDown() override {
        director->getScheduler()->unscheduleUpdateForTarget(&probe);
        HeadlessDirectorFixture::TearDown();
    }

    // Lives on the stack: the scheduler's reference is given back before it goes.
    TickProbe probe;
};

TEST_F(DirectorFrameTest, FirstSceneEntersAfterTheTickAndBeforeItsVisit) {
    auto* first = new RecordingScene("first");
    director->runWithScene(first);
    // The scene becomes the running one only during the next frame.
    EXPECT_EQ(director->getRunningScene(), nullptr);

    tick();
    // The scheduler ticks first, and then the new scene enters and finishes its entry transition
    // before it is drawn.
    EXPECT_EQ(callLog(), (Calls{"tick", "first.onEnter", "first.onEnterTransitionDidFinish", "first.visit"}));
    EXPECT_EQ(director->getRunningScene(), first);
    first->release();
}

TEST_F(DirectorFrameTest, ReplacedSceneExitsAndIsCleanedUpAtTheNextSwitch) {
    auto* first = new RecordingScene("first");
    auto* second = new RecordingScene("second");
    director->runWithScene(first);
    tick();
    callLog().clear();

    director->replaceScene(second);
    // The stack gave up its reference at once; the director still runs (and holds) the old scene.
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(first->retainCount(), 2u);
    EXPECT_TRUE(callLog().empty());

    tick();
    // In a switch the old scene starts its exit transition, exits and is cleaned up before the new
    // one enters.
    EXPECT_EQ(callLog(), (Calls{"tick", "first.onExitTransitionDidStart", "first.onExit", "first.cleanup",
                                "second.onEnter", "second.onEnterTransitionDidFinish", "second.visit"}));
    // The director's reference to the old scene is dropped during the switch, leaving only the
    // test's own.
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_FALSE(first->isRunning());
    first->release();
    second->release();
}

TEST_F(DirectorFrameTest, ReplaceInsideTheTickSwitchesInTheSameFrame) {
    auto* first = new RecordingScene("first");
    auto* second = new RecordingScene("second");
    director->runWithScene(first);
    tick();
    callLog().clear();

    probe.onTick = [&] {
        // The hook clears itself so that only this one frame replaces the scene.
        probe.onTick = nullptr;
        director->replaceScene(second);
    };
    tick();
    // The outgoing scene is not drawn again.
    EXPECT_EQ(callLog(), (Calls{"tick", "first.onExitTransitionDidStart", "first.onExit", "first.cleanup",
                                "second.onEnter", "second.onEnterTransitionDidFinish", "second.visit"}));
    first->release();
    second->release();
}

// Counts its own destruction, to see whether the frame's pool was drained.
class DestructionProbe : public GxObject {
public:
    explicit DestructionProbe(bool* destroyed) : destroyed_(destroyed) {}
    ~DestructionProbe() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

TEST_F(DirectorFrameTest, StoppedAnimationTickNeitherDrawsNorDrainsThePool) {
    auto* scene = new RecordingScene("scene");
    director->runWithScene(scene);
    tick();
    callLog().clear();
    const uint32_t framesBefore = director->getTotalFrames();
    const int swapsBefore = surface.getSwapCount();

    bool destroyed = false;
    (new DestructionProbe(&destroyed))->autorelease();
    director->stopAnimation();
    tick();
    // With animation stopped, a tick neither runs the scheduler nor draws, and it counts no frame
    // and swaps nothing.
    EXPECT_TRUE(callLog().empty());
    EXPECT_EQ(director->getTotalFrames(), framesBefore);
    EXPECT_EQ(surface.getSwapCount(), swapsBefore);
    EXPECT_FALSE(destroyed);

    director->startAnimation();
    tick();
    EXPECT_EQ(callLog(), (Calls{"tick", "scene.visit"}));
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);
    EXPECT_EQ(surface.getSwapCount(), swapsBefore + 1);
    // The first frame after restarting drains the pool, and the probe dies.
    EXPECT_TRUE(destroyed);
    scene->release();
}

TEST_F(DirectorFrameTest, DeltaTimeFollowsTheClockAndIsNeverNegative) {
    director->startAnimation();  // last update = 1000 s
    GxTime::setManualClock(gxTimeRecord{1000, 250000});
    director->mainLoop();
    // Going from 1000 s to 1000 s plus 250000 microseconds gives 0.25 s to both the director and
    // the scheduled probe.
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(probe.lastDelta, 0.25f);

    // The clock jumps back by a second.
    GxTime::setManualClock(gxTimeRecord{999, 250000});
    director->mainLoop();
    // A reading earlier than the last one gives a delta of 0 rather than -1 s.
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    EXPECT_EQ(probe.lastDelta, 0.0f);

    // Later frames measure from the reading after the jump.
    GxTime::setManualClock(gxTimeRecord{999, 750000});
    director->mainLoop();
    // 999 s plus 750000 microseconds, minus the 999 s plus 250000 microseconds read before, gives
    // 0.5 s.
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.5f);
}

// Frames of one fixed period measure the same time wherever the clock stands within its second, also
// across a whole second, so a replay started at another reading steps alike.
TEST_F(DirectorFrameTest, AFixedPeriodGivesTheSameDeltaWhateverTheStartingReading) {
    const int64_t period = GxDirectorCaller::sharedDirectorCaller()->framePeriodMicroseconds();
    // A period of, say, 16667 microseconds is expected as 0.016667 s in every one of the 120
    // frames, compared exactly.
    const float expected = static_cast<float>(static_cast<double>(period) / 1000000.0);
    // The runs start at a whole second, near the end of a second, and one microsecond before the
    // next second, so the frames cross a second boundary.
    for (const gxTimeRecord& start : {gxTimeRecord{1000, 0}, gxTimeRecord{1000, 990000}, gxTimeRecord{77, 999999}}) {
        SCOPED_TRACE(std::to_string(start.seconds) + " s " + std::to_string(start.microseconds) + " us");
        GxTime::setManualClock(start);
        director->startAnimation();
        std::vector<float> deltas;
        for (int frame = 0; frame < 120; ++frame) {
            tick();
            deltas.push_back(probe.lastDelta);
        }
        EXPECT_EQ(deltas, std::vector<float>(deltas.size(), expected));
    }
}

TEST_F(DirectorFrameTest, SteppedFramesAdvanceByAFixedTimeStep) {
    // At 1/30 s each stepped frame hands the scheduler 0.033333 s, the 33333-microsecond period in
    // seconds, and counts as one frame.
    director->setAnimationInterval(1.0 / 30);
    GxDirectorCaller* caller = GxDirectorCaller::sharedDirectorCaller();
    std::vector<float> deltas;
    probe.onTick = [&] { deltas.push_back(probe.lastDelta); };
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(caller->stepFrame());
    }
    EXPECT_EQ(deltas, (std::vector<float>(3, 0.033333f)));
    EXPECT_EQ(director->getTotalFrames(), 3u);
}

TEST_F(DirectorFrameTest, PausedDirectorDrawsButDoesNotTick) {
    auto* scene = new RecordingScene("scene");
    director->runWithScene(scene);
    tick();
    callLog().clear();

    director->pause();
    EXPECT_TRUE(director->isPaused());
    tick();
    // While paused, the scene is drawn but the probe is not ticked.
    EXPECT_EQ(callLog(), (Calls{"scene.visit"}));
    scene->release();
}

TEST_F(DirectorFrameTest, PauseStoresTheSlowIntervalAndResumeRestoresIt) {
    GxDirectorCaller* caller = GxDirectorCaller::sharedDirectorCaller();
    director->setAnimationInterval(1.0 / 60);
    EXPECT_EQ(caller->getInterval(), 1);

    director->pause();
    // Pausing slows the interval to 0.25 s, which the frame driver counts as 15 refreshes.
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    EXPECT_EQ(caller->getInterval(), 15);
    // A second pause keeps the interval saved by the first.
    director->pause();

    // While paused the clock runs on; resuming must not hand the gap to the scheduler.
    GxTime::advanceManualClock(5000000);
    director->resume();
    EXPECT_FALSE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(caller->getInterval(), 1);
    // The delta is reset on resume, so the next frame measures from the resume, under 0.02 s,
    // instead of covering the 5 s spent paused.
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    tick();
    EXPECT_LT(probe.lastDelta, 0.02f);

    // Resuming when not paused changes nothing.
    director->setAnimationInterval(1.0 / 30);
    director->resume();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
}

TEST_F(DirectorFrameTest, IntervalChangeWhileStoppedIsOnlyStored) {
    GxDirectorCaller* caller = GxDirectorCaller::sharedDirectorCaller();
    director->setAnimationInterval(1.0 / 60);
    director->stopAnimation();
    director->setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    // The frame driver keeps the old interval of 1 refresh while stopped, and takes the stored
    // 1/30 s, 2 refreshes, only when animation starts.
    EXPECT_EQ(caller->getInterval(), 1);
    director->startAnimation();
    EXPECT_EQ(caller->getInterval(), 2);
}

TEST_F(DirectorFrameTest, ReplaceBeforeRunIsRefused) {
    auto* scene = new RecordingScene("scene");
    // Without a running scene the replacement is refused and the scene is not retained, so its
    // count stays at the test's one.
    director->replaceScene(scene);
    tick();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(scene->retainCount(), 1u);
    scene->release();
}

TEST_F(DirectorFrameTest, PurgeTearsDownTheRunningSceneAndLetsANewDirectorStart) {
    auto* scene = new RecordingScene("scene");
    director->runWithScene(scene);
    tick();
    callLog().clear();
    // The probe leaves the scheduler before the purge and is scheduled on the new director
    // afterwards, so the fixture's teardown still finds it there.
    director->getScheduler()->unscheduleUpdateForTarget(&probe);

    director->purgeDirector();
    // Purging exits and cleans up the running scene, drops the director's reference to it and
    // takes the surface off screen.
    EXPECT_EQ(callLog(), (Calls{"scene.onExitTransitionDidStart", "scene.onExit", "scene.cleanup"}));
    EXPECT_EQ(scene->retainCount(), 1u);
    EXPECT_FALSE(surface.isOnScreen());
    scene->release();

    // The teardown below needs a director again.
    director = GxDirector::sharedDirector();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    director->getScheduler()->scheduleUpdateForTarget(&probe, 0, false);
}

TEST_F(HeadlessDirectorTest, HostLoopTicksAtTheIntervalUntilAskedToStop) {
    GxTime::useWallClock();
    auto* scene = new RecordingScene("scene");
    director->runWithScene(scene);
    GxDirectorCaller* caller = GxDirectorCaller::sharedDirectorCaller();
    caller->startMainLoop();

    int asked = 0;
    const auto started = std::chrono::steady_clock::now();
    // The loop asks the predicate before each tick, and the fourth answer, false, ends it after
    // three frames.
    caller->runMainLoop([&] { return ++asked <= 3; });
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(surface.getSwapCount(), 3);
    // Paced by the steady clock: three ticks take at least three frame periods.
    EXPECT_GE(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count(),
              3 * caller->framePeriodMicroseconds());
    scene->release();
}

TEST_F(HeadlessDirectorTest, DesignResolutionSetsTheWindowAndTheViewport) {
    view->setFrameSize(2436, 1125);
    view->setDesignResolutionSize(480, 320, kResolutionFixedHeight);
    // Fixed height keeps the design 320 points high and scales by 1125 / 320 = 3.515625, so 2436
    // pixels give about 692.9, which becomes 693 points wide.
    EXPECT_EQ(director->getWinSize().width, 693.0f);
    EXPECT_EQ(director->getWinSize().height, 320.0f);
    // The projection's viewport (0, 0, 693, 320) in points: -0.164 and 2436.33 pixels truncate.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 2436);
    EXPECT_EQ(viewport[3], 1125);

    view->setDesignResolutionSize(480, 320, kResolutionNoBorder);
    // No border takes the larger scale, 2436 / 480 = 5.075. The full 480-point width shows, but
    // only 1125 / 5.075, about 221.7 points, of the height, centred.
    EXPECT_NEAR(director->getVisibleSize().width, 480.0f, 1e-3f);
    EXPECT_NEAR(director->getVisibleSize().height, 1125 / 5.075f, 1e-3f);
    EXPECT_NEAR(director->getVisibleOrigin().y, (320 - 1125 / 5.075f) / 2, 1e-3f);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The design area spans 320 × 5.075 = 1624 pixels, and its bottom lies about 49.2 points,
    // about 249 pixels, below the screen.
    EXPECT_EQ(viewport[1], -249);
    EXPECT_EQ(viewport[3], 1624);
}

TEST_F(HeadlessDirectorTest, GivingTheCurrentViewAgainChangesNothing) {
    director->getTouchDispatcher()->setDispatchEvents(false);
    // Passing the view that is already set does not reset the touch dispatcher's dispatch flag.
    director->setOpenGLView(view);
    EXPECT_FALSE(director->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(HeadlessDirectorTest, WithoutAViewFramesAreDrawnButNotSwapped) {
    auto* scene = new RecordingScene("scene");
    director->runWithScene(scene);
    director->setOpenGLView(nullptr);
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    // Without a view the visible size is zero.
    EXPECT_EQ(director->getVisibleSize().width, 0.0f);
    tick();
    // The scene is still visited, but nothing is swapped.
    EXPECT_EQ(callLog().back(), "scene.visit");
    EXPECT_EQ(surface.getSwapCount(), 0);
    scene->release();
}

TEST_F(HeadlessDirectorTest, SceneTakesTheWindowSize) {
    GxScene* scene = GxScene::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getContentSize().width, 480.0f);
    EXPECT_EQ(scene->getContentSize().height, 320.0f);
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    // 240 points is half of the 480-point window width.
    EXPECT_EQ(scene->getAnchorPointInPoints().x, 240.0f);
}

TEST_F(HeadlessDirectorTest, SharedViewForwardsToTheSurface) {
    EXPECT_TRUE(view->isOpenGLReady());
    EXPECT_EQ(view->getFrameSize().width, 480.0f);
    view->swapBuffers();
    EXPECT_EQ(surface.getSwapCount(), 1);
    view->setIMEKeyboardState(true);
    EXPECT_TRUE(surface.isKeyboardOpen());
    view->setIMEKeyboardState(false);
    EXPECT_FALSE(surface.isKeyboardOpen());
    // Changing the content scale updates both axis scales and asks the surface for a new layout.
    EXPECT_TRUE(view->setContentScaleFactor(2.0f));
    EXPECT_EQ(view->getScaleX(), 2.0f);
    EXPECT_EQ(view->getScaleY(), 2.0f);
    EXPECT_TRUE(surface.isLayoutRequested());
}

TEST(GxEGLView, IsNotReadyWithoutASurface) {
    GxEGLView* view = GxEGLView::sharedOpenGLView();
    EXPECT_FALSE(view->isOpenGLReady());
    // Nothing to forward to: the calls are dropped.
    view->swapBuffers();
    view->setIMEKeyboardState(true);
    {
        platform::HeadlessSurface surface;
        // Creating a headless surface makes the shared view ready, and destroying the surface at
        // the end of the scope makes the view unready again.
        ASSERT_TRUE(surface.create(16, 16));
        EXPECT_TRUE(view->isOpenGLReady());
    }
    EXPECT_FALSE(view->isOpenGLReady());
}

TEST_F(HeadlessDirectorTest, HostLoopEndsWhenTheEngineEndsBetweenTicks) {
    auto* scene = new RecordingScene("scene");
    director->runWithScene(scene);
    GxDirectorCaller* caller = GxDirectorCaller::sharedDirectorCaller();
    caller->startMainLoop();
    scene->release();

    int asked = 0;
    caller->runMainLoop([&] {
        // By the second ask the loop has run one frame. The purge ends the loop there, so the
        // predicate is not asked again.
        if (++asked == 2) {
            // The shell's quit: the purge ends the GL view, which destroys the caller.
            director->purgeDirector();
        }
        return asked <= 5;
    });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(surface.getSwapCount(), 1);
    EXPECT_FALSE(surface.isOnScreen());
    // The purge left no director, and the fixture's teardown needs a fresh one.
    director = GxDirector::sharedDirector();
}

TEST_F(HeadlessDirectorTest, ProjectionsMapTheDesignAreaOntoTheView) {
    struct Case {
        GxDirectorProjection projection;
        GxPoint viewPoint;
        GxPoint expected;
        // The 3D camera stands a little further back than a 60-degree view of the window needs
        // (h / 1.1566, not h / 1.1547), so its mapping is off by up to 0.4 points at the edges.
        float tolerance;
    };
    const Case cases[] = {
        {kGxDirectorProjection3D, GxPoint(0, 0), GxPoint(0, 320), 0.5f},
        {kGxDirectorProjection3D, GxPoint(240, 160), GxPoint(240, 160), 0.05f},
        {kGxDirectorProjection3D, GxPoint(480, 320), GxPoint(480, 0), 0.5f},
        {kGxDirectorProjection2D, GxPoint(0, 0), GxPoint(0, 320), 0.001f},
        {kGxDirectorProjection2D, GxPoint(120, 80), GxPoint(120, 240), 0.001f},
        {kGxDirectorProjection2D, GxPoint(480, 320), GxPoint(480, 0), 0.001f},
    };
    for (const Case& c : cases) {
        director->setProjection(c.projection);
        // A view point measured down from the top maps to design coordinates measured up from the
        // bottom, so (120, 80) becomes (120, 240).
        const GxPoint gl = director->convertToGL(c.viewPoint);
        EXPECT_NEAR(gl.x, c.expected.x, c.tolerance) << c.projection << " (" << c.viewPoint.x << "," << c.viewPoint.y << ")";
        EXPECT_NEAR(gl.y, c.expected.y, c.tolerance) << c.projection << " (" << c.viewPoint.x << "," << c.viewPoint.y << ")";
    }
    // The last case set the 2D projection, which stays in force.
    EXPECT_EQ(director->getProjection(), kGxDirectorProjection2D);
}

TEST_F(HeadlessDirectorTest, WindowWithoutWidthGetsNoPerspectiveInsteadOfAnUndefinedOne) {
    // A frame without width fixes the design width at 0: the perspective has no aspect ratio.
    view->setFrameSize(0, kHeight);
    view->setDesignResolutionSize(kWidth, kHeight, kResolutionFixedHeight);
    ASSERT_EQ(director->getWinSize().width, 0.0f);
    ASSERT_EQ(director->getProjection(), kGxDirectorProjection3D);

    mxMat4 projection;
    // With no aspect ratio the projection matrix is left as the identity instead of a perspective.
    mxGLGetMatrix(kMxGLProjection, &projection);
    mxMat4 identity;
    mxMat4Identity(&identity);
    for (int element = 0; element < 16; ++element) {
        EXPECT_EQ(projection.mat[element], identity.mat[element]) << element;
    }
}

TEST_F(HeadlessDirectorTest, CustomProjectionLeavesTheMatricesAlone) {
    director->setProjection(kGxDirectorProjection2D);
    mxMat4 before;
    // The custom projection must leave the clip transform exactly as the 2D projection set it.
    director->getGLToClipTransform(&before);
    director->setProjection(kGxDirectorProjectionCustom);
    mxMat4 after;
    director->getGLToClipTransform(&after);
    for (int element = 0; element < 16; ++element) {
        EXPECT_EQ(after.mat[element], before.mat[element]) << element;
    }
    EXPECT_EQ(director->getProjection(), kGxDirectorProjectionCustom);
}

TEST_F(HeadlessDirectorTest, DefaultsComeFromTheBuiltInConfiguration) {
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(director->getProjection(), kGxDirectorProjection3D);
    EXPECT_EQ(director->getWinSize().width, 480.0f);
    EXPECT_EQ(director->getWinSize().height, 320.0f);
    // The class type id is the hash of the name string given here.
    EXPECT_EQ(director->getClassTypeInfo(), getHashCodeByString("N2gx10GxDirectorE"));
}

TEST_F(HeadlessDirectorTest, WindowSizeInPixelsFollowsTheContentScale) {
    // At a content scale of 2 the 480 by 320 window is 960 by 640 pixels.
    director->setContentScaleFactor(2.0f);
    EXPECT_EQ(director->getWinSizeInPixels().width, 960.0f);
    EXPECT_EQ(director->getWinSizeInPixels().height, 640.0f);
}

TEST_F(HeadlessDirectorTest, StatisticsCountFramesAndResetTheDrawCounter) {
    auto* scene = new RecordingScene("scene");
    director->runWithScene(scene);
    director->setDisplayStats(true);
    // With statistics shown, a frame resets the draw counter to zero whatever it held before.
    gxDrawCount = 7;
    tick();
    EXPECT_EQ(gxDrawCount, 0u);
    scene->release();
}

}  // namespace
}  // namespace gx::test
