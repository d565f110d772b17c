#include "screens/NXLoadingLayer.h"

#include "engine/ui/GxControlButton.h"
#include "game/ProgressStore.h"
#include "screens/NXActions.h"
#include "screens/NXDesktopHelpNode.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXMobileHelpNode.h"
#include "screens/NXStagesLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/screens/LevelScreenFixture.h"

#include <gtest/gtest.h>

namespace screens_test {
namespace {

namespace pad = oruk::commons::notification::pad;
using noxvale::NXLoadingLayer;

// The bundle's loading screen, reached as a scene change reaches it, leading to the welcome screen
// (or to what a test's builder gives).
class NXLoadingLayerTest : public FrontScreenFixture {
protected:
    void SetUp() override {
        FrontScreenFixture::SetUp();
        launch();
        ASSERT_NE(show<noxvale::NXWelcomeLayer>(), nullptr);
    }

    // Changes to the loading screen and stops as soon as it is on stage, before its build.
    NXLoadingLayer* showLoading(bool help, const noxvale::NXSceneBuilder& builder) {
        runningScene()->runAction(noxvale::NXActions::createShowLoadingSceneAction(help, builder));
        for (int frame = 0; frame < 30 && running<NXLoadingLayer>() == nullptr; ++frame) {
            runFrames(1);
        }
        return running<NXLoadingLayer>();
    }

    noxvale::NXSceneBuilder countingBuilder() {
        return [this] {
            ++builds;
            return noxvale::NXSceneManager<noxvale::NXWelcomeLayer>::buildScene();
        };
    }

    static bool shown(gx::GxNode* node) { return node != nullptr && node->isVisible(); }

    int builds = 0;
};

// With the help, the screen builds the scene, shows it is ready and waits for validate, which a
// press before the build ignores.
TEST_F(NXLoadingLayerTest, WithTheHelpItWaitsForValidate) {
    NXLoadingLayer* loading = showLoading(true, countingBuilder());
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(shown(loading->getLabelWait()));
    EXPECT_FALSE(shown(loading->getLabelReady()));
    EXPECT_FALSE(loading->getButton()->isEnabled());
    EXPECT_TRUE(shown(loading->getNodeBackground()));
    // A desktop is no device: the keyboard's help.
    EXPECT_TRUE(shown(loading->getNodeHelpDesktop()));
    EXPECT_FALSE(shown(loading->getNodeHelpMobile()));
    press(pad::validate);
    EXPECT_EQ(builds, 0);

    runSeconds(0.2f);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(shown(loading->getLabelReady()));
    EXPECT_FALSE(shown(loading->getLabelWait()));
    EXPECT_TRUE(loading->getButton()->isEnabled());
    EXPECT_TRUE(loading->isClickSoundEnabled());
    runSeconds(2.0f);
    EXPECT_EQ(running<NXLoadingLayer>(), loading) << "it waits";

    press(pad::validate);
    runSeconds(0.3f);
    EXPECT_NE(running<noxvale::NXWelcomeLayer>(), nullptr);
    EXPECT_EQ(builds, 1);
}

// Without the help, no help shows and the screen goes on at once, without a click.
TEST_F(NXLoadingLayerTest, WithoutTheHelpItGoesStraightOnSilently) {
    NXLoadingLayer* loading = showLoading(false, countingBuilder());
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(shown(loading->getNodeBackground()));
    EXPECT_FALSE(shown(loading->getNodeHelpDesktop()));
    EXPECT_FALSE(shown(loading->getNodeHelpMobile()));
    for (int frame = 0; frame < 30 && builds == 0; ++frame) {
        runFrames(1);
    }
    ASSERT_EQ(builds, 1);
    EXPECT_FALSE(shown(loading->getLabelReady()));
    EXPECT_FALSE(loading->isClickSoundEnabled());
    EXPECT_EQ(loading->getButton()->getUserData(), nullptr) << "no click is waiting to be played";
    runSeconds(0.2f);
    EXPECT_NE(running<noxvale::NXWelcomeLayer>(), nullptr);
}

// A builder that gives no scene leaves the player on the stages screen of the stored world, not on a
// loading screen waiting for ever.
TEST_F(NXLoadingLayerTest, ABuilderWithoutASceneLeadsBackToTheStages) {
    oruk::user::sharedUser().setWorld(1);
    ASSERT_NE(showLoading(false, [] { return nullptr; }), nullptr);
    runSeconds(1.0f);
    EXPECT_NE(running<noxvale::NXStagesLayer>(), nullptr);
}

TEST_F(NXLoadingLayerTest, TheLoadedSceneIsTakenOnceAndNullWaitsAgain) {
    NXLoadingLayer* loading = showLoading(true, countingBuilder());
    ASSERT_NE(loading, nullptr);
    runSeconds(0.2f);
    gx::GxScene* built = loading->getLoadedScene();
    ASSERT_NE(built, nullptr);
    loading->getLabelReady()->setVisible(false);
    loading->setLoadedScene(built);
    EXPECT_FALSE(shown(loading->getLabelReady())) << "the same scene changes nothing";
    loading->setLoadedScene(nullptr);
    EXPECT_EQ(loading->getLoadedScene(), nullptr);
    EXPECT_TRUE(shown(loading->getLabelWait()));
    EXPECT_FALSE(loading->getButton()->isEnabled());
}

}  // namespace
}  // namespace screens_test
