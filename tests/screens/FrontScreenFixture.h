#pragma once

#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "game/PadNotification.h"
#include "platform/ios/AppDelegate.h"
#include "platform/linux/HeadlessSurface.h"
#include "screens/NXSceneManager.h"
#include "screens/NXSceneNames.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace screens_test {

// How a test presses the game's pad buttons: straight through the pad notification, or as the
// keyboard keys that the application delegate maps to them (back through the engine's keypad).
enum class Input { pad, keys };

// The game over its built bundle (documents, scenes files, art, fonts), in a folder of the test's
// own, on a headless surface (480 × 320 unless the test sets another size before `launch`) with the
// engine's manual clock stepped 1/60 s a frame.
class FrontScreenFixture : public game_test::GameApplicationTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game in the language ("en", "fr"); the director runs a plain first scene.
    void launch(const std::string& language = "en");
    void runFrames(int count);
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Changes to the screen of layer class T as the game does, and lets it come on stage.
    template <typename T>
    T* show() {
        noxvale::NXSceneManager<T>::replaceScene();
        runFrames(2);
        return running<T>();
    }
    // The running screen's layer when it is a T.
    template <typename T>
    T* running() {
        return dynamic_cast<T*>(runningLayer());
    }
    gx::GxNode* runningLayer();
    gx::GxScene* runningScene() { return gx::GxDirector::sharedDirector()->getRunningScene(); }

    // A press and release of the pad button.
    void press(oruk::commons::notification::pad::button button, Input input = Input::pad);
    // The frame on the surface against its golden picture.
    ::testing::AssertionResult looksLike(const std::string& golden);

    gx::platform::HeadlessSurface surface;
    int surfaceWidth = 480;
    int surfaceHeight = 320;
    // The application delegate's key map; it starts nothing.
    std::unique_ptr<AppDelegate> keys;
};

// The game's built bundle folder.
std::string bundleFolder();

// "<name>-<language>" for the golden picture of a screen in a language.
inline std::string goldenName(const std::string& screen, const std::string& language) {
    return screen + "-" + language;
}

}  // namespace screens_test
