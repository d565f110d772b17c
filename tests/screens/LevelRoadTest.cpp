// A player's road through the sample stages, by the keyboard's keys and the stages' scripted
// inputs: the first stage from its tile with the help, its first checkpoint, the pause panel and its
// options, the win with the finish panel's count-up heard in a recording, then the next stage, a
// death on its spikes and the rebuild at its saved checkpoint. Golden pictures at each step; the
// same road twice ends in the same state. And a win that comes while the game is paused, heard.
#include "engine/scene/GxTime.h"
#include "engine/ui/GxControlButton.h"
#include "game/Application.h"
#include "game/CharacterNotifications.h"
#include "game/NXAudioNode.h"
#include "game/NXLeveleditorNode.h"
#include "game/PlayContext.h"
#include "game/ProgressStore.h"
#include "platform/ios/InputScript.h"
#include "platform/linux/SdlEvents.h"
#include "screens/NXActions.h"
#include "screens/NXFinishNode.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXLevelLayer.h"
#include "screens/NXLoadingLayer.h"
#include "screens/NXOptionsNode.h"
#include "screens/NXPauseNode.h"
#include "screens/NXScene.h"
#include "screens/NXStagesLayer.h"
#include "soundkit/System.h"
#include "tests/screens/LevelScreenFixture.h"
#include "tests/screens/SoundLikeness.h"
#include "tests/support/StateHash.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace screens_test {
namespace {

using noxvale::NXLevelLayer;
namespace pad = oruk::commons::notification::pad;

constexpr int kFirstStage = 101;
constexpr int kSecondStage = 102;
// Longer than any scripted play.
constexpr int kFrameLimit = 3600;
// The finish panel's count-up and a little more.
constexpr float kCountUpSeconds = 4.6f;
constexpr gx::gxTimeRecord kRoadClockStart{1000, 0};
// A sound of the count-up is looked for this close to its moment, over at most this long.
constexpr double kSoundStartRadius = 0.08;
constexpr double kLastSoundSeconds = 0.8;

using test_support::hashValue;
using test_support::kHashStart;

std::string scriptPath(int stageId, const std::string& suffix = "") {
    return std::string(GX_TEST_SOURCE_DIR) + "/tests/resources/stages/scripts/stage" + std::to_string(stageId) +
           suffix + ".input";
}

oruk::context& playContext() {
    return *oruk::application::sharedContext();
}

// The hero's death as the game posts it, with the play as it stood then.
class DeathWatch : public gx::GxObject {
public:
    DeathWatch() { oruk::addCharacterDieObserver(this, static_cast<gx::SEL_CallFuncO>(&DeathWatch::onDeath)); }
    ~DeathWatch() override { oruk::removeCharacterDieObserver(this); }

    void onDeath(gx::GxObject*) {
        died = true;
        atoms = playContext().atomsCollected();
        elapsed = playContext().elapsed;
    }

    bool died = false;
    unsigned atoms = 0;
    float elapsed = 0.0f;
};

class LevelRoadTest : public LevelScreenFixture {
protected:
    void TearDown() override {
        unsetenv(soundkit::kRecordingPathSetting);
        LevelScreenFixture::TearDown();
    }

    // The game as a new process starts it: a fresh store, recording its sound; music off, so the
    // recording holds the effects.
    void startRecordedGame(const std::string& name) {
        recording = folder + "/" + name + ".wav";
        setenv(soundkit::kOutputSetting, "wav", 1);
        setenv(soundkit::kRecordingPathSetting, recording.c_str(), 1);
        gx::GxTime::setManualClock(kRoadClockStart);
        std::srand(kParticleSeed);
        launch();
        oruk::user::sharedUser().reset();
        oruk::user::sharedUser().setSetting("music", false);
        keys = std::make_unique<AppDelegate>([] { return std::unique_ptr<gx::GxApplication>(); });
    }

    // A key held or let go, as the keyboard gives it.
    void key(std::uint32_t code, bool pressed) { keys->gxKeyUpdate(code, pressed); }
    void tap(std::uint32_t code) {
        key(code, true);
        key(code, false);
    }

