#include "game/NXAudioNode.h"

#include "game/NXAudioEventDescription.h"
#include "game/NXAudioEventInstance.h"
#include "game/NXAudioMixer.h"
#include "game/ProgressStore.h"
#include "soundbank/MixerObjects.h"
#include "soundkit/EventDescription.h"
#include "soundkit/EventInstance.h"
#include "soundkit/System.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/WavReading.h"
#include "tests/tools/synth/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using noxvale::NXAudioNode;

// Below this the recorder's dither, not a sound.
constexpr int kQuiet = 64;
constexpr float kFrame = 1.0f / 60.0f;

class NXAudioNodeTest : public game_test::GameApplicationTest {
protected:
    void TearDown() override {
        endNode();
        GameApplicationTest::TearDown();
    }

    // A screen's audio node, kept by the test as a scene keeps it; the previous one ends.
    NXAudioNode& makeNode() {
        endNode();
        node = NXAudioNode::create();
        EXPECT_NE(node, nullptr);
        node->retain();
        return *node;
    }

    // Frames as the director runs them: what the last one let go has gone, then the node updates.
    // As a scene that goes: the node is cleaned up (its update unscheduled) and let go.
    void endNode() {
        if (node != nullptr) {
            node->cleanup();
            node->release();
            node = nullptr;
        }
    }

    void runFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            drainPool();
            node->update(kFrame);
        }
    }

    int instanceCount(const std::string& path) {
        int count = -1;
        EXPECT_EQ(application->eventDescription(path)->getHandle()->getInstanceCount(&count), soundkit::kResultOk);
        return count;
    }

    float faderLevel(const char* bus) {
        float level = -1.0f;
        EXPECT_EQ(application->mixer(bus)->getHandle()->getFaderLevel(&level), soundkit::kResultOk);
        return level;
    }

    // Starts the application recording into a file of the test's folder.
    void startRecording() {
        recording = folder + "/recording.wav";
        setenv(soundkit::kOutputSetting, "wav", 1);
        setenv(soundkit::kRecordingPathSetting, recording.c_str(), 1);
        startApplication();
        unsetenv(soundkit::kRecordingPathSetting);
    }

    // Ends the node and the application, which closes the recording, and reads it.
    soundkit_test::Recording finishRecording() {
        endNode();
        endApplication();
        return soundkit_test::readWav(recording);
    }

    NXAudioNode* node = nullptr;
    std::string recording;
};

// The user's switches reach the buses when a screen's node starts; switched-off effects are not heard.
TEST_F(NXAudioNodeTest, SoundSwitchesSetTheBusesAtStart) {
    struct Case {
        bool effects;
        bool music;
    };
    const Case cases[] = {{false, true}, {true, false}, {true, true}};
    for (const Case& test : cases) {
        startRecording();
        oruk::user::sharedUser().setSetting("effects", test.effects);
        oruk::user::sharedUser().setSetting("music", test.music);
        NXAudioNode& audio = makeNode();
        EXPECT_EQ(audio.isEffectsMuted(), !test.effects);
        EXPECT_EQ(audio.isMusicMuted(), !test.music);
        EXPECT_EQ(faderLevel("/bruitage"), test.effects ? 1.0f : 0.0f);
        EXPECT_EQ(faderLevel("/Reverb"), test.effects ? 1.0f : 0.0f);
        EXPECT_EQ(faderLevel("/background"), test.music ? 1.0f : 0.0f);
        audio.playEvent(4, {});  // the click
        runFrames(20);
        const soundkit_test::Recording heard = finishRecording();
        ASSERT_GT(heard.frames(), 0u);
        if (test.effects) {
            EXPECT_GT(heard.peak(), 1000);
        } else {
            EXPECT_LE(heard.peak(), kQuiet) << "effects off: silence";
        }
    }
}

