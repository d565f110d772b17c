/*
 * Drives the front screens end to end, as a player would, through the fixture's simulated presses
 * and timed frames. Each road test runs once for each pair of input kind (pad or keys) and
 * language, and it checks each screen against that language's golden picture. The parameterized
 * fixture passes every press with the case's input and builds every golden name with the case's
 * language. A separate test answers Yes to the quit question and then runs the director caller's
 * stepped frame loop until it returns on its own.
 */
#include "engine/scene/GxDirectorCaller.h"
#include "game/NXApplicationContext.h"
#include "screens/NXActions.h"
#include "screens/NXConfirmNode.h"
#include "screens/NXCreditsLayer.h"
#include "screens/NXDisplayLayer.h"
#include "screens/NXFinalLayer.h"
#include "screens/NXStoryLayer.h"
#include "screens/NXWelcomeLayer.h"
#include "tests/screens/FrontScreenFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace screens_test {
namespace {

namespace pad = oruk::commons::notification::pad;
using noxvale::NXCreditsLayer;
using noxvale::NXDisplayLayer;
using noxvale::NXFinalLayer;
using noxvale::NXStoryLayer;
using noxvale::NXWelcomeLayer;

// One run's input kind and language; the language picks both the launch language and the golden
// pictures compared.
struct RoadCase {
    Input input;
    const char* language;
};

// Lets gtest print a case readably in failure messages, for example "pad, fr".
void PrintTo(const RoadCase& example, std::ostream* out) {
    *out << (example.input == Input::pad ? "pad, " : "keys, ") << example.language;
}

// Time for a press's click, the 0.1 s wait and the next scene's entry.
constexpr float kSceneChangeSeconds = 0.5f;
// The story's texts have all faded in.
constexpr float kStoryTextsSeconds = 5.0f;

class FrontScreensRoadTest : public FrontScreenFixture, public ::testing::WithParamInterface<RoadCase> {
protected:
    // Forwarding the case's input lets one test body cover both pads and keyboards.
    void press(pad::button button) { FrontScreenFixture::press(button, GetParam().input); }
    std::string golden(const std::string& screen) { return goldenName(screen, GetParam().language); }
};

// The first road of a player on a desktop: the quality choice, the story, the welcome screen, the
// quit question answered No.
TEST_P(FrontScreensRoadTest, DisplayStoryWelcomeAndTheQuitQuestionAnsweredNo) {
    launch(GetParam().language);
    NXDisplayLayer* display = show<NXDisplayLayer>();
    ASSERT_NE(display, nullptr);
    // Waits for the scene's entry to finish so the frame matches its golden picture.
    runSeconds(kSceneChangeSeconds);
    EXPECT_TRUE(looksLike(golden("display")));
    press(pad::down);
    EXPECT_EQ(display->getFocusButton(), display->getButtonLQ());
    press(pad::validate);
    // Checked right after the press and before any frame runs: the resolution is stored at once,
    // ahead of the scene change.
    EXPECT_EQ(noxvale::NXApplicationContext::sharedContext()->getResolution(), NXDisplayLayer::kLowResolution);

    runSeconds(kSceneChangeSeconds);
    NXStoryLayer* story = running<NXStoryLayer>();
    ASSERT_NE(story, nullptr);
    // The golden picture is compared only after every story text has faded in.
    runSeconds(kStoryTextsSeconds);
    EXPECT_TRUE(looksLike(golden("story")));
    press(pad::validate);

    runSeconds(kSceneChangeSeconds);
    NXWelcomeLayer* welcome = running<NXWelcomeLayer>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(looksLike(golden("welcome")));
    EXPECT_EQ(welcome->getFocusButton(), welcome->getButtonPlay());

    // Back on the welcome screen opens the quit question; it is visible at once, but its picture
    // is compared only after the entry time.
    press(pad::back);
    noxvale::NXConfirmNode* question = welcome->getNodeConfirm();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->isVisible());
    runSeconds(kSceneChangeSeconds);
    EXPECT_TRUE(looksLike(golden("quit")));
    // Right then left moves the focus to Yes and back to No, so validating answers No. The same
    // welcome layer is then still running, with its focus back on Play.
    press(pad::right);
    EXPECT_EQ(question->getFocusButton(), question->getButtonYes());
    press(pad::left);
    EXPECT_EQ(question->getFocusButton(), question->getButtonNo());
    press(pad::validate);