    // Frames of the level screen: while the level runs, each frame first takes the script's events of
    // the level's next frame. Stops when the condition holds; whether it does.
    bool play(const std::function<bool()>& until, int frames = kFrameLimit) {
        for (int frame = 0; frame < frames && !until(); ++frame) {
            if (playContext().levelRunning && script != nullptr) {
                script->deliverFrame(levelFrame + 1, [this](std::uint32_t code, bool pressed) { key(code, pressed); });
            }
            runFrames(1);
            if (playContext().levelRunning) {
                ++levelFrame;
            }
        }
        return until();
    }
    void playFrames(int frames) {
        play([] { return false; }, frames);
    }

    // Lets go of every key a script may still hold.
    void releaseKeys() {
        for (std::uint32_t code : {gx::platform::kKeyCodeLeftArrow, gx::platform::kKeyCodeRightArrow,
                                   gx::platform::kKeyCodeSpace}) {
            key(code, false);
        }
        script = nullptr;
    }

    // The level's frames count from the frame the level screen came on stage.
    void startScript(int stageId, const std::string& suffix = "") {
        std::string error;
        ASSERT_TRUE(InputScript::load(scriptPath(stageId, suffix), stageScript, error)) << error;
        script = &stageScript;
        levelFrame = 1;
    }

    NXLevelLayer* level() { return running<NXLevelLayer>(); }

    void checkPicture(const std::string& name) {
        if (pictures) {
            EXPECT_TRUE(looksLike("level-road-" + name)) << name;
        }
    }

    // The state the road ends in: every body of the stage, the counters, and the progress stored.
    std::uint64_t stateHash() {
        std::uint64_t hash = kHashStart;
        NXLevelLayer* layer = level();
        if (layer == nullptr || layer->getNodeLeveleditor() == nullptr) {
            return 0;
        }
        test_support::hashBodies(hash, *layer->getNodeLeveleditor()->getWorld());
        for (unsigned value : {layer->getAtoms(), layer->getAtomTotal(), layer->getSeconds(),
                               static_cast<unsigned>(layer->hasMolecule())}) {
            hashValue(hash, value);
        }
        hashValue(hash, playContext().elapsed);
        oruk::user& user = oruk::user::sharedUser();
        for (int stage : {kFirstStage, kSecondStage}) {
            for (int value : {user.getScore(stage), user.getTime(stage), user.getCheckpoint(stage),
                              static_cast<int>(user.hasAllAtoms(stage)), static_cast<int>(user.hasMolecules(stage))}) {
                hashValue(hash, value);
            }
        }
        return hash;
    }

    // The whole road once in a game of its own, ended whether the road got through or stopped; the
    // state hash it ends in (0 when it stopped).
    std::uint64_t road(const std::string& name);
    // The road's steps in the running game.
    std::uint64_t playRoad();

    // Where the recording is now, in seconds.
    double recordedSeconds() const {
        return static_cast<double>(soundkit_test::readWav(recording).frames()) / soundkit::System::kRecorderSampleRate;
    }

    // A sound of the finish panel's count-up, at its moment from the count-up's start.
    struct CountUpSound {
        double at;
        const char* eventPath;
    };
    // The count-up is heard with these sounds at their moments, each more like its own than like any
    // other sound of the count-up.
    void expectCountUpHeard(double countUpStart, const std::vector<CountUpSound>& sounds) {
        const std::vector<std::string> candidates{"/General/atomcompt", "/General/badgelose", "/General/badgwin1",
                                                  "/General/badgwin2", "/General/badgwin3", "/General/highscore"};
        runSeconds(kLastSoundSeconds);
        const soundkit_test::Recording heard = soundkit_test::readWav(recording);
        for (std::size_t index = 0; index < sounds.size(); ++index) {
            const CountUpSound& sound = sounds[index];
            // Each sound alone until the next one starts: the win chimes differ only in their later notes.
            const double alone = index + 1 < sounds.size() ? sounds[index + 1].at - sound.at : kLastSoundSeconds;
            const Heard most = mostLike(heard, candidates, countUpStart + sound.at, kSoundStartRadius,
                                        std::min(alone, kLastSoundSeconds));
            EXPECT_EQ(most.eventPath, sound.eventPath) << "at " << sound.at << " s, likeness " << most.likeness;
            EXPECT_GT(most.likeness, 0.3) << sound.eventPath;
        }
    }

