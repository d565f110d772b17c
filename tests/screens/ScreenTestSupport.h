#pragma once

#include "engine/content/GxLabelTTF.h"
#include "engine/scene/GxLayer.h"
#include "engine/ui/GxClassLoaders.h"
#include "engine/ui/GxControlButton.h"
#include "platform/ios/GxEGLView.h"
#include "platform/linux/HeadlessSurface.h"
#include "screens/NXApplicationScene.h"
#include "screens/NXFocusButtonHandler.h"
#include "screens/NXLabelTTF.h"
#include "screens/NXNode.h"
#include "screens/NXSceneManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/WavReading.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace screens_test {

using LayerNode = noxvale::NXNode<gx::GxLayer, gx::extension::GxLayerLoader>;
using PlainNode = noxvale::NXNode<gx::GxNode, gx::extension::GxNodeLoader>;

// Tags of the document nodes, in the order the progress walk reaches them, as they record it.
extern std::vector<int> visitedTags;

// A panel of a test document: records the progress walk.
class TestPanel : public PlainNode {
public:
    void onEnterBefore() override {}
    void visitTotals(const oruk::user::totals_record&) override { visitedTags.push_back(getTag()); }
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton*, unsigned int) override {
        return nullptr;
    }
};

// The root of the test documents: three buttons in a focus cycle, two labels and a panel. Each
// button's press action comes from `pressAction`.
class TestLayer : public LayerNode, public noxvale::NXFocusButtonHandler {
public:
    bool onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) override;
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton* sender, unsigned int) override;
    gx::extension::GxControlButton* getDefaultFocusButton() override { return buttonSecond; }
    gx::extension::GxControlButton* getNextFocusButton(gx::extension::GxControlButton* current,
                                                       bool forward) override;
    void onEnterBefore() override { ++entries; }
    void visitTotals(const oruk::user::totals_record&) override { visitedTags.push_back(getTag()); }

    gx::extension::GxControlButton* buttonFirst = nullptr;
    gx::extension::GxControlButton* buttonSecond = nullptr;
    gx::extension::GxControlButton* buttonThird = nullptr;
    noxvale::NXLabelTTF* labelTitle = nullptr;
    noxvale::NXLabelTTF* labelScore = nullptr;
    TestPanel* nodePanel = nullptr;

    std::function<gx::GxAction*(gx::extension::GxControlButton*)> pressAction;
    int pressActionsMade = 0;
    int entries = 0;
};

// A layer that is no focus handler: the scene a press leads to.
class NextLayer : public LayerNode {
public:
    void onEnterBefore() override {}
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton*, unsigned int) override {
        return nullptr;
    }
};

// A root that is a document node but no layer.
class PanelRoot : public TestPanel {};

// The game's own application, drawing through the program's GL view: its first scene chooses the
// first screen.
class GameApplication : public oruk::application {
public:
    GameApplication() {
        setOpenGLViewSource([] { return gx::GxEGLView::sharedOpenGLView(); });
        NXApplicationScene::registerAsFirstScene(*this);
    }
};

// A headless game over the generated banks with the test documents and scenes file written:
// "story" and "other" read the same document with different messages, "next" leads on, and the
// broken scenes of the refusal tests.
class ScreenTest : public game_test::GameApplicationTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game on a surface of the size; the director runs a plain first scene.
    void launch(int width = 480, int height = 320);
    // The same, with the sound kit recording into `recording`.
    void launchRecording();
    // Ends the game, which closes the recording, and reads it.
    soundkit_test::Recording finishRecording();
    // Frames of 1/60 s through the director's main loop.
    void runFrames(int count);
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Builds the scene and makes it the running one (after one frame).
    noxvale::NXScene* showScene(const std::string& name);
    TestLayer* layerOf(noxvale::NXScene* scene);
    // What the director runs now.
    gx::GxScene* runningScene();

    void writeDocument(const std::string& fileName, const nlohmann::json& root);

    gx::platform::HeadlessSurface surface;
    std::string recording;
};

// Document descriptions for the document writer.
nlohmann::json button(const std::string& member, const std::string& selector = "onPressButton");
nlohmann::json label(const std::string& member, const std::string& documentText);
nlohmann::json node(const std::string& className, int tag, const nlohmann::json& children = nlohmann::json::array());
// The test layer with its three buttons, two labels and a panel holding a panel.
nlohmann::json testLayerDocument(const std::string& thirdSelector = "onPressButton");

}  // namespace screens_test

namespace noxvale {

template <>
struct NXSceneName<screens_test::NextLayer> {
    static constexpr const char* kName = "next";
};
template <>
struct NXSceneName<screens_test::TestLayer> {
    static constexpr const char* kName = "story";
};

}  // namespace noxvale