    runSeconds(kSceneChangeSeconds);
    EXPECT_FALSE(question->isVisible());
    EXPECT_EQ(running<NXWelcomeLayer>(), welcome);
    EXPECT_EQ(welcome->getFocusButton(), welcome->getButtonPlay());
}

// The credits (after the last stage) and the final screen (after the last world) are reached
// through their scene changes; back leads home from both.
TEST_P(FrontScreensRoadTest, CreditsAndFinalAreLeftByBackToTheWelcomeScreen) {
    launch(GetParam().language);
    ASSERT_NE(show<NXWelcomeLayer>(), nullptr);
    // Pairs a golden picture name with an NXActions factory that builds that screen's scene-change
    // action.
    struct Visit {
        const char* screen;
        gx::GxAction* (*change)();
    };
    for (const Visit& visit : {Visit{"credits", &noxvale::NXActions::createShowCreditsSceneAction},
                               Visit{"final", &noxvale::NXActions::createShowFinalSceneAction}}) {
        // Each pass builds a fresh action and runs it on the current layer; the previous pass's
        // back has returned to the welcome screen by then.
        runningLayer()->runAction(visit.change());
        runSeconds(kSceneChangeSeconds);
        // The names are compared through std::string because comparing two const char* values
        // would compare addresses.
        const bool entered = visit.screen == std::string("credits") ? running<NXCreditsLayer>() != nullptr
                                                                    : running<NXFinalLayer>() != nullptr;
        ASSERT_TRUE(entered) << visit.screen;
        EXPECT_TRUE(looksLike(golden(visit.screen)));
        press(pad::back);
        runSeconds(kSceneChangeSeconds);
        EXPECT_NE(running<NXWelcomeLayer>(), nullptr) << "back from " << visit.screen;
    }
}

// Four cases. The generator names them, for example, "PadFrench"; gtest accepts only letters,
// digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Roads, FrontScreensRoadTest,
                         ::testing::Values(RoadCase{Input::pad, "en"}, RoadCase{Input::pad, "fr"},
                                           RoadCase{Input::keys, "en"}, RoadCase{Input::keys, "fr"}),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                             return std::string(info.param.input == Input::pad ? "Pad" : "Keys") +
                                    (info.param.language == std::string("en") ? "English" : "French");
                         });

class QuitTest : public FrontScreenFixture {};

// Yes to the quit question ends the director at the next frame, and with it the frame driver
// that the program's main loop runs: the loop returns.
TEST_F(QuitTest, YesEndsTheProgramsFrameLoop) {
    launch();
    NXWelcomeLayer* welcome = show<NXWelcomeLayer>();
    ASSERT_NE(welcome, nullptr);
    runSeconds(kSceneChangeSeconds);
    // Back opens the question, right moves the focus to Yes, and validate answers it.
    press(pad::back);
    press(pad::right);
    press(pad::validate);

    // The cap keeps the test from hanging. If the loop never ends by itself, the callback returns
    // false on its 601st call, so frames ends at 601 and the check fails. A count below 600 means
    // the director ended the loop.
    constexpr int kFrameCap = 600;
    int frames = 0;
    gx::GxDirectorCaller::sharedDirectorCaller()->runSteppedFrames([&frames] { return ++frames <= kFrameCap; });
    EXPECT_LT(frames, kFrameCap) << "the loop ended with the director";
    EXPECT_EQ(gx::GxDirector::sharedDirector()->getRunningScene(), nullptr) << "the screens were taken down";
    EXPECT_FALSE(surface.isOnScreen()) << "the GL view ended";
    // Called last, after the director has already ended through the quit.
    endApplication();
}

}  // namespace
}  // namespace screens_test