// Setters act only on a change: a level set elsewhere survives a call that changes nothing.
TEST_F(NXAudioNodeTest, MuteAndPauseSettersActOnChangesOnly) {
    startApplication();
    NXAudioNode& audio = makeNode();
    ASSERT_EQ(application->mixer("/bruitage")->getHandle()->setFaderLevel(0.5f), soundkit::kResultOk);
    audio.setEffectsMuted(false);
    EXPECT_EQ(faderLevel("/bruitage"), 0.5f);
    audio.setEffectsMuted(true);
    EXPECT_EQ(faderLevel("/bruitage"), 0.0f);
    EXPECT_EQ(faderLevel("/Reverb"), 0.0f);
    EXPECT_EQ(faderLevel("/background"), 1.0f);
    audio.setMusicMuted(true);
    EXPECT_EQ(faderLevel("/background"), 0.0f);
    audio.setPaused(true);
    for (const char* bus : {"/bruitage", "/background", "/Reverb"}) {
        bool paused = false;
        ASSERT_EQ(application->mixer(bus)->getHandle()->getPaused(&paused), soundkit::kResultOk);
        EXPECT_TRUE(paused) << bus;
    }
    audio.setPaused(false);
    EXPECT_FALSE(audio.isPaused());
}

// The music belongs to the application: the next screen asking for the same type keeps it.
TEST_F(NXAudioNodeTest, SameMusicTypeOnTheNextScreenKeepsTheInstance) {
    startApplication();
    makeNode().playBackgroundMusic(2);
    noxvale::NXAudioEventInstance* music = application->getBackgroundMusic();
    ASSERT_NE(music, nullptr);
    makeNode().playBackgroundMusic(2);
    EXPECT_EQ(application->getBackgroundMusic(), music);
    runFrames(1);
    EXPECT_EQ(instanceCount("/Music/Background_home"), 1);
    EXPECT_FALSE(music->hasFinished());
    node->playBackgroundMusic(1);
    runFrames(1);
    EXPECT_EQ(instanceCount("/Music/Background_home"), 0) << "a new type stops the old music";
    EXPECT_EQ(instanceCount("/Music/Background_story"), 1);
    node->playBackgroundMusic(9);
    EXPECT_EQ(application->getBackgroundMusic(), nullptr) << "an unknown type is silence";
}

// The type goes with the application: a new one remembers no music, so its first screen starts its own.
TEST_F(NXAudioNodeTest, ANewApplicationStartsTheMusicItIsAskedFor) {
    startApplication();
    makeNode().playBackgroundMusic(2);
    ASSERT_NE(application->getBackgroundMusic(), nullptr);
    endNode();
    startApplication();
    EXPECT_EQ(application->getBackgroundMusicType(), 0u);
    makeNode().playBackgroundMusic(2);
    EXPECT_NE(application->getBackgroundMusic(), nullptr);
    runFrames(1);
    EXPECT_EQ(instanceCount("/Music/Background_home"), 1);
}

TEST_F(NXAudioNodeTest, CharacterLoopRestartsOnTheSameIndexAndStopsOnZero) {
    startApplication();
    NXAudioNode& audio = makeNode();
    audio.setCharacterLoop(1);
    noxvale::NXAudioEventInstance* first = audio.getCharacterLoop();
    ASSERT_NE(first, nullptr);
    soundkit::studio::EventInstance* firstHandle = first->getHandle();
    audio.setCharacterLoop(1);
    ASSERT_NE(audio.getCharacterLoop(), nullptr);
    EXPECT_NE(audio.getCharacterLoop()->getHandle(), firstHandle) << "a new run sound";
    runFrames(1);
    EXPECT_EQ(instanceCount("/Oruk/Oruk_run"), 1) << "the old one stopped";
    audio.setCharacterLoop(7);
    EXPECT_EQ(audio.getCharacterLoop(), nullptr);
    runFrames(1);
    EXPECT_EQ(instanceCount("/Oruk/Oruk_run"), 0);
    audio.setCharacterLoop(3);
    ASSERT_NE(audio.getCharacterLoop(), nullptr);
    audio.setCharacterLoop(0);
    runFrames(1);
    EXPECT_EQ(instanceCount("/Oruk/Oruk_2jump"), 0);
}