    std::string recording;
    bool pictures = true;
    InputScript stageScript;
    InputScript* script = nullptr;
    long levelFrame = 0;
};

std::uint64_t LevelRoadTest::road(const std::string& name) {
    startRecordedGame(name);
    // A road that stops halfway leaves its game running: the next road would start over it.
    const std::uint64_t hash = playRoad();
    endGame();
    return hash;
}

std::uint64_t LevelRoadTest::playRoad() {
    oruk::user& user = oruk::user::sharedUser();

    // The stages of the first world; the first tile holds the focus.
    runningScene()->runAction(noxvale::NXActions::createShowStagesSceneAction(1));
    runSeconds(kLevelSceneChangeSeconds);
    EXPECT_NE(running<noxvale::NXStagesLayer>(), nullptr);
    checkPicture("stages");

    // Its tile: the loading screen with the help, waiting for validate once the stage is built.
    tap(gx::platform::kKeyCodeReturn);
    EXPECT_TRUE(runUntil([this] {
        auto* loading = running<noxvale::NXLoadingLayer>();
        return loading != nullptr && loading->getLoadedScene() != nullptr;
    }, 120));
    runSeconds(1.0f);
    auto* loading = running<noxvale::NXLoadingLayer>();
    EXPECT_NE(loading, nullptr) << "the loading screen waits";
    if (loading != nullptr) {
        EXPECT_TRUE(loading->isHelpShown());
        EXPECT_TRUE(loading->getLabelReady()->isVisible());
    }
    checkPicture("loading");
    tap(gx::platform::kKeyCodeReturn);
    EXPECT_TRUE(runUntil([this] { return level() != nullptr; }, 60));
    if (level() == nullptr) {
        return 0;
    }
    startScript(kFirstStage);

    // To the first checkpoint: saved, the clock running.
    EXPECT_TRUE(play([&user] { return user.getCheckpoint(kFirstStage) >= 1; }));
    EXPECT_TRUE(playContext().clockRunning);
    playFrames(20);
    checkPicture("checkpoint");

    // Pause, the options, back to the menu, back to play.
    NXLevelLayer* first = level();
    noxvale::NXPauseNode* pause = first->getNodePause();
    tap(gx::platform::kKeyCodeEscape);
    EXPECT_FALSE(playContext().levelRunning);
    playFrames(3);
    EXPECT_TRUE(pause->isVisible());
    checkPicture("pause");
    tap(gx::platform::kKeyCodeDownArrow);
    tap(gx::platform::kKeyCodeDownArrow);
    EXPECT_EQ(pause->getFocusButton(), pause->getButtonOptions());
    tap(gx::platform::kKeyCodeReturn);
    playFrames(3);
    EXPECT_TRUE(pause->getNodeOptions()->isVisible());
    checkPicture("options");
    tap(gx::platform::kKeyCodeEscape);
    playFrames(3);
    EXPECT_TRUE(pause->getNodeMenu()->isVisible());
    EXPECT_FALSE(pause->getNodeOptions()->isVisible());
    tap(gx::platform::kKeyCodeEscape);
    playFrames(3);
    EXPECT_FALSE(pause->isVisible());
    EXPECT_TRUE(playContext().levelRunning);

    // The win: the finish panel counts the run up with its sounds, and the run is stored.
    noxvale::NXFinishNode* finish = pause->getNodeFinish();
    EXPECT_TRUE(play([finish] { return finish->isVisible(); }));
    releaseKeys();
    const double countUpStart = recordedSeconds();
    runSeconds(kCountUpSeconds);
    checkPicture("finish");
    EXPECT_GT(finish->getScore(), 0u);
    EXPECT_TRUE(finish->getRecord());
    EXPECT_EQ(user.getScore(kFirstStage), static_cast<int>(finish->getScore()));
    EXPECT_TRUE(user.hasAllAtoms(kFirstStage));
    EXPECT_TRUE(user.hasMolecules(kFirstStage));
    EXPECT_LE(user.getTime(kFirstStage), 60);

    // Every badge and a record: each line's count and close in turn.
    expectCountUpHeard(countUpStart, {{0.0, "/General/atomcompt"},
                                      {0.6, "/General/badgwin1"},
                                      {1.1, "/General/atomcompt"},
                                      {1.7, "/General/badgwin2"},
                                      {2.475, "/General/badgwin3"},
                                      {3.3, "/General/atomcompt"},
                                      {3.9, "/General/highscore"}});

    // Next: the second stage, straight on without the help.
    tap(gx::platform::kKeyCodeReturn);
    NXLevelLayer* second = runUntilLevelAfterLoading(180);
    EXPECT_NE(second, nullptr) << "the second stage came";
    if (second == nullptr) {
        return 0;
    }
    EXPECT_EQ(second->getStage(), kSecondStage);
    EXPECT_EQ(user.getStage(), kSecondStage);

    // Past the flag after the start onto the spikes: the stage again beside that flag, the atoms and the
    // clock as they were.
    DeathWatch death;
    startScript(kSecondStage, "-death");
    EXPECT_TRUE(play([&death] { return death.died; }));
    EXPECT_EQ(user.getCheckpoint(kSecondStage), 2);
    releaseKeys();
    NXLevelLayer* rebuilt = runUntilLevelAfterLoading(180);
    EXPECT_NE(rebuilt, nullptr) << "the stage was built again";
    if (rebuilt == nullptr) {
        return 0;
    }
    runSeconds(1.2f);
    EXPECT_GT(death.atoms, 0u);
    EXPECT_GT(death.elapsed, 0.0f) << "the clock ran from the checkpoint";
    EXPECT_EQ(rebuilt->getAtoms(), death.atoms);
    EXPECT_EQ(playContext().elapsed, death.elapsed);
    EXPECT_EQ(user.getCheckpoint(kSecondStage), 2);
    checkPicture("respawn");
    return stateHash();
}

TEST_F(LevelRoadTest, ThroughTheSampleStagesTwiceAlike) {
    const std::uint64_t first = road("first");
    pictures = false;
    const std::uint64_t second = road("second");
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, second);
}

