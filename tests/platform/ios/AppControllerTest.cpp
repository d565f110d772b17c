/*
 * Tests how AppController turns the host's application notifications into calls on the game, which
 * CountingApplication counts, and how it builds its window. Each test gets a fresh controller over
 * fresh counts, and notifications are posted through the default host notification center that the
 * controller observes while managed.
 */
#include "engine/core/GxArray.h"
#include "platform/ios/AppController.h"
#include "platform/ios/EAGLView.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"
#include "tests/platform/ios/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace shell::test {
namespace {

using namespace gx::platform;

class AppControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the controller exists, so the GL view it creates uses offscreen layers.
        EAGLView::setUseOffscreenLayers(true);
        controller = std::make_unique<AppController>(std::make_unique<CountingApplication>(counts));
    }

    void post(const char* name) { HostNotificationCenter::defaultCenter().post(name); }

    CountingApplication::Counts counts;
    std::unique_ptr<AppController> controller;
};

TEST_F(AppControllerTest, LaunchStartsOnceAndBringsTheGameToTheForegroundOnce) {
    post(kApplicationDidFinishLaunchingNotification);
    post(kApplicationDidBecomeActiveNotification);
    // A second launch notification starts nothing again.
    post(kApplicationDidFinishLaunchingNotification);
    EXPECT_EQ(counts.launches, 1);
    EXPECT_EQ(counts.foregrounds, 1);
    EXPECT_EQ(counts.backgrounds, 0);
    EXPECT_TRUE(controller->isStarted());
    EXPECT_FALSE(controller->isPaused());
}

TEST_F(AppControllerTest, TransitionsReachTheGameOnceEach) {
    post(kApplicationDidFinishLaunchingNotification);
    post(kApplicationDidBecomeActiveNotification);

    // An interruption that does not leave the foreground.
    post(kApplicationWillResignActiveNotification);
    post(kApplicationDidBecomeActiveNotification);
    // Resigning active gave one background call, and becoming active gave one foreground call.
    EXPECT_EQ(counts.backgrounds, 1);
    EXPECT_EQ(counts.foregrounds, 2);

    // Leaving and coming back: two notifications each way, one call each way.
    post(kApplicationWillResignActiveNotification);
    post(kApplicationDidEnterBackgroundNotification);
    // Resigning and entering the background together give one background call; terminate, arriving
    // while already in the background, adds none.
    post(kApplicationWillTerminateNotification);
    post(kApplicationWillEnterForegroundNotification);
    post(kApplicationDidBecomeActiveNotification);
    EXPECT_EQ(counts.backgrounds, 2);
    EXPECT_EQ(counts.foregrounds, 3);
    EXPECT_EQ(counts.launches, 1);
}

TEST_F(AppControllerTest, APauseBeforeTheLaunchNotificationStartsTheEngineFirst) {
    post(kApplicationWillResignActiveNotification);
    // The resign notification starts the engine itself, so launches is 1 before any launch
    // notification arrives, and the later launch notification is then ignored.
    EXPECT_EQ(counts.launches, 1);
    EXPECT_EQ(counts.backgrounds, 0) << "the game counts as paused until it was told to resume";
    post(kApplicationDidFinishLaunchingNotification);
    EXPECT_EQ(counts.launches, 1);
}

TEST_F(AppControllerTest, UnmanagedControllersHearNothingUntilManagedAgain) {
    const char* const names[] = {kApplicationDidFinishLaunchingNotification, kApplicationWillResignActiveNotification,
                                 kApplicationDidEnterBackgroundNotification, kApplicationWillTerminateNotification,
                                 kApplicationWillEnterForegroundNotification, kApplicationDidBecomeActiveNotification,
                                 kApplicationDidReceiveMemoryWarningNotification};
    // Unmanaged, the controller observes none of the seven names; managed again, it has exactly
    // one observer per name, so the launch notification reaches the game.
    controller->setManaged(false);
    EXPECT_FALSE(controller->managed());
    for (const char* name : names) {
        EXPECT_EQ(HostNotificationCenter::defaultCenter().observerCount(name), 0u) << name;
    }
    post(kApplicationDidFinishLaunchingNotification);
    EXPECT_EQ(counts.launches, 0);

    controller->setManaged(true);
    for (const char* name : names) {
        EXPECT_EQ(HostNotificationCenter::defaultCenter().observerCount(name), 1u) << name;
    }
    post(kApplicationDidFinishLaunchingNotification);
    EXPECT_EQ(counts.launches, 1);
}

TEST_F(AppControllerTest, TheWindowIsMadeOnceWithTheGLView) {
    AppWindow* window = controller->window();
    // The window is built once and the same pointer is returned on every call.
    EXPECT_EQ(controller->window(), window);
    EXPECT_TRUE(window->isKeyWindow());
    EAGLView* view = window->rootViewController()->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->pixelFormat(), kEAGLColorFormatRGBA8);
    EXPECT_EQ(view->depthFormat(), kDepthFormat16);
    EXPECT_FALSE(view->multiSampling());
    EXPECT_EQ(window->rootViewController()->supportedInterfaceOrientations(), 24u);
}

TEST(GameCenterScores, TheScoreListIsEmpty) {
    // The caller owns the returned array and releases it.
    gx::GxArray* scores = noxvale::getGameCenterScores();
    EXPECT_EQ(scores->count(), 0u);
    scores->release();
}

}  // namespace
}  // namespace shell::test
