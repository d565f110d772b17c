#pragma once

#include "engine/scene/GxApplication.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxDirectorCaller.h"
#include "engine/scene/GxScene.h"
#include "engine/scene/GxTime.h"
#include "platform/ios/GxEGLView.h"
#include "platform/linux/HeadlessSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gx::test {

// What the recording nodes of one test saw, in order.
inline std::vector<std::string>& callLog() {
    static std::vector<std::string> log;
    return log;
}

// A scene that writes every lifecycle call and every visit into the call log.
class RecordingScene : public GxScene {
public:
    explicit RecordingScene(std::string name) : name_(std::move(name)) { init(); }

    void onEnter() override {
        record("onEnter");
        GxScene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        record("onEnterTransitionDidFinish");
        GxScene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        record("onExitTransitionDidStart");
        GxScene::onExitTransitionDidStart();
    }
    void onExit() override {
        record("onExit");
        GxScene::onExit();
    }
    void cleanup() override {
        record("cleanup");
        GxScene::cleanup();
    }
    void visit() override {
        record("visit");
        GxScene::visit();
    }

private:
    void record(const char* call) { callLog().push_back(name_ + "." + call); }

    std::string name_;
};

// Scheduled for per-frame updates: writes "tick" and runs an optional action inside the tick.
class TickProbe : public GxObject {
public:
    void update(float delta) override {
        callLog().push_back("tick");
        lastDelta = delta;
        if (onTick) {
            onTick();
        }
    }

    std::function<void()> onTick;
    float lastDelta = -1.0f;
};

// The game's side of the application object, reduced to what the frame driver needs.
class TestApplication : public GxApplication {
public:
    bool applicationDidFinishLaunching() override { return launchSucceeds; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    bool launchSucceeds = true;
};

// A director drawing into a headless 480 × 320 surface on the manual clock. Every test ends with
// the director's full teardown, so the next one starts from a fresh director.
class HeadlessDirectorFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;

    void SetUp() override {
        callLog().clear();
        ASSERT_TRUE(surface.create(kWidth, kHeight));
        GxTime::useManualClock(gxTimeRecord{1000, 0});
        director = GxDirector::sharedDirector();
        view = GxEGLView::sharedOpenGLView();
        // The view lives for the process: give it this test's frame and an unscaled design area.
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, kResolutionExactFit);
        director->setOpenGLView(view);
    }

    void TearDown() override {
        director->purgeDirector();
        GxTime::useWallClock();
    }

    // One display-link tick with the clock moved forward by one frame period.
    void tick() {
        GxTime::advanceManualClock(GxDirectorCaller::sharedDirectorCaller()->framePeriodMicroseconds());
        director->mainLoop();
    }

    platform::HeadlessSurface surface;
    TestApplication application;
    GxDirector* director = nullptr;
    GxEGLView* view = nullptr;
};

// The headless director running one plain scene, already ticked once.
class RunningSceneFixture : public HeadlessDirectorFixture {
protected:
    void SetUp() override {
        HeadlessDirectorFixture::SetUp();
        scene = new GxScene();
        scene->init();
        director->runWithScene(scene);
        tick();
    }

    void TearDown() override {
        scene->release();
        HeadlessDirectorFixture::TearDown();
    }

    GxScene* scene = nullptr;
};

}  // namespace gx::test
