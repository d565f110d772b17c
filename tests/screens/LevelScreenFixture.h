#pragma once

#include "game/PadNotification.h"
#include "tests/screens/FrontScreenFixture.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gx {
class GxNode;
}
namespace noxvale {
class NXLevelLayer;
}

namespace screens_test {

// Every pad event, in the order the pad observers hear them.
class PadRecorder : public oruk::commons::notification::pad::observer {
public:
    PadRecorder() { oruk::commons::notification::pad::observers().insert(this); }
    ~PadRecorder() override { oruk::commons::notification::pad::observers().erase(this); }
    PadRecorder(const PadRecorder&) = delete;
    PadRecorder& operator=(const PadRecorder&) = delete;

    void handle(oruk::commons::notification::pad::button pressedButton, bool pressed) override {
        heard.emplace_back(static_cast<unsigned>(pressedButton), pressed);
    }

    std::vector<std::pair<unsigned, bool>> heard;
};

// A document of the bundle read with the scene framework's loaders, with the messages of the scene
// (none for an empty name).
gx::GxNode* readBundleDocument(const std::string& fileName, const std::string& sceneName = "");

// A finger on the GL view, in the view's points from the top left, as the platform hands touches
// (the mouse is the finger with id 1).
enum class TouchPhase { began, moved, ended, cancelled };
void touchView(TouchPhase phase, long id, float x, float y);

// The game over its bundle with the sample stages, entering a stage as a stage tile or a restart
// enters it: through the loading screen.
class LevelScreenFixture : public FrontScreenFixture {
protected:
    // The level loader's process-wide settings are put back after each test.
    void SetUp() override;
    void TearDown() override;

    // Replaces texts of the level screen in the English scenes file; before `launch`.
    void editLevelTexts(const std::map<std::string, std::string>& texts);
    // Launches the game on the welcome screen.
    void launchOnWelcome(const std::string& language = "en");
    // From the running screen to the stage through the loading screen (pressing validate when it
    // waits with the help), as a fresh start; the level screen once on stage, or null.
    noxvale::NXLevelLayer* enterStage(int stageId, bool help = false);
    // Frames until the condition holds, at most `frames`; whether it holds.
    bool runUntil(const std::function<bool()>& condition, int frames);
    // Frames until the loading screen has come and a level screen after it, at most `frames`; that
    // level screen, or null. A new build is told from the old one by the loading screen between,
    // never by address: the new screen may be built where the freed one was.
    noxvale::NXLevelLayer* runUntilLevelAfterLoading(int frames);
    // Puts the stage's hero beside its last flag once he may act and walks him onto it by the right
    // arrow; whether his victory began.
    bool walkOntoTheLastFlag(noxvale::NXLevelLayer* level);
    // Ends the game as a process ends, so the next launch starts afresh over the stored settings.
    void endGame();

private:
    struct LevelSettings {
        float pointsPerMeter;
        bool paused;
        int deviceCode;
        std::string hdSuffix;
        std::string hd2Suffix;
        float convertRatioX;
        float convertRatioY;
    } savedSettings_{};
};

// Where the particles' random sequence starts in every test.
constexpr unsigned kParticleSeed = 5489;

// Time for a press's click, the 0.1 s wait and the next scene's entry.
constexpr float kLevelSceneChangeSeconds = 0.5f;

}  // namespace screens_test