// Level data may name events the banks lack: nothing plays and nothing is kept.
TEST_F(NXAudioNodeTest, EventsTheBanksLackPlayNothing) {
    startApplication();
    NXAudioNode& audio = makeNode();
    EXPECT_EQ(audio.startEvent(""), 0u);
    unsigned unknown = audio.startEvent("/Zone/none");
    EXPECT_EQ(unknown, 0u);
    audio.setEventPosition(unknown, 1.0f, 0.0f, 1.0f);
    audio.setEventParameters(unknown, {{"Atompitch", 0.5f}});
    audio.playEvent(11, {});
    audio.playEvent(-1, {});
    audio.playEvent(1, {{"Nopitch", 0.5f}, {"Atompitch", std::numeric_limits<float>::quiet_NaN()}});
    unsigned kept = audio.startEvent("/Oruk/Oruk_run");
    audio.setEventParameters(kept, {{"Nopitch", 0.5f}});
    runFrames(1);
    EXPECT_EQ(instanceCount("/Oruk/Oruk_run"), 1);
}

// Banks made without an effect or a bus of the game: the node starts and plays what is there.
TEST_F(NXAudioNodeTest, BanksLackingAnEffectOrABusStillPlayTheRest) {
    bankwriter::SoundSet sounds = sound_test::gameSoundSet();
    sounds.buses.erase(std::find(sounds.buses.begin(), sounds.buses.end(), "bus:/Reverb"));
    for (bankwriter::SoundSetEvent& event : sounds.events) {
        if (event.bus == "bus:/Reverb") {
            event.bus = "bus:/bruitage";
        }
    }
    sounds.events.erase(std::find_if(sounds.events.begin(), sounds.events.end(),
                                     [](const bankwriter::SoundSetEvent& event) {
                                         return event.path == "event:/General/respawn";
                                     }));
    std::string error;
    ASSERT_TRUE(bankwriter::writeSoundSetFiles(sounds, resources, &error)) << error;
    startApplication();
    oruk::user::sharedUser().setSetting("effects", false);
    NXAudioNode& audio = makeNode();
    EXPECT_EQ(faderLevel("/bruitage"), 0.0f);
    audio.setEffectsMuted(false);
    audio.setPaused(true);
    audio.setPaused(false);
    audio.playEvent(3, {{"Atompitch", 0.5f}});  // "/General/respawn"
    audio.playEvent(4, {});
    runFrames(1);
    EXPECT_EQ(instanceCount("/General/click"), 1);
}

TEST_F(NXAudioNodeTest, KeptEventsHaveDistinctIdsAndStopByThem) {
    startApplication();
    NXAudioNode& audio = makeNode();
    unsigned first = audio.startEvent("/Oruk/Oruk_run");
    unsigned second = audio.startEvent("/Oruk/Oruk_run");
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio.setEventPosition(first, 2.0f, 0.0f, -1.0f);
    runFrames(1);
    EXPECT_EQ(instanceCount("/Oruk/Oruk_run"), 2);
    audio.stopEvent(first);
    EXPECT_EQ(first, 0u);
    runFrames(1);
    EXPECT_EQ(instanceCount("/Oruk/Oruk_run"), 1);
    unsigned stale = 12345;
    audio.stopEvent(stale);
    EXPECT_EQ(stale, 0u) << "an id that is not kept is zeroed too";
    endNode();
    drainPool();
    application->update();
    EXPECT_EQ(instanceCount("/Oruk/Oruk_run"), 0) << "the node's end stops what it kept";
}

// Sound zones re-entered start a one-shot each time: finished ones must not pile up.
TEST_F(NXAudioNodeTest, KeptEventsThatFinishedAreFreed) {
    startRecording();
    NXAudioNode& audio = makeNode();
    const unsigned click = audio.startEvent("/General/click");
    const unsigned loop = audio.startEvent("/Oruk/Oruk_run");
    ASSERT_NE(click, 0u);
    runFrames(1);
    EXPECT_EQ(instanceCount("/General/click"), 1);
    runFrames(20);  // the click lasts 0.08 s
    EXPECT_EQ(instanceCount("/General/click"), 0);
    EXPECT_EQ(instanceCount("/Oruk/Oruk_run"), 1) << "a loop never finishes";
    audio.setEventPosition(click, 1.0f, 0.0f, 1.0f);
    unsigned stopped = loop;
    audio.stopEvent(stopped);
    runFrames(1);
    EXPECT_EQ(instanceCount("/Oruk/Oruk_run"), 0);
}

}  // namespace
