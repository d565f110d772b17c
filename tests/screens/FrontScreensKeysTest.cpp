/*
 * Checks how the front screens answer the pad buttons. Each case opens one screen through the
 * fixture's show, opens the welcome screen's quit question directly when asked, and waits for the
 * scene change. It then moves the stored world and stage away from where Play leads, presses its
 * buttons in order, waits again, and checks one outcome: the focused button, the screen now
 * running, the question's visibility, or the stored world and stage. buttonNamed turns a case's
 * button name into the running screen's button object, and focusNow asks a visible quit question
 * before the running layer.
 */
#include "engine/ui/GxControlButton.h"
#include "game/ProgressStore.h"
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
#include <vector>

namespace screens_test {
namespace {

namespace pad = oruk::commons::notification::pad;
using gx::extension::GxControlButton;
using noxvale::NXCreditsLayer;
using noxvale::NXDisplayLayer;
using noxvale::NXFinalLayer;
using noxvale::NXStoryLayer;
using noxvale::NXWelcomeLayer;

// runSeconds(0.5) runs 0.5 * 60 + 0.5 = 30.5, truncated to 30 frames.
constexpr float kSceneChangeSeconds = 0.5f;

// The screen a case starts on; `quitQuestion` is the welcome screen asking whether to quit.
enum class Screen { display, story, welcome, quitQuestion, credits, final };

// What is checked once the keys have been pressed and the screen has settled.
enum class Outcome {
    // The screen stays; the focus is on the named button (none for the screens without focus).
    focus,
    story,
    welcome,
    quitQuestionShown,
    quitQuestionHidden,
    // Play: the first world is stored, and the stages screen is asked for.
    firstWorldStages,
};

// name is also the test's name; focus is read only for Outcome::focus, and null there means no
// button may hold the focus.
struct KeyCase {
    const char* name;
    Screen screen;
    std::vector<pad::button> keys;
    Outcome outcome;
    const char* focus;
};

// Cases print as their names.
void PrintTo(const KeyCase& example, std::ostream* out) { *out << example.name; }

class FrontScreensKeysTest : public FrontScreenFixture, public ::testing::WithParamInterface<KeyCase> {
protected:
    // The asserts return from showStart only, skipping the wait; the test then goes on from
    // wherever the screen is.
    void showStart(Screen screen) {
        switch (screen) {
            case Screen::display:
                ASSERT_NE(show<NXDisplayLayer>(), nullptr);
                break;
            case Screen::story:
                ASSERT_NE(show<NXStoryLayer>(), nullptr);
                break;
            case Screen::welcome:
            case Screen::quitQuestion:
                ASSERT_NE(show<NXWelcomeLayer>(), nullptr);
                if (screen == Screen::quitQuestion) {
                    // Opened by a direct call, not by the back key, so the question cases do not
                    // depend on that key.
                    running<NXWelcomeLayer>()->showExitConfirm();
                }
                break;
            case Screen::credits:
                ASSERT_NE(show<NXCreditsLayer>(), nullptr);
                break;
            case Screen::final:
                ASSERT_NE(show<NXFinalLayer>(), nullptr);
                break;
        }
        // Waits out the scene change, so the screen takes keys before the case presses any.
        runSeconds(kSceneChangeSeconds);
    }

    // Null unless the welcome screen is running.
    noxvale::NXConfirmNode* question() {
        NXWelcomeLayer* welcome = running<NXWelcomeLayer>();
        return welcome != nullptr ? welcome->getNodeConfirm() : nullptr;
    }

    // A button of the running screen (or of its quit question) by member name.
    GxControlButton* buttonNamed(const std::string& name) {
        // Screen types are tried in turn; a name that does not belong to the running screen gives
        // null, which fails an expected focus.
        if (NXDisplayLayer* display = running<NXDisplayLayer>()) {
            return name == "buttonLQ" ? display->getButtonLQ()
                   : name == "buttonMQ" ? display->getButtonMQ()
                   : name == "buttonHQ" ? display->getButtonHQ()
                                        : nullptr;
        }
        if (NXStoryLayer* story = running<NXStoryLayer>()) {
            return name == "button" ? story->getButton() : nullptr;
        }
        if (NXWelcomeLayer* welcome = running<NXWelcomeLayer>()) {
            return name == "buttonPlay"      ? welcome->getButtonPlay()
                   : name == "buttonAbout"   ? welcome->getButtonAbout()
                   : name == "buttonOptions" ? welcome->getButtonOptions()
                   : name == "buttonNo"      ? question()->getButtonNo()
                   : name == "buttonYes"     ? question()->getButtonYes()
                                             : nullptr;
        }
        return nullptr;
    }

