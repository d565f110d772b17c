/*
 * Tests scenes built from named scene documents. The checks cover the design resolution each frame
 * shape gets, the audio node handed to sprites, the document's members and the scene's texts, the
 * bundled font, and refusal of scenes that cannot be built. They also cover pausing and resuming
 * with the user's sound switches, the application pausing its running screen, and the first
 * scene's choice by device. Each suite builds on ScreenTest, whose launch and frame-running
 * helpers drive the director.
 */
#include "screens/NXScene.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDirector.h"
#include "game/Application.h"
#include "game/GameSpriteBase.h"
#include "game/NXAudioNode.h"
#include "game/ProgressStore.h"
#include "platform/ios/GxEGLView.h"
#include "screens/NXSceneChange.h"
#include "tests/screens/ScreenTestSupport.h"

#include "platform/linux/HostDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace screens_test {
namespace {

// A frame size in pixels, the resolution policy it must get and the viewport it must show.
struct ResolutionCase {
    int width;
    int height;
    gx::ResolutionPolicy policy;
    // Where the 480 x 320 design shows in the frame, in pixels from the bottom left.
    gx::GxRect viewport;
};

class DesignResolutionTest : public ScreenTest, public ::testing::WithParamInterface<ResolutionCase> {};

// The whole 480 x 320 design shows in every frame: a 3:2 frame scales it to fill, a frame of another
// shape keeps its proportions and centres it with equal bands on both sides.
TEST_P(DesignResolutionTest, EveryBuildSetsThePolicyOfTheFrame) {
    // The policy function is checked directly first, then again through a real scene build.
    const ResolutionCase& example = GetParam();
    EXPECT_EQ(noxvale::designResolutionPolicy(static_cast<float>(example.width), static_cast<float>(example.height)),
              example.policy);
    launch(example.width, example.height);
    gx::GxEGLView* view = gx::GxEGLView::sharedOpenGLView();
    // A wrong design size and policy are set first, so the expected values can come only from the
    // scene's build.
    view->setDesignResolutionSize(100.0f, 100.0f, gx::kResolutionExactFit);
    ASSERT_NE(showScene("story"), nullptr);
    EXPECT_EQ(view->getResolutionPolicy(), example.policy);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 480.0f);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 320.0f);
    const gx::GxRect& viewport = view->getViewPortRect();
    EXPECT_NEAR(viewport.origin.x, example.viewport.origin.x, 0.01f);
    EXPECT_NEAR(viewport.origin.y, example.viewport.origin.y, 0.01f);
    EXPECT_NEAR(viewport.size.width, example.viewport.size.width, 0.01f);
    EXPECT_NEAR(viewport.size.height, example.viewport.size.height, 0.01f);
    // Every build also sets a frame interval of 1/60 s.
    EXPECT_DOUBLE_EQ(gx::GxDirector::sharedDirector()->getAnimationInterval(), 1.0 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DesignResolutionTest,
    ::testing::Values(ResolutionCase{1024, 768, gx::kResolutionShowAll, gx::GxRect(0.0f, 128.0f / 3, 1024.0f, 2048.0f / 3)},
                      ResolutionCase{1136, 640, gx::kResolutionShowAll, gx::GxRect(88.0f, 0.0f, 960.0f, 640.0f)},
                      ResolutionCase{480, 600, gx::kResolutionShowAll, gx::GxRect(0.0f, 140.0f, 480.0f, 320.0f)},
                      ResolutionCase{960, 640, gx::kResolutionExactFit, gx::GxRect(0.0f, 0.0f, 960.0f, 640.0f)}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) {
        // Names each case by its frame, such as 1024x768.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

class NXSceneTest : public ScreenTest {};

// A sprite two levels under the document's layer gets the scene's audio node only once the scene
// runs.
TEST_F(NXSceneTest, AGameSpriteUnderTheDocumentTakesTheScenesAudioNodeOnEnter) {
    launch();
    noxvale::NXScene* scene = noxvale::NXScene::create("story");
    ASSERT_NE(scene, nullptr);
    // Index 1 is the document's layer; before the scene runs, index 0 is the audio node, as the
    // next test checks.
    auto* layer = dynamic_cast<TestLayer*>(scene->getChildren()->objectAtIndex(1));
    ASSERT_NE(layer, nullptr);
    // Made with new and at once autoreleased, so the pool holds its first reference.
    auto* sprite = new GameSpriteBase();
    sprite->autorelease();
    gx::GxNode* holder = gx::GxNode::create();
    holder->addChild(sprite);
    layer->addChild(holder);
    EXPECT_EQ(sprite->getAudioNode(), nullptr) << "not on stage yet";

    gx::GxDirector::sharedDirector()->replaceScene(scene);
    // One frame performs the replace, and the scene's entering reaches the nested sprite.
    runFrames(1);
    EXPECT_EQ(sprite->getAudioNode(), scene->getAudioNode());
}

// Before running, the audio node sits first and the layer second. Once on stage, the layer comes
// first because the children are sorted by z order for drawing.
TEST_F(NXSceneTest, AStoryIsItsDocumentsLayerWithMembersBoundAndTheScenesTexts) {
    launch();
    noxvale::NXScene* scene = noxvale::NXScene::create("story");
    ASSERT_NE(scene, nullptr);
    gx::GxArray* children = scene->getChildren();
    ASSERT_EQ(children->count(), 2u);
    EXPECT_EQ(children->objectAtIndex(0), scene->getAudioNode());
    EXPECT_EQ(scene->getAudioNode()->getZOrder(), noxvale::NXScene::kAudioNodeZOrder);
    TestLayer* layer = dynamic_cast<TestLayer*>(children->objectAtIndex(1));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getScene(), scene);
    EXPECT_TRUE(layer->isTouchEnabled()) << "from the document's custom property";
    EXPECT_NE(layer->buttonFirst, nullptr);
    EXPECT_NE(layer->buttonSecond, nullptr);
    EXPECT_NE(layer->buttonThird, nullptr);
    ASSERT_NE(layer->nodePanel, nullptr);
    EXPECT_EQ(layer->nodePanel->getTag(), 2);
    ASSERT_NE(layer->labelTitle, nullptr);
    ASSERT_NE(layer->labelScore, nullptr);
    EXPECT_STREQ(layer->labelTitle->getString(), "Story title") << "the scene's text, not the document's";
    EXPECT_STREQ(layer->labelTitle->getFontName(), "Orbitron") << "whatever font the document names";
    // The format comes from the scene's texts: the story gives "3/12", while the other scene gives
    // "3 of 12" below.
    layer->labelScore->setStringWithFormat(3, 12);
    EXPECT_STREQ(layer->labelScore->getString(), "3/12");
    // Tags met by the progress walk while the scene was built, kept by the fixture.
    EXPECT_EQ(visitedTags, (std::vector<int>{1, 2, 3, 4})) << "the progress walk goes root first, depth first";
    EXPECT_EQ(layer->entries, 0) << "nothing is on stage before the director runs it";
    // Dispatchers report 0 before the scene is on stage and 1 once it is.
    EXPECT_EQ(layer->getKeyboardDispatcher()->isEnabled(), 0);

    gx::GxDirector::sharedDirector()->replaceScene(scene);
    runFrames(1);
    EXPECT_EQ(layer->entries, 1);
    EXPECT_EQ(layer->getFocusButton(), layer->buttonSecond);
    EXPECT_TRUE(layer->buttonSecond->isHighlighted()) << "the default focus shows once on stage";
    EXPECT_EQ(scene->getChildren()->objectAtIndex(0), layer) << "drawn sorted: the layer is below the audio node";
    EXPECT_EQ(layer->getKeyboardDispatcher()->isEnabled(), 1);
    EXPECT_EQ(layer->getCheckpointEventDispatcher()->isEnabled(), 1);
    EXPECT_EQ(layer->getItemEventDispatcher()->isEnabled(), 1);
    EXPECT_TRUE(layer->isKeypadEnabled());

    // The extra reference keeps the layer alive past the change to the next scene, so its
    // dispatchers and keypad can still be checked; it is dropped at the end.
    layer->retain();
    ASSERT_NE(showScene("next"), nullptr);
    EXPECT_EQ(layer->getKeyboardDispatcher()->isEnabled(), 0) << "off from the start of the exit";
    EXPECT_EQ(layer->getItemEventDispatcher()->isEnabled(), 0);
    EXPECT_FALSE(layer->isKeypadEnabled());
    layer->release();
}

// The labels are drawn in the bundled Orbitron: as wide as Orbitron draws the text, not as the
// machine's fallback does.
TEST_F(NXSceneTest, LabelsAreDrawnInTheBundledOrbitron) {
    launch();
    noxvale::NXScene* scene = showScene("story");
    ASSERT_NE(scene, nullptr);
    noxvale::NXLabelTTF* title = layerOf(scene)->labelTitle;
    // Reference labels with the same text and size: the title's width must equal the Orbitron one
    // and differ from the fallback's.
    gx::GxLabelTTF* orbitron = gx::GxLabelTTF::create("Story title", "Orbitron", title->getFontSize());
    gx::GxLabelTTF* fallback = gx::GxLabelTTF::create("Story title", "DejaVu Sans", title->getFontSize());
    EXPECT_GT(title->getContentSize().width, 0.0f);
    EXPECT_EQ(title->getContentSize().width, orbitron->getContentSize().width);
    EXPECT_NE(title->getContentSize().width, fallback->getContentSize().width);
}

TEST_F(NXSceneTest, OneDocumentReadUnderTwoScenesShowsEachScenesTexts) {
    launch();
    noxvale::NXScene* story = noxvale::NXScene::create("story");
    noxvale::NXScene* other = noxvale::NXScene::create("other");
    ASSERT_NE(story, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(layerOf(story)->labelTitle->getString(), "Story title");
    EXPECT_STREQ(layerOf(other)->labelTitle->getString(), "Other title");
    layerOf(other)->labelScore->setStringWithFormat(3, 12);
    EXPECT_STREQ(layerOf(other)->labelScore->getString(), "3 of 12");
}

// Scenes that cannot be built are refused, logged, and a change to one leaves the screen as it is.
TEST_F(NXSceneTest, AMissingOrBrokenSceneIsRefusedAndTheScreenStays) {
    launch();
    noxvale::NXScene* current = showScene("next");
    ASSERT_NE(current, nullptr);
    gx::GxPoolManager* pools = gx::GxPoolManager::sharedPoolManager();
    // Each name must be refused with null and no exception, leave the autorelease pool stack as it
    // was, and leave the current scene running when a change to it is asked for.
    const char* const broken[] = {"unknown", "nomessages", "nodocument", "panelroot", "badselector"};
    for (const char* name : broken) {
        // Taken afresh for each name, so a pool left pushed by any one build is caught.
        gx::GxAutoreleasePool* poolBefore = pools->getCurrentPool();
        noxvale::NXScene* scene = nullptr;
        EXPECT_NO_THROW(scene = noxvale::NXScene::create(name)) << name;
        EXPECT_EQ(scene, nullptr) << name;
        EXPECT_EQ(pools->getCurrentPool(), poolBefore) << name << ": the reader's pool is popped";
        // The change is given a factory; when the factory returns null, the running scene stays
        // after two frames.
        noxvale::replaceRunningScene([name] { return noxvale::NXScene::create(name); });
        runFrames(2);
        EXPECT_EQ(runningScene(), current) << name;
    }
}

class NXSceneWithoutScenesTest : public ScreenTest {
protected:
    // After the base setup, writes oruk.plist with only a "worlds" string at its root and no
    // scenes.
    void SetUp() override {
        ScreenTest::SetUp();
        gx::GxDictionary* root = gx::GxDictionary::create();
        root->setObject(gx::GxString::create("no scenes"), "worlds");
        writeScenes("oruk.plist", root);
    }
};

TEST_F(NXSceneWithoutScenesTest, AScenesFileWithoutScenesBuildsNoScene) {
    launch();
    EXPECT_EQ(noxvale::NXScene::create("story"), nullptr);
}

struct SwitchCase {
    bool music;
    bool effects;
};

class NXScenePauseTest : public ScreenTest, public ::testing::WithParamInterface<SwitchCase> {};

// A pause mutes everything and stops the level, then the director; a resume gives back the
// user's switches as they were at the pause.
TEST_P(NXScenePauseTest, PauseMutesAndResumeRestoresTheSwitches) {
    const SwitchCase& example = GetParam();
    launch();
    oruk::user::sharedUser().setSetting("music", example.music);
    oruk::user::sharedUser().setSetting("effects", example.effects);
    noxvale::NXScene* scene = showScene("story");
    ASSERT_NE(scene, nullptr);
    noxvale::NXAudioNode* audio = scene->getAudioNode();
    oruk::context& context = application->getContext();
    // Set to true first so the pause's clearing of it shows.
    context.levelRunning = true;
    gx::GxDirector* director = gx::GxDirector::sharedDirector();

    scene->setPaused(true);
    EXPECT_TRUE(scene->isPaused());
    EXPECT_TRUE(audio->isMusicMuted());
    EXPECT_TRUE(audio->isEffectsMuted());
    EXPECT_TRUE(audio->isPaused());
    EXPECT_FALSE(context.levelRunning);
    // Still running at 0.4 s; past the half second, at 0.6 s, the director is paused.
    runSeconds(0.4f);
    EXPECT_FALSE(director->isPaused()) << "the director stops half a second after the pause";
    runSeconds(0.2f);
    EXPECT_TRUE(director->isPaused());
    // The frame counter holds still while the director is paused.
    const unsigned frames = director->getTotalFrames();
    runFrames(3);
    EXPECT_EQ(director->getTotalFrames(), frames) << "no frames are drawn while paused";

    // Resume gives back the switches saved at the pause: each sound is muted exactly when its
    // setting was off.
    scene->setPaused(false);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_EQ(audio->isMusicMuted(), !example.music);
    EXPECT_EQ(audio->isEffectsMuted(), !example.effects);
    EXPECT_FALSE(audio->isPaused());
    EXPECT_TRUE(context.levelRunning);
    EXPECT_FALSE(director->isPaused());
    runFrames(3);
    EXPECT_EQ(director->getTotalFrames(), frames + 3);
}

// All four switch combinations, named such as MusicOffEffectsOn.
INSTANTIATE_TEST_SUITE_P(Switches, NXScenePauseTest,
                         ::testing::Values(SwitchCase{true, true}, SwitchCase{false, true}, SwitchCase{true, false},
                                           SwitchCase{false, false}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                             return std::string(info.param.music ? "MusicOn" : "MusicOff") +
                                    (info.param.effects ? "EffectsOn" : "EffectsOff");
                         });

class NXSceneResumeTest : public ScreenTest {};

// A resume right after a pause must not be followed by the pause's delayed director stop.
TEST_F(NXSceneResumeTest, AResumeWithinHalfASecondCancelsTheDelayedStop) {
    launch();
    noxvale::NXScene* scene = showScene("story");
    ASSERT_NE(scene, nullptr);
    scene->setPaused(true);
    runSeconds(0.2f);
    scene->setPaused(false);
    runSeconds(1.0f);
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    EXPECT_FALSE(director->isPaused());
    const unsigned frames = director->getTotalFrames();
    runFrames(2);
    EXPECT_EQ(director->getTotalFrames(), frames + 2) << "the game is not frozen";
}

// Music is on at the first pause and switched off before a second one. Since only the first pause
// saves the switches, resume unmutes music. A resume of a scene that is already running leaves the
// hand-set mute alone.
TEST_F(NXSceneResumeTest, RepeatedPausesKeepTheFirstSavedSwitches) {
    launch();
    noxvale::NXScene* scene = showScene("story");
    ASSERT_NE(scene, nullptr);
    oruk::user& user = oruk::user::sharedUser();
    user.setSetting("music", true);
    scene->setPaused(true);
    user.setSetting("music", false);
    scene->setPaused(true);
    scene->setPaused(false);
    EXPECT_FALSE(scene->getAudioNode()->isMusicMuted()) << "the second pause changed nothing";
    scene->getAudioNode()->setMusicMuted(true);
    scene->setPaused(false);
    EXPECT_TRUE(scene->getAudioNode()->isMusicMuted()) << "resuming a running scene does nothing";
}

// A level stopped behind its pause panel stays stopped when the game comes back.
TEST_F(NXSceneResumeTest, AStoppedLevelStaysStoppedAfterTheResume) {
    // The level is already stopped before the pause, so the resume must not start it.
    launch();
    noxvale::NXScene* scene = showScene("story");
    ASSERT_NE(scene, nullptr);
    oruk::context& context = application->getContext();
    context.levelRunning = false;
    scene->setPaused(true);
    scene->setPaused(false);
    EXPECT_FALSE(context.levelRunning);
}

// Going to the background pauses the running screen's scene, through its document node.
TEST_F(NXSceneResumeTest, TheApplicationPausesTheRunningScreen) {
    launch();
    // Called while the plain first scene runs, before any document scene is shown; it changes
    // nothing.
    oruk::application::setPausedOfRunningScene(true);  // the plain first scene: nothing happens
    noxvale::NXScene* scene = showScene("story");
    ASSERT_NE(scene, nullptr);
    oruk::application::setPausedOfRunningScene(true);
    EXPECT_TRUE(scene->isPaused());
    oruk::application::setPausedOfRunningScene(false);
    EXPECT_FALSE(scene->isPaused());
}

struct FirstScreenCase {
    const char* model;
    bool story;
};

class FirstSceneTest : public ScreenTest, public ::testing::WithParamInterface<FirstScreenCase> {};

// The game's first scene goes to the story on a known device, else to the display-quality choice.
TEST_P(FirstSceneTest, TheFirstSceneChoosesTheFirstScreenByTheDevice) {
    // The device's model name is set before the application launches: a listed model leads to the
    // story, an empty one to the display choice.
    gx::platform::currentDevice().modelName = GetParam().model;
    // This test launches the application itself, so it makes the 480 x 320 surface and frame
    // first.
    ASSERT_TRUE(surface.create(480, 320));
    gx::GxEGLView::sharedOpenGLView()->setFrameSize(480, 320);
    auto game = std::make_unique<GameApplication>();
    ASSERT_TRUE(game->applicationDidFinishLaunching());
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    director->startAnimation();
    // Ten frames let the first scene hand over to the first screen.
    runFrames(10);
    gx::GxScene* first = director->getRunningScene();
    ASSERT_NE(first, nullptr);
    gx::GxArray* children = first->getChildren();
    ASSERT_NE(children, nullptr);
    // Two children; after running, index 0 holds the screen's layer.
    ASSERT_EQ(children->count(), 2u);
    if (GetParam().story) {
        EXPECT_NE(dynamic_cast<TestLayer*>(children->objectAtIndex(0)), nullptr) << "the story";
    } else {
        EXPECT_NE(dynamic_cast<NextLayer*>(children->objectAtIndex(0)), nullptr) << "the display choice";
    }
    // Started without the fixture's launch, so the test purges the director and pops one
    // autorelease pool before it ends.
    director->purgeDirector();
    gx::GxPoolManager::sharedPoolManager()->pop();
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstSceneTest,
                         ::testing::Values(FirstScreenCase{"iPhone7,2", true}, FirstScreenCase{"", false}),
                         [](const ::testing::TestParamInfo<FirstScreenCase>& info) {
                             return std::string(info.param.story ? "KnownModel" : "NoModel");
                         });

}  // namespace
}  // namespace screens_test
