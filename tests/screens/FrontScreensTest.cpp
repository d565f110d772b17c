/*
 * Checks each front screen on its own through the fixture's show and running helpers. It covers
 * the members and texts each screen binds, the music each screen plays, what choosing a quality
 * does to the resolution, the content scale and the search paths, the empty score label, that the
 * quit panel fully hides the Play button, and that a disabled Back button ignores both keys. The
 * touch helper sends a press event straight to a button. It therefore skips the focus and input
 * handling that the fixture's press goes through.
 */
#include "engine/core/GxFileUtils.h"
#include "engine/ui/GxControlButton.h"
#include "game/Application.h"
#include "game/NXApplicationContext.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXCreditsLayer.h"
#include "screens/NXDisplayLayer.h"
#include "screens/NXFinalLayer.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXStoryLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "game/NXAudioEventDescription.h"
#include "soundkit/EventDescription.h"
#include "tests/screens/FrontScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace screens_test {
namespace {

namespace pad = oruk::commons::notification::pad;
using gx::extension::GxControlButton;
using noxvale::NXCreditsLayer;
using noxvale::NXDisplayLayer;
using noxvale::NXFinalLayer;
using noxvale::NXLabelTTF;
using noxvale::NXStoryLayer;
using noxvale::NXWelcomeLayer;

// Time for a press's click, the wait and the next scene's entry.
constexpr float kSceneChangeSeconds = 0.5f;

class FrontScreensTest : public FrontScreenFixture {
protected:
    // Goes straight to the button's press event, so the recorded focus does not move; the quality
    // test relies on this.
    static void touch(GxControlButton* button) {
        button->sendActionsForControlEvents(noxvale::NXNodeBase::kPressControlEvent);
    }

