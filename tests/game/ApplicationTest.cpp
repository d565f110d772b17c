/*
 * Tests the game's application object through the start and end helpers of the game test support.
 * Construction must register it as the shared engine application, audio system and context holder
 * and load the sound banks. Launching on a headless 480 × 320 surface must take up the shared
 * director, GL view and file utilities and run a first scene, while launching without a
 * first-scene factory must fail. Background music must be retained once and released when
 * replaced. The tests that launch purge the director themselves after ending the application.
 */
#include "game/Application.h"

#include "engine/core/GxFileUtils.h"
#include "engine/scene/GxDirector.h"
#include "game/NXAudioEventInstance.h"
#include "platform/ios/GxEGLView.h"
#include "platform/linux/HeadlessSurface.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ApplicationTest : public game_test::GameApplicationTest {};

// The application is the shared engine application and audio system; it makes the two contexts.
TEST_F(ApplicationTest, ConstructionSharesTheApplicationItsAudioAndItsContexts) {
    oruk::application& game = startApplication();
    EXPECT_EQ(oruk::application::sharedApplication(), &game);
    EXPECT_EQ(gx::GxApplication::sharedApplication(), &game);
    EXPECT_EQ(noxvale::NXAudioSystem::sharedAudioSystem(), &game);
    EXPECT_EQ(noxvale::NXApplicationContext::sharedContext(), &game.getApplicationContext());
    // The play context is the first of its own checkpoint observers.
    EXPECT_EQ(game.getContext().checkpointObservers.front(), &game.getContext());
    EXPECT_FALSE(game.getContext().levelRunning);
    EXPECT_NE(game.eventDescription("/General/click"), nullptr) << "the banks are loaded";
    EXPECT_EQ(game.getBackgroundMusic(), nullptr);
    EXPECT_EQ(game.getDirector(), nullptr) << "set at launch";
    endApplication();
    // Ending the application clears every shared pointer, so the next test starts with none set.
    EXPECT_EQ(oruk::application::sharedApplication(), nullptr);
    EXPECT_EQ(noxvale::NXAudioSystem::sharedAudioSystem(), nullptr);
    EXPECT_EQ(noxvale::NXApplicationContext::sharedContext(), nullptr);
}

TEST_F(ApplicationTest, LaunchTakesTheEngineAndRunsTheFirstScene) {
    gx::platform::HeadlessSurface surface;
    ASSERT_TRUE(surface.create(480, 320));
    oruk::application& game = startApplication();
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    EXPECT_EQ(game.getDirector(), director);
    EXPECT_EQ(game.getOpenGLView(), gx::GxEGLView::sharedOpenGLView());
    EXPECT_EQ(game.getFileUtils(), gx::GxFileUtils::sharedFileUtils());
    director->mainLoop();
    EXPECT_NE(director->getRunningScene(), nullptr);
    endApplication();
    // The shared director is still used after endApplication, so it is purged here, after the
    // application has ended.
    director->purgeDirector();
}

TEST_F(ApplicationTest, LaunchWithoutAFirstSceneFails) {
    gx::platform::HeadlessSurface surface;
    ASSERT_TRUE(surface.create(480, 320));
    oruk::application& game = startApplication();
    // With no factory, launch has no first scene to run, so applicationDidFinishLaunching returns
    // false.
    game.setFirstSceneFactory(nullptr);
    EXPECT_FALSE(game.applicationDidFinishLaunching());
    endApplication();
    gx::GxDirector::sharedDirector()->purgeDirector();
}

TEST_F(ApplicationTest, BackgroundMusicIsHeldUntilReplaced) {
    oruk::application& game = startApplication();
    noxvale::NXAudioEventInstance* story = game.createEventInstance("/Music/Background_story", true, true);
    ASSERT_NE(story, nullptr);
    game.setBackgroundMusic(story);
    // held is the count after one setBackgroundMusic call; setting the same music again must leave
    // it unchanged.
    const auto held = story->retainCount();
    game.setBackgroundMusic(story);
    EXPECT_EQ(story->retainCount(), held) << "the same music is neither retained nor released again";
    EXPECT_EQ(game.getBackgroundMusic(), story);
    // The extra retain keeps story alive through setBackgroundMusic(nullptr), so its count can
    // still be read and must be back to held. The release that follows balances it.
    story->retain();
    game.setBackgroundMusic(nullptr);
    EXPECT_EQ(story->retainCount(), held) << "released";
    story->release();
    EXPECT_EQ(game.getBackgroundMusic(), nullptr);
}

}  // namespace
