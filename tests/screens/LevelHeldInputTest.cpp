// The hero's walk follows what the player holds, by keys, a game controller or the on-screen pad: a
// direction held while the hero appears takes effect once it may act, a direction let go during the
// pause stops it, a direction held while the stage is built anew walks the new hero, and a tap on the
// hidden pad during the pause presses nothing. Scripted runs of the first sample stage, partly against
// golden pictures.
#include "engine/scene/GxNode.h"
#include "engine/ui/GxControlButton.h"
#include "game/Application.h"
#include "game/Character.h"
#include "game/CharacterNotifications.h"
#include "game/NXLeveleditorNode.h"
#include "platform/linux/GameControllers.h"
#include "platform/linux/HostNotificationNames.h"
#include "platform/linux/SdlEvents.h"
#include "screens/NXActions.h"
#include "screens/NXLevelLayer.h"
#include "screens/NXLoadingLayer.h"
#include "screens/NXPauseNode.h"
#include "tests/screens/LevelScreenFixture.h"

#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace screens_test {
namespace {

using gx::platform::GameController;
using gx::platform::GameControllers;
using gx::platform::GamepadElement;
using noxvale::NXLevelLayer;

constexpr int kFirstStage = 101;
constexpr int kSurfaceHeight = 320;
// The on-screen pad's right button, in the view's points from the top left.
constexpr float kPadRightX = 112.0f;
constexpr float kPadRightY = 272.0f;
// The finger that walks and the one that taps the panels' buttons.
constexpr long kWalkingFinger = 105;
constexpr long kTappingFinger = 106;
constexpr int kControllerId = 7;
// A press's click and its action are through, the panel shown or hidden.
constexpr int kPanelFrames = 3;
// Longer than the hero's appearance.
constexpr int kAppearanceFrameLimit = 300;
// A hero that walks covers more than this in the frames a scenario gives it; one that stands, less.
constexpr float kWalkedMetres = 1.0f;

enum class Source { keys, controller, pad };

const char* sourceName(Source source) {
    switch (source) {
        case Source::keys:
            return "Keys";
        case Source::controller:
            return "GameController";
        case Source::pad:
            return "OnScreenPad";
    }
    return "?";
}

// One step of a scenario, in the player's terms.
struct Step {
    enum Kind { hold, letGo, pause, resume, awaitActing, mark, wait } kind;
    int frames = 0;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    // Whether the hero walks on from the mark to the end of the run.
    bool walksFromMark;
};

struct HeldCase {
    Source source;
    Scenario scenario;
};

void PrintTo(const HeldCase& example, std::ostream* out) {
    *out << sourceName(example.source) << " " << example.scenario.name;
}

// A tap or a finger on the view at a button's middle.
void touchButton(TouchPhase phase, long finger, gx::extension::GxControlButton* button) {
    ASSERT_NE(button, nullptr);
    const gx::GxRect box = button->boundingBox();
    const gx::GxPoint middle = button->getParent()->convertToWorldSpace(
        gx::GxPoint(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f));
    touchView(phase, finger, middle.x, static_cast<float>(kSurfaceHeight) - middle.y);
}

class LevelHeldInputTest : public LevelScreenFixture {
protected:
    void TearDown() override {
        GameControllers::shared().clear();
        LevelScreenFixture::TearDown();
    }

    NXLevelLayer* enterFirstStage() {
        launchOnWelcome();
        level = enterStage(kFirstStage);
        return level;
    }

    oruk::sprites::character* hero() {
        return level != nullptr && level->getNodeLeveleditor() != nullptr ? level->getNodeLeveleditor()->getHero()
                                                                           : nullptr;
    }

    // Plugged in as the host does it: the list posts, the key map hears it and the pad hides.
    void connectController() {
        controller = GameControllers::shared().connect(kControllerId);
        keys->controllerDidConnectNotification(gx::platform::HostNotification{});
    }
    // Unplugged: the pad shows again, so the pictures of every source are alike.
    void disconnectController() {
        std::shared_ptr<GameController> gone;
        for (const auto& connected : GameControllers::shared().controllers()) {
            if (connected->id() == kControllerId) {
                gone = connected;
            }
        }
        GameControllers::shared().disconnect(kControllerId);
        keys->controllerDidDisconnectNotification(
            gx::platform::HostNotification{gx::platform::kControllerDidDisconnectNotification, gone, {}});
        controller = nullptr;
    }