    // The count starts at -1 and stays there unless the handle's call writes it, so a failed query
    // cannot pass a check for 1.
    int instanceCount(const std::string& path) {
        int count = -1;
        application->eventDescription(path)->getHandle()->getInstanceCount(&count);
        return count;
    }
};

// Every member of every front screen's document is bound, each label to its scene's text.
TEST_F(FrontScreensTest, EveryDocumentMemberIsBoundAndEveryLabelHasItsText) {
    launch();
    // True only for a non-null label with a non-empty string; the null check comes first so the
    // string is never read through null.
    auto labelled = [](NXLabelTTF* label) { return label != nullptr && label->getString()[0] != '\0'; };

    // Each show replaces the running screen, so the screens are checked one after another in a
    // single launch.
    NXDisplayLayer* display = show<NXDisplayLayer>();
    ASSERT_NE(display, nullptr);
    EXPECT_NE(display->getButtonLQ(), nullptr);
    EXPECT_NE(display->getButtonMQ(), nullptr);
    EXPECT_NE(display->getButtonHQ(), nullptr);
    for (NXLabelTTF* label : {display->getLabelDisplayTitle(), display->getLabelLQ(), display->getLabelMQ(),
                              display->getLabelHQ()}) {
        EXPECT_TRUE(labelled(label));
    }

    NXStoryLayer* story = show<NXStoryLayer>();
    ASSERT_NE(story, nullptr);
    EXPECT_NE(story->getButton(), nullptr);
    for (NXLabelTTF* label : {story->getLabel01(), story->getLabel03(), story->getLabel04(), story->getLabel05(),
                              story->getLabel06(), story->getLabel07(), story->getLabel08(), story->getLabel09(),
                              story->getLabel10()}) {
        EXPECT_TRUE(labelled(label));
    }

    NXWelcomeLayer* welcome = show<NXWelcomeLayer>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_NE(welcome->getButtonPlay(), nullptr);
    EXPECT_NE(welcome->getButtonAbout(), nullptr);
    EXPECT_NE(welcome->getButtonOptions(), nullptr);
    EXPECT_NE(welcome->getLabelGameCenter(), nullptr);
    EXPECT_TRUE(labelled(welcome->getLabelPlay()));
    // The quit question is a node inside the welcome screen, so its labels are checked here with
    // the welcome screen's texts.
    noxvale::NXConfirmNode* question = welcome->getNodeConfirm();
    ASSERT_NE(question, nullptr);
    for (NXLabelTTF* label : {question->getLabelConfirmTitle(), question->getLabelConfirmMessage(),
                              question->getLabelConfirmNo(), question->getLabelConfirmYes()}) {
        EXPECT_TRUE(labelled(label)) << "the question asks in the welcome screen's words";
    }

    NXCreditsLayer* credits = show<NXCreditsLayer>();
    ASSERT_NE(credits, nullptr);
    EXPECT_NE(credits->getButtonBack(), nullptr);
    EXPECT_TRUE(labelled(credits->getLabelCredits()));

    NXFinalLayer* final = show<NXFinalLayer>();
    ASSERT_NE(final, nullptr);
    EXPECT_NE(final->getButtonBack(), nullptr);
    EXPECT_TRUE(labelled(final->getLabelFinal()));
}

struct MusicCase {
    const char* name;
    // The music event that plays; empty for none.
    const char* music;
};

// Cases print as their names.
void PrintTo(const MusicCase& example, std::ostream* out) { *out << example.name; }

// Maps a case name to its screen; any name other than the first four shows the final screen.
class FrontScreensMusicTest : public FrontScreensTest, public ::testing::WithParamInterface<MusicCase> {
protected:
    void showNamed(const std::string& name) {
        if (name == "Display") {
            show<NXDisplayLayer>();
        } else if (name == "Story") {
            show<NXStoryLayer>();
        } else if (name == "Welcome") {
            show<NXWelcomeLayer>();
        } else if (name == "Credits") {
            show<NXCreditsLayer>();
        } else {
            show<NXFinalLayer>();
        }
    }
};

TEST_P(FrontScreensMusicTest, EachScreenPlaysItsMusic) {
    const MusicCase& example = GetParam();
    launch();
    // Another music first, so each case shows its own screen's choice.
    show<NXWelcomeLayer>();
    // The welcome case passes through the story first, so the music it starts from differs from
    // the welcome screen's own.
    if (example.name == std::string("Welcome")) {
        show<NXStoryLayer>();
    }
    showNamed(example.name);
    // One frame lets the music change take effect before it is checked.
    runFrames(1);
    // An empty music string means the screen must leave no background music playing.
    if (example.music[0] == '\0') {
        EXPECT_EQ(application->getBackgroundMusic(), nullptr);
    } else {
        ASSERT_NE(application->getBackgroundMusic(), nullptr);
        // Exactly one instance: the event was started once and not doubled.
        EXPECT_EQ(instanceCount(example.music), 1);
    }
}

// Test names are the case names, for example "Credits".
INSTANTIATE_TEST_SUITE_P(Screens, FrontScreensMusicTest,
                         ::testing::Values(MusicCase{"Display", ""}, MusicCase{"Story", "/Music/Background_story"},
                                           MusicCase{"Welcome", "/Music/Background_home"},
                                           MusicCase{"Credits", "/Music/Background_end"},
                                           MusicCase{"Final", "/Music/Background_final"}),
                         [](const ::testing::TestParamInfo<MusicCase>& info) { return info.param.name; });

// A touch on Low: the class is set at once and shows lit, though the focus stays recorded on Medium.
TEST_F(FrontScreensTest, TheChosenQualityShowsLitAndHoldsForTheNextScene) {
    launch();
    noxvale::NXApplicationContext* context = noxvale::NXApplicationContext::sharedContext();
    // Starting from Medium makes the switch to Low observable and leaves the recorded focus on
    // Medium.
    context->setResolution(NXDisplayLayer::kMediumResolution);
    NXDisplayLayer* display = show<NXDisplayLayer>();
    ASSERT_NE(display, nullptr);
    touch(display->getButtonLQ());
    EXPECT_EQ(context->getResolution(), NXDisplayLayer::kLowResolution);
    EXPECT_TRUE(display->getButtonLQ()->isHighlighted());
    EXPECT_FALSE(display->getButtonMQ()->isHighlighted());
    EXPECT_FALSE(display->getButtonHQ()->isHighlighted());
    // The focus stays on Medium because a touch does not move the focus.
    EXPECT_EQ(display->getFocusButton(), display->getButtonMQ());
    runSeconds(kSceneChangeSeconds);
    ASSERT_NE(running<NXStoryLayer>(), nullptr);
    // After the story opens, the content scale is the low class's 1.0.
    EXPECT_EQ(gx::GxDirector::sharedDirector()->getContentScaleFactor(), 1.0f) << "the low class's scale";
}

// The class already in force changes no search path, and the story still follows.
TEST_F(FrontScreensTest, ChoosingTheQualityInForceStillOpensTheStory) {
    launch();
    NXDisplayLayer* display = show<NXDisplayLayer>();
    ASSERT_NE(display, nullptr);
    // Copied before the touch, so the comparison catches any path the touch adds or removes.
    const std::vector<std::string> searchPaths = gx::GxFileUtils::sharedFileUtils()->getSearchPaths();
    touch(display->getButtonLQ());
    EXPECT_EQ(gx::GxFileUtils::sharedFileUtils()->getSearchPaths(), searchPaths);
    runSeconds(kSceneChangeSeconds);
    EXPECT_NE(running<NXStoryLayer>(), nullptr);
}

// No score service on this platform: the welcome screen's score list is empty and hidden.
TEST_F(FrontScreensTest, TheScoreListIsEmptyAndHidden) {
    launch();
    NXWelcomeLayer* welcome = show<NXWelcomeLayer>();
    ASSERT_NE(welcome, nullptr);
    // EXPECT_STREQ compares the characters, not the pointers.
    EXPECT_STREQ(welcome->getLabelGameCenter()->getString(), "");
    EXPECT_FALSE(welcome->getLabelGameCenter()->isVisible());
}

// The quit question's panel lies over the Play button: nothing of the button reads through it, so over
// the button's box the frame is the same with the button there and without it.
TEST_F(FrontScreensTest, NothingOfThePlayButtonReadsThroughTheQuitQuestion) {
    launch();
    NXWelcomeLayer* welcome = show<NXWelcomeLayer>();
    ASSERT_NE(welcome, nullptr);
    press(pad::back);
    runSeconds(kSceneChangeSeconds);
    ASSERT_TRUE(welcome->getNodeConfirm()->isVisible());
    GxControlButton* play = welcome->getButtonPlay();
    // The bounding box is in the parent's space, so its lower-left origin is converted to world
    // space through the parent.
    const gx::GxRect box = play->boundingBox();
    const gx::GxPoint lower = play->getParent()->convertToWorldSpace(box.origin);
    // Pixels come as RGBA rows from the bottom up, so row y counts from the bottom of the surface.
    const std::vector<std::uint8_t> withButton = surface.context().readPixels();
    // Hiding the button and drawing one frame gives the same view without it.
    play->setVisible(false);
    runFrames(1);
    const std::vector<std::uint8_t> withoutButton = surface.context().readPixels();

    int differing = 0;
    // The bounds are truncated to whole pixels. For example, a box at x 100.6 with width 50 covers
    // x from 100 to 149.
    for (int y = static_cast<int>(lower.y); y < static_cast<int>(lower.y + box.size.height); ++y) {
        for (int x = static_cast<int>(lower.x); x < static_cast<int>(lower.x + box.size.width); ++x) {
            // The byte offset of pixel (x, y). For example, x 3 and y 2 on a 480-wide surface give
            // (2 * 480 + 3) * 4 = 3852.
            const std::size_t at = static_cast<std::size_t>((y * surfaceWidth + x) * 4);
            // Only the three colour bytes are compared; alpha is ignored.
            if (!std::equal(withButton.begin() + at, withButton.begin() + at + 3, withoutButton.begin() + at)) {
                ++differing;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "pixels of the question that change with the Play button behind it";
}

// final picks the final screen over the credits; key is the press that must do nothing.
struct DisabledBackCase {
    const char* name;
    bool final;
    pad::button key;
};

// Cases print as their names.
void PrintTo(const DisabledBackCase& example, std::ostream* out) { *out << example.name; }

class FrontScreensDisabledBackTest : public FrontScreensTest, public ::testing::WithParamInterface<DisabledBackCase> {};

// With its Back button disabled, neither key leaves the credits or the final screen.
TEST_P(FrontScreensDisabledBackTest, KeysDoNothing) {
    const DisabledBackCase& example = GetParam();
    launch();
    GxControlButton* backButton = nullptr;
    if (example.final) {
        NXFinalLayer* final = show<NXFinalLayer>();
        ASSERT_NE(final, nullptr);
        backButton = final->getButtonBack();
    } else {
        NXCreditsLayer* credits = show<NXCreditsLayer>();
        ASSERT_NE(credits, nullptr);
        backButton = credits->getButtonBack();
    }
    // The running layer is recorded, so the check that follows proves that no scene change
    // happened.
    gx::GxNode* before = runningLayer();
    // The button is disabled before the press, so both keys reach a disabled Back button.
    backButton->setEnabled(false);
    press(example.key);
    runSeconds(kSceneChangeSeconds);
    EXPECT_EQ(runningLayer(), before);
    // Neither key lights the disabled button.
    EXPECT_FALSE(backButton->isHighlighted()) << "no focus shows on these screens";
}

// Each key on each of the two screens: four cases.
INSTANTIATE_TEST_SUITE_P(Screens, FrontScreensDisabledBackTest,
                         ::testing::Values(DisabledBackCase{"CreditsValidate", false, pad::validate},
                                           DisabledBackCase{"CreditsBack", false, pad::back},
                                           DisabledBackCase{"FinalValidate", true, pad::validate},
                                           DisabledBackCase{"FinalBack", true, pad::back}),
                         [](const ::testing::TestParamInfo<DisabledBackCase>& info) { return info.param.name; });

}  // namespace
}  // namespace screens_test