    // The focused button of whatever takes the keys now.
    GxControlButton* focusNow() {
        noxvale::NXConfirmNode* asking = question();
        // While the question is shown it holds the focus instead of the welcome layer.
        if (asking != nullptr && asking->isVisible()) {
            return asking->getFocusButton();
        }
        // A layer that is not an NXNodeBase, or no layer, gives no focus.
        auto* node = dynamic_cast<noxvale::NXNodeBase*>(runningLayer());
        return node != nullptr ? node->getFocusButton() : nullptr;
    }
};

// Every key of every front screen, alone or in a row: where the focus goes, or where it leads.
TEST_P(FrontScreensKeysTest, KeysMoveTheFocusOrLeadOn) {
    const KeyCase& example = GetParam();
    launch();
    showStart(example.screen);
    // Kept to tell a screen that stayed from one that was replaced.
    gx::GxNode* before = runningLayer();
    // Somewhere else than where Play leads.
    oruk::user::sharedUser().setWorld(2);
    oruk::user::sharedUser().setStage(201);
    for (pad::button key : example.keys) {
        press(key);
    }
    // Lets any scene change started by the last key finish before the checks.
    runSeconds(kSceneChangeSeconds);

    switch (example.outcome) {
        case Outcome::focus: {
            EXPECT_EQ(runningLayer(), before) << "the screen stays";
            // Credits and final give null here, so their focus must also be null.
            GxControlButton* expected = example.focus != nullptr ? buttonNamed(example.focus) : nullptr;
            EXPECT_EQ(focusNow(), expected);
            if (expected != nullptr) {
                // The button must also be drawn as highlighted, not just be recorded as the focus.
                EXPECT_TRUE(expected->isHighlighted());
            }
            break;
        }
        case Outcome::story:
            EXPECT_NE(running<NXStoryLayer>(), nullptr);
            break;
        case Outcome::welcome:
            EXPECT_NE(running<NXWelcomeLayer>(), nullptr);
            // A new welcome layer must replace the one the case started on.
            EXPECT_NE(runningLayer(), before);
            break;
        case Outcome::quitQuestionShown:
            ASSERT_NE(question(), nullptr);
            EXPECT_TRUE(question()->isVisible());
            // Opening the question moves the focus to No.
            EXPECT_EQ(focusNow(), question()->getButtonNo());
            break;
        case Outcome::quitQuestionHidden:
            ASSERT_NE(question(), nullptr);
            EXPECT_FALSE(question()->isVisible());
            EXPECT_EQ(runningLayer(), before);
            // Closing the question gives the focus back to Play.
            EXPECT_EQ(focusNow(), buttonNamed("buttonPlay"));
            break;
        case Outcome::firstWorldStages:
            // Only the stored world and stage are checked, not the stages screen itself.
            EXPECT_EQ(oruk::user::sharedUser().getWorld(), 1);
            EXPECT_EQ(oruk::user::sharedUser().getStage(), 0);
            break;
    }
}

// Short names let the case table below read as sequences of keys.
const pad::button up = pad::up, down = pad::down, left = pad::left, right = pad::right;
const pad::button validate = pad::validate, back = pad::back, jump = pad::jump, restart = pad::restart;

// Worked examples: display starts on MQ, up gives HQ and a second up wraps to LQ; welcome's right
// three times comes back to Play; in the question left and right both toggle, so left from No
// gives Yes and right twice gives No again; validate with the focus on No hides the question.
INSTANTIATE_TEST_SUITE_P(
    Screens, FrontScreensKeysTest,
    ::testing::Values(
        // Display quality: up toward high, down toward low, round the three.
        KeyCase{"DisplayStartsOnMedium", Screen::display, {}, Outcome::focus, "buttonMQ"},
        KeyCase{"DisplayUp", Screen::display, {up}, Outcome::focus, "buttonHQ"},
        KeyCase{"DisplayUpUp", Screen::display, {up, up}, Outcome::focus, "buttonLQ"},
        KeyCase{"DisplayDown", Screen::display, {down}, Outcome::focus, "buttonLQ"},
        KeyCase{"DisplayDownDown", Screen::display, {down, down}, Outcome::focus, "buttonHQ"},
        KeyCase{"DisplayValidate", Screen::display, {validate}, Outcome::story, nullptr},
        KeyCase{"DisplayOtherKeys", Screen::display, {left, right, back, jump, restart}, Outcome::focus, "buttonMQ"},
        // Story: the one button holds the focus; validate and back both go on.
        KeyCase{"StoryDirections", Screen::story, {left, right, up, down, jump, restart}, Outcome::focus, "button"},
        KeyCase{"StoryValidate", Screen::story, {validate}, Outcome::welcome, nullptr},
        KeyCase{"StoryBack", Screen::story, {back}, Outcome::welcome, nullptr},
        // Welcome: left and right round Play, About, Options; back asks whether to quit.
        KeyCase{"WelcomeStartsOnPlay", Screen::welcome, {}, Outcome::focus, "buttonPlay"},
        KeyCase{"WelcomeRight", Screen::welcome, {right}, Outcome::focus, "buttonAbout"},
        KeyCase{"WelcomeRightRight", Screen::welcome, {right, right}, Outcome::focus, "buttonOptions"},
        KeyCase{"WelcomeRightThrice", Screen::welcome, {right, right, right}, Outcome::focus, "buttonPlay"},
        KeyCase{"WelcomeLeft", Screen::welcome, {left}, Outcome::focus, "buttonOptions"},
        KeyCase{"WelcomeLeftLeft", Screen::welcome, {left, left}, Outcome::focus, "buttonAbout"},
        KeyCase{"WelcomeOtherKeys", Screen::welcome, {up, down, jump, restart}, Outcome::focus, "buttonPlay"},
        KeyCase{"WelcomeBack", Screen::welcome, {back}, Outcome::quitQuestionShown, nullptr},
        KeyCase{"WelcomeBackBack", Screen::welcome, {back, back}, Outcome::quitQuestionHidden, nullptr},
        KeyCase{"WelcomeValidate", Screen::welcome, {validate}, Outcome::firstWorldStages, nullptr},
        // The quit question takes the keys: left and right toggle No and Yes, back and No close it.
        KeyCase{"QuestionRight", Screen::quitQuestion, {right}, Outcome::focus, "buttonYes"},
        KeyCase{"QuestionLeft", Screen::quitQuestion, {left}, Outcome::focus, "buttonYes"},
        KeyCase{"QuestionRightRight", Screen::quitQuestion, {right, right}, Outcome::focus, "buttonNo"},
        KeyCase{"QuestionOtherKeys", Screen::quitQuestion, {up, down, jump, restart}, Outcome::focus, "buttonNo"},
        KeyCase{"QuestionBack", Screen::quitQuestion, {back}, Outcome::quitQuestionHidden, nullptr},
        KeyCase{"QuestionValidateOnNo", Screen::quitQuestion, {validate}, Outcome::quitQuestionHidden, nullptr},
        // Credits and final: no focus; validate and back lead home.
        KeyCase{"CreditsOtherKeys", Screen::credits, {left, right, up, down, jump, restart}, Outcome::focus, nullptr},
        KeyCase{"CreditsValidate", Screen::credits, {validate}, Outcome::welcome, nullptr},
        KeyCase{"CreditsBack", Screen::credits, {back}, Outcome::welcome, nullptr},
        KeyCase{"FinalOtherKeys", Screen::final, {left, right, up, down, jump, restart}, Outcome::focus, nullptr},
        KeyCase{"FinalValidate", Screen::final, {validate}, Outcome::welcome, nullptr},
        KeyCase{"FinalBack", Screen::final, {back}, Outcome::welcome, nullptr}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace screens_test