// The hero reaches the last flag and the player pauses while it celebrates: the win comes during the
// pause and takes the pause's mute and stop away, so the count-up is heard and the level runs on
// behind the finish panel as after any win.
TEST_F(LevelRoadTest, AWinDuringThePauseIsHeardAndRunsOn) {
    startRecordedGame("win-in-pause");
    runningScene()->runAction(noxvale::NXActions::createShowLevelSceneAction(kFirstStage / 100, kFirstStage, true,
                                                                            false));
    ASSERT_TRUE(runUntil([this] { return level() != nullptr; }, 120));
    NXLevelLayer* layer = level();
    ASSERT_TRUE(walkOntoTheLastFlag(layer)) << "the victory began";
    tap(gx::platform::kKeyCodeEscape);
    playFrames(3);
    noxvale::NXPauseNode* pause = layer->getNodePause();
    ASSERT_TRUE(pause->getNodeMenu()->isVisible()) << "paused before the win";
    ASSERT_TRUE(layer->getScene()->getAudioNode()->isEffectsMuted());

    noxvale::NXFinishNode* finish = pause->getNodeFinish();
    ASSERT_TRUE(runUntil([finish] { return finish->isVisible(); }, 300));
    const double countUpStart = recordedSeconds();
    EXPECT_FALSE(layer->getScene()->getAudioNode()->isEffectsMuted());
    EXPECT_TRUE(playContext().levelRunning);
    runSeconds(kCountUpSeconds);

    // No atom and no molecule on the way, inside the time, the stage's first score.
    ASSERT_EQ(finish->getAtoms(), 0u);
    ASSERT_GT(finish->getAtomsNeeded(), 0u);
    ASSERT_FALSE(finish->getMolecule());
    ASSERT_GT(finish->getTimeMargin(), 0);
    ASSERT_TRUE(finish->getRecord());
    expectCountUpHeard(countUpStart, {{0.6, "/General/badgelose"},
                                      {1.1, "/General/atomcompt"},
                                      {1.7, "/General/badgwin1"},
                                      {2.475, "/General/badgelose"},
                                      {3.3, "/General/atomcompt"},
                                      {3.9, "/General/highscore"}});
    endGame();
}

}  // namespace
}  // namespace screens_test