    void holdRight(Source source, bool held) {
        switch (source) {
            case Source::keys:
                keys->gxKeyUpdate(gx::platform::kKeyCodeRightArrow, held);
                break;
            case Source::controller:
                controller->setElementValue(GamepadElement::directionPadRight, held ? 1.0f : 0.0f);
                break;
            case Source::pad:
                touchView(held ? TouchPhase::began : TouchPhase::ended, kWalkingFinger, kPadRightX, kPadRightY);
                break;
        }
    }

    // The pause button, or Resume on the pause panel: the back key of keys and controllers, a tap
    // on the pad's screen.
    void pauseOrResume(Source source, gx::extension::GxControlButton* tapped) {
        switch (source) {
            case Source::keys:
                keys->gxKeyUpdate(gx::platform::kKeyCodeEscape, true);
                keys->gxKeyUpdate(gx::platform::kKeyCodeEscape, false);
                break;
            case Source::controller:
                controller->setElementValue(GamepadElement::buttonX, 1.0f);
                controller->setElementValue(GamepadElement::buttonX, 0.0f);
                break;
            case Source::pad:
                touchButton(TouchPhase::began, kTappingFinger, tapped);
                touchButton(TouchPhase::ended, kTappingFinger, tapped);
                break;
        }
        runFrames(kPanelFrames);
    }

