#pragma once

#include "game/Checkpoint.h"
#include "game/Notification.h"
#include "engine/scene/GxTime.h"
#include "game/PlayContext.h"
#include "platform/ios/InputScript.h"
#include "tests/game/GameTestSupport.h"
#include "tools/levelkit/HeadlessLevelWindow.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LevelLoader;
namespace noxvale {
class NXLeveleditorNode;
}
namespace oruk::sprites {
class character;
}

namespace stages_test {

// The stages' scripted inputs, kept with these tests.
std::string scriptPath(int stageId, const std::string& suffix = "");

// What the game tells while a stage plays: every newly saved checkpoint in order, and the hero's win
// and death as the frames on which they were posted (0 when not).
class PlayRecorder : public gx::GxObject, public oruk::checkpoint_notification::observer {
public:
    void notify(unsigned int id, bool last, bool newlySaved) override;
    void onWin(gx::GxObject*);
    void onDeath(gx::GxObject*);

    long frame = 0;
    std::vector<unsigned> savedCheckpoints;
    long wonAt = 0;
    long diedAt = 0;
};

// A stage of the built bundle as the game runs it: the bundle is the resource root (its scenes file,
// level documents, sheets, 1× art, particles and banks), the application and its contexts are the
// game's, and a level node built for the current stage runs in the director's scene on a 480 × 320
// headless window, one display tick per frame, while the level runs. The user's progress lives in the
// test's own folder.
class BundleStageTest : public game_test::GameFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the stage current and builds its level node in a new running scene (one tick), the clock
    // reading the given time; null when the build fails.
    noxvale::NXLeveleditorNode* startStage(int stageId, const gx::gxTimeRecord& clockStart = {2000, 0});
    // Ends the running scene and with it the level node.
    void endStage();
    // A full restart of the current stage's progress: no checkpoint saved, nothing collected.
    void forgetProgress();
    // One display tick, counted by the recorder.
    void tick();
    // Plays the script's events frame by frame from the stage's first frame until `frames` frames have
    // run or the hero has won or died; the state hash after every frame. `afterFrame` runs after each.
    std::vector<std::uint64_t> play(InputScript& script, long frames,
                                    const std::function<void()>& afterFrame = nullptr);
    // As `play`, with the events given in the order of their frames; stops early once `done` holds
    // after a frame.
    void playEvents(const std::vector<InputScript::Event>& events, long frames, const std::function<bool()>& done);

    // The hash of the running stage's view and world: the level node's position (the camera), then
    // every body's position, angle and velocity, in the world's body order.
    std::uint64_t stateHash() const;
    oruk::sprites::character* hero() const;
    LevelLoader* loader() const;
    // The ids of the running stage's checkpoints, in increasing order.
    std::vector<unsigned> checkpointIds() const;
    static oruk::context& playContext();

    levelkit::HeadlessLevelWindow window;
    std::unique_ptr<game_test::TestApplication> application;
    noxvale::NXLeveleditorNode* node = nullptr;  // held by its scene
    PlayRecorder* recorder = nullptr;            // owned

private:
    struct SavedSettings {
        float pointsPerMeter;
        int deviceCode;
        std::string hdSuffix;
        std::string hd2Suffix;
        gx::GxPoint convertRatio;
    } saved_{};
};

}  // namespace stages_test