    NXLevelLayer* level = nullptr;
    GameController* controller = nullptr;
};

class LevelHeldDirectionTest : public LevelHeldInputTest, public ::testing::WithParamInterface<HeldCase> {
protected:
    // One picture per scenario, whatever holds the direction; but a pause button left by a tap is not
    // lit as one left by the back key, so the pad's pauses have pictures of their own.
    static std::string goldenOf(const HeldCase& example) {
        std::string name = std::string("level-held-") + example.scenario.name;
        for (const Step& step : example.scenario.steps) {
            if (step.kind == Step::pause && example.source == Source::pad) {
                return name + "-touch";
            }
        }
        return name;
    }
};

// Each source plays the scenario; the hero ends where the same scenario leaves it by any source.
TEST_P(LevelHeldDirectionTest, TheWalkFollowsWhatIsHeld) {
    const HeldCase& example = GetParam();
    ASSERT_NE(enterFirstStage(), nullptr);
    ASSERT_NE(hero(), nullptr);
    if (example.source == Source::controller) {
        connectController();
    }
    float markedX = 0.0f;
    for (const Step& step : example.scenario.steps) {
        switch (step.kind) {
            case Step::hold:
            case Step::letGo:
                holdRight(example.source, step.kind == Step::hold);
                break;
            case Step::pause:
                pauseOrResume(example.source, level->getButtonPause());
                ASSERT_TRUE(level->getNodePause()->isVisible());
                break;
            case Step::resume:
                pauseOrResume(example.source, level->getNodePause()->getButtonResume());
                ASSERT_FALSE(level->getNodePause()->isVisible());
                break;
            case Step::awaitActing:
                ASSERT_FALSE(hero()->mayAct()) << "the hero is still appearing";
                ASSERT_TRUE(runUntil([this] { return hero()->mayAct(); }, kAppearanceFrameLimit));
                break;
            case Step::mark:
                markedX = hero()->getBody()->GetPosition().x;
                break;
            case Step::wait:
                runFrames(step.frames);
                break;
        }
    }
    const float walked = hero()->getBody()->GetPosition().x - markedX;
    EXPECT_FALSE(hero()->walkObserver().active) << "nothing is held at the end";
    if (example.scenario.walksFromMark) {
        EXPECT_GT(walked, kWalkedMetres);
    } else {
        EXPECT_LT(walked, kWalkedMetres);
    }
    if (example.source == Source::controller) {
        disconnectController();
        runFrames(1);
    }
    EXPECT_TRUE(looksLike(goldenOf(example)));
}

Step hold() {
    return {Step::hold};
}
Step letGo() {
    return {Step::letGo};
}
Step pause() {
    return {Step::pause};
}
Step resume() {
    return {Step::resume};
}
Step awaitActing() {
    return {Step::awaitActing};
}
Step mark() {
    return {Step::mark};
}
Step wait(int frames) {
    return {Step::wait, frames};
}

const Scenario kScenarios[] = {
    {"pressed-before-acting", {hold(), awaitActing(), mark(), wait(25), letGo(), wait(40)}, true},
    {"released-in-pause",
     {awaitActing(), hold(), wait(20), pause(), letGo(), resume(), mark(), wait(60)},
     false},
    {"pressed-and-released-in-pause",
     {awaitActing(), mark(), pause(), hold(), wait(kPanelFrames), letGo(), resume(), wait(60)},
     false},
};

std::vector<HeldCase> everySourceAndScenario() {
    std::vector<HeldCase> cases;
    for (Source source : {Source::keys, Source::controller, Source::pad}) {
        for (const Scenario& scenario : kScenarios) {
            cases.push_back({source, scenario});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SourcesAndScenarios, LevelHeldDirectionTest, ::testing::ValuesIn(everySourceAndScenario()),
                         [](const ::testing::TestParamInfo<HeldCase>& info) {
                             std::string name = sourceName(info.param.source);
                             for (const char* letter = info.param.scenario.name; *letter != '\0'; ++letter) {
                                 if (*letter != '-') {
                                     name += *letter;
                                 }
                             }
                             return name;
                         });

// How the stage is built anew around the held direction.
enum class Rebuild { death, restart, loadingScreen };

const char* rebuildName(Rebuild rebuild) {
    switch (rebuild) {
        case Rebuild::death:
            return "Death";
        case Rebuild::restart:
            return "Restart";
        case Rebuild::loadingScreen:
            return "LoadingScreen";
    }
    return "?";
}

struct RebuildCase {
    Rebuild rebuild;
    Source source;
    // Let go while no hero is there, before the new one appears.
    bool letGoMeanwhile;
};

void PrintTo(const RebuildCase& example, std::ostream* out) {
    *out << rebuildName(example.rebuild) << " " << sourceName(example.source)
         << (example.letGoMeanwhile ? " let go meanwhile" : " held");
}

class LevelHeldThroughRebuildTest : public LevelHeldInputTest, public ::testing::WithParamInterface<RebuildCase> {
protected:
    // As a player of the source restarts: R on the keys, Y on the controller, the pause panel's
    // Restart on the touch screen.
    void restart(Source source) {
        switch (source) {
            case Source::keys:
                keys->gxKeyUpdate(gx::platform::kKeyCodeR, true);
                keys->gxKeyUpdate(gx::platform::kKeyCodeR, false);
                break;
            case Source::controller:
                controller->setElementValue(GamepadElement::buttonY, 1.0f);
                controller->setElementValue(GamepadElement::buttonY, 0.0f);
                break;
            case Source::pad:
                pauseOrResume(Source::pad, level->getButtonPause());
                touchButton(TouchPhase::began, kTappingFinger, level->getNodePause()->getButtonRestart());
                touchButton(TouchPhase::ended, kTappingFinger, level->getNodePause()->getButtonRestart());
                break;
        }
    }

    bool loadingScreenShows() {
        return runUntil([this] { return running<noxvale::NXLoadingLayer>() != nullptr; }, kRebuildFrameLimit);
    }

    // Longer than a death's fade or a restart's click and the scene change.
    static constexpr int kRebuildFrameLimit = 180;
};

// The hero built anew walks as long as the direction is held from before it was there, and stands
// when it was let go before it came; the hero and the pad that went leave no pad observer behind.
TEST_P(LevelHeldThroughRebuildTest, TheNewHeroWalksAsHeld) {
    const RebuildCase& example = GetParam();
    launchOnWelcome();
    if (example.source == Source::controller) {
        connectController();
    }
    std::size_t observersOnTheFirstBuild = 0;
    if (example.rebuild == Rebuild::loadingScreen) {
        runningLayer()->runAction(noxvale::NXActions::createShowLevelSceneAction(kFirstStage / 100, kFirstStage,
                                                                                 true, false));
        ASSERT_TRUE(loadingScreenShows());
        holdRight(example.source, true);
    } else {
        level = enterStage(kFirstStage);
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(runUntil([this] { return hero()->mayAct(); }, kAppearanceFrameLimit));
        observersOnTheFirstBuild = oruk::commons::notification::pad::observers().size();
        holdRight(example.source, true);
        runFrames(10);
        ASSERT_TRUE(hero()->walkObserver().active);
        if (example.rebuild == Rebuild::death) {
            // As the hero's death animation ends it.
            oruk::application::sharedContext()->levelRunning = false;
            oruk::postCharacterDieNotification();
        } else {
            restart(example.source);
        }
        ASSERT_TRUE(loadingScreenShows());
    }
    if (example.letGoMeanwhile) {
        holdRight(example.source, false);
    }
    // The loading screen runs: the next level screen is the new build.
    level = runUntilLevelAfterLoading(kRebuildFrameLimit);
    ASSERT_NE(level, nullptr) << "no stage within " << kRebuildFrameLimit << " frames of the loading screen";
    ASSERT_NE(hero(), nullptr);
    ASSERT_TRUE(runUntil([this] { return hero()->mayAct(); }, kAppearanceFrameLimit));
    if (example.rebuild != Rebuild::loadingScreen) {
        EXPECT_EQ(oruk::commons::notification::pad::observers().size(), observersOnTheFirstBuild)
            << "the hero and the screens that went took their pad observers with them";
    }
    const float startX = hero()->getBody()->GetPosition().x;
    runFrames(40);
    const float walked = hero()->getBody()->GetPosition().x - startX;
    if (example.letGoMeanwhile) {
        EXPECT_LT(walked, kWalkedMetres);
    } else {
        EXPECT_GT(walked, kWalkedMetres);
        holdRight(example.source, false);
    }
    runFrames(1);
    EXPECT_FALSE(hero()->walkObserver().active) << "nothing is held at the end";
    if (example.source == Source::controller) {
        disconnectController();
    }
}

std::vector<RebuildCase> everyRebuildSourceAndLetGo() {
    std::vector<RebuildCase> cases;
    for (Rebuild rebuild : {Rebuild::death, Rebuild::restart, Rebuild::loadingScreen}) {
        for (Source source : {Source::keys, Source::controller, Source::pad}) {
            for (bool letGoMeanwhile : {false, true}) {
                cases.push_back({rebuild, source, letGoMeanwhile});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RebuildsSourcesAndLetGo, LevelHeldThroughRebuildTest,
                         ::testing::ValuesIn(everyRebuildSourceAndLetGo()),
                         [](const ::testing::TestParamInfo<RebuildCase>& info) {
                             return std::string(rebuildName(info.param.rebuild)) + sourceName(info.param.source) +
                                    (info.param.letGoMeanwhile ? "LetGoMeanwhile" : "Held");
                         });

// The pad hides behind the pause panel: a click on the ground where its right button lies moves no
// focus, so Resume keeps it.
TEST_F(LevelHeldInputTest, AClickWhereTheHiddenPadLiesLeavesThePausePanelsFocus) {
    ASSERT_NE(enterFirstStage(), nullptr);
    runSeconds(1.2f);
    pauseOrResume(Source::pad, level->getButtonPause());
    noxvale::NXPauseNode* pause = level->getNodePause();
    ASSERT_TRUE(pause->isVisible());
    touchView(TouchPhase::began, 1, kPadRightX, kPadRightY);
    runFrames(1);
    touchView(TouchPhase::ended, 1, kPadRightX, kPadRightY);
    runFrames(kPanelFrames);
    EXPECT_EQ(pause->getFocusButton(), pause->getButtonResume());
    EXPECT_TRUE(looksLike("level-pause-hidden-pad-tapped"));
}

}  // namespace
}  // namespace screens_test
