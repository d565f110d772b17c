/*
 * Supports the screen tests with a fixture and document builders. Before each test it registers
 * the test node classes in the game's loader list, writes a scenes file and compiled GUI documents
 * into the test's resource folder, and switches the clock to manual. Tests call launch or
 * launchRecording first, then drive the game with showScene and runFrames, and inspect it through
 * layerOf or runningScene; TearDown purges the director and restores the wall clock. TestLayer
 * binds the document's named members and cycles focus through its three buttons. visitedTags is
 * shared by every test node: SetUp clears it and visitTotals appends to it.
 */
#include "tests/screens/ScreenTestSupport.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxTime.h"
#include "platform/ios/GxEGLView.h"
#include "screens/NXScene.h"
#include "screens/NXSceneLoaders.h"
#include "soundkit/System.h"
#include "tools/guiwriter/GuiDocumentWriter.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace screens_test {

// Global, so nodes made by the loaders can record tags without a handle on the fixture. Each SetUp
// clears it, so one test's walk never shows up in the next.
std::vector<int> visitedTags;

namespace {

// One frame of about 1/60 s, in microseconds: 60 × 16667 = 1,000,020, so 60 frames move the manual
// clock just over one second.
constexpr int64_t kFrameMicroseconds = 16667;

// Returns true whenever the name matches, even if the cast fails and leaves the member null.
// Callers therefore stop at the first matching name, and a node of the wrong type shows up as a
// null member rather than as an unhandled name.
template <typename Target>
bool bindMember(const char* name, const char* wanted, gx::GxNode* node, Target*& member) {
    if (std::strcmp(name, wanted) != 0) {
        return false;
    }
    member = dynamic_cast<Target*>(node);
    return true;
}

// Gives each test node class the factory shape the loader list takes, through the class's own
// nested Loader template. The `template` keyword is needed because Loader depends on Node.
template <typename Node>
gx::extension::GxNodeLoader* makeLoader() {
    return Node::template Loader<Node>::loader();
}

// The loader list lives for the whole process and push_back would add the same entries again for
// each test. The static flag therefore makes registration run once, even though every SetUp calls
// it.
void registerTestNodeLoaders() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    std::vector<noxvale::NXNodeLoaderEntry>& entries = noxvale::gameNodeLoaders();
    entries.push_back({"TestLayer", &makeLoader<TestLayer>});
    entries.push_back({"TestPanel", &makeLoader<TestPanel>});
    entries.push_back({"NextLayer", &makeLoader<NextLayer>});
    entries.push_back({"PanelRoot", &makeLoader<PanelRoot>});
}

// A null messages pointer leaves the "messages" key out entirely, as for "nomessages". An empty
// map still writes an empty dictionary, as for "next", so the loader sees these as two different
// cases.
gx::GxDictionary* sceneEntry(const std::string& fileName, const std::map<std::string, std::string>* messages) {
    gx::GxDictionary* entry = gx::GxDictionary::create();
    entry->setObject(gx::GxString::create(fileName), "filename");
    if (messages != nullptr) {
        gx::GxDictionary* texts = gx::GxDictionary::create();
        for (const auto& [key, text] : *messages) {
            texts->setObject(gx::GxString::create(text), key);
        }
        entry->setObject(texts, "messages");
    }
    return entry;
}

}  // namespace

// Only members aimed at this layer are bound here. Any other target returns false, so the caller
// can offer the member elsewhere.
bool TestLayer::onAssignGuiMemberVariable(gx::GxObject* target, const char* memberVariableName, gx::GxNode* node) {
    if (target != static_cast<gx::GxObject*>(this)) {
        return false;
    }
    // Each bound label gets its member name as its key. These are the same names the scenes file
    // uses as message keys, for example "labelTitle".
    if (bindMember(memberVariableName, "labelTitle", node, labelTitle) ||
        bindMember(memberVariableName, "labelScore", node, labelScore)) {
        // bindMember has already stored the cast, so this only picks which label matched. A null
        // result means the node was no NXLabelTTF: it gets no key, but the name still counts as
        // handled.
        noxvale::NXLabelTTF* bound = std::strcmp(memberVariableName, "labelTitle") == 0 ? labelTitle : labelScore;
        if (bound != nullptr) {
            bound->setKey(memberVariableName);
        }
        return true;
    }
    return bindMember(memberVariableName, "buttonFirst", node, buttonFirst) ||
           bindMember(memberVariableName, "buttonSecond", node, buttonSecond) ||
           bindMember(memberVariableName, "buttonThird", node, buttonThird) ||
           bindMember(memberVariableName, "nodePanel", node, nodePanel);
}

// Counts every request, even when pressAction is empty and null is returned, so tests can check
// how often the layer was asked.
gx::GxAction* TestLayer::createPressActionForButton(gx::extension::GxControlButton* sender, unsigned int) {
    ++pressActionsMade;
    return pressAction ? pressAction(sender) : nullptr;
}

// Focus moves round the cycle first → second → third. Adding 2 modulo 3 steps back by one:
// backward from buttonFirst (index 0) gives (0+2)%3 = 2, buttonThird, and forward from buttonThird
// gives (2+1)%3 = 0. A button outside the cycle keeps the focus.
gx::extension::GxControlButton* TestLayer::getNextFocusButton(gx::extension::GxControlButton* current,
                                                              bool forward) {
    gx::extension::GxControlButton* const cycle[] = {buttonFirst, buttonSecond, buttonThird};
    for (int index = 0; index < 3; ++index) {
        if (cycle[index] == current) {
            return cycle[(index + (forward ? 1 : 2)) % 3];
        }
    }
    return current;
}

// The base SetUp runs first because `resources`, used below, comes from it.
void ScreenTest::SetUp() {
    GameApplicationTest::SetUp();
    registerTestNodeLoaders();
    visitedTags.clear();
    // The game's font from the bundle, as the program finds it.
    std::filesystem::create_directory_symlink(std::string(GX_TEST_SOURCE_DIR) + "/resources/fonts",
                                              resources + "/fonts");
    // "story" and "other" both read the "test" document but carry different texts, so a test can
    // tell which scene's messages a label got.
    const std::map<std::string, std::string> storyTexts{{"labelTitle", "Story title"}, {"labelScore", "%d/%d"}};
    const std::map<std::string, std::string> otherTexts{{"labelTitle", "Other title"}, {"labelScore", "%d of %d"}};
    const std::map<std::string, std::string> noTexts;
    gx::GxDictionary* scenes = gx::GxDictionary::create();
    scenes->setObject(sceneEntry("test", &storyTexts), "story");
    scenes->setObject(sceneEntry("test", &otherTexts), "other");
    scenes->setObject(sceneEntry("next", &noTexts), "next");
    scenes->setObject(sceneEntry("next", &noTexts), "display");
    // The broken scenes. "nomessages" has no messages entry, and "nodocument" names a file that is
    // never written. "badselector"'s document gives its third button the selector "onQuit", and
    // "panelroot"'s document has a root that is no layer.
    scenes->setObject(sceneEntry("test", nullptr), "nomessages");
    scenes->setObject(sceneEntry("absent", &noTexts), "nodocument");
    scenes->setObject(sceneEntry("badselector", &noTexts), "badselector");
    scenes->setObject(sceneEntry("panelroot", &noTexts), "panelroot");
    gx::GxDictionary* root = gx::GxDictionary::create();
    root->setObject(scenes, "scenes");
    writeScenes("oruk.plist", root);

    // Each name becomes UI/scene_<name>.gui under resources, so it must match a scenes-file
    // "filename" above.
    writeDocument("test", testLayerDocument());
    writeDocument("next", node("NextLayer", 1));
    writeDocument("badselector", testLayerDocument("onQuit"));
    writeDocument("panelroot", node("PanelRoot", 1));
    // From here on, time moves only when runFrames advances the manual clock, which keeps frame
    // timing the same on every run.
    gx::GxTime::useManualClock(gx::gxTimeRecord{1000, 0});
}

// The director is purged before the wall clock comes back and before the base TearDown, so this
// test's scenes are gone first.
void ScreenTest::TearDown() {
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    director->purgeDirector();
    gx::GxTime::useWallClock();
    GameApplicationTest::TearDown();
}

// A failed ASSERT here returns only from launch; the failure is recorded, but the caller goes on.
void ScreenTest::launch(int width, int height) {
    ASSERT_TRUE(surface.create(width, height));
    // The GL view lives for the process: it takes this test's frame.
    gx::GxEGLView::sharedOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // One frame after startAnimation, the director has drawn the first scene the application
    // chose.
    ASSERT_TRUE(startApplication().applicationDidFinishLaunching());
    gx::GxDirector::sharedDirector()->startAnimation();
    runFrames(1);
}

// The recording path is set only for the launch and then removed, while the wav output setting
// stays.
void ScreenTest::launchRecording() {
    recording = folder + "/recording.wav";
    setenv(soundkit::kOutputSetting, "wav", 1);
    setenv(soundkit::kRecordingPathSetting, recording.c_str(), 1);
    launch();
    unsetenv(soundkit::kRecordingPathSetting);
}

// The director is purged before the application ends; the file is read only after that.
soundkit_test::Recording ScreenTest::finishRecording() {
    gx::GxDirector::sharedDirector()->purgeDirector();
    endApplication();
    return soundkit_test::readWav(recording);
}

void ScreenTest::runFrames(int count) {
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    for (int frame = 0; frame < count; ++frame) {
        gx::GxTime::advanceManualClock(kFrameMicroseconds);
        director->mainLoop();
    }
}

// A refused scene comes back as null and leaves the director alone. The single frame lets
// replaceScene take effect before the caller looks.
noxvale::NXScene* ScreenTest::showScene(const std::string& name) {
    noxvale::NXScene* scene = noxvale::NXScene::create(name);
    if (scene != nullptr) {
        gx::GxDirector::sharedDirector()->replaceScene(scene);
        runFrames(1);
    }
    return scene;
}

// Returns the first child that is a TestLayer. A null scene, a scene without children, or one
// without such a child (as "next", with a NextLayer) gives null.
TestLayer* ScreenTest::layerOf(noxvale::NXScene* scene) {
    gx::GxArray* children = scene != nullptr ? scene->getChildren() : nullptr;
    for (unsigned index = 0; children != nullptr && index < children->count(); ++index) {
        if (auto* layer = dynamic_cast<TestLayer*>(children->objectAtIndex(index))) {
            return layer;
        }
    }
    return nullptr;
}

gx::GxScene* ScreenTest::runningScene() {
    return gx::GxDirector::sharedDirector()->getRunningScene();
}

// If compiling fails, the ASSERT returns before anything is written, so the scene then finds no
// document. create_directories has no effect when the folder already exists.
void ScreenTest::writeDocument(const std::string& fileName, const nlohmann::json& root) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(guiwriter::compileGuiDocument({{"root", root}}, &bytes, &error)) << error;
    const std::string path = resources + "/UI/scene_" + fileName + ".gui";
    std::filesystem::create_directories(resources + "/UI");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The selector is written into the gxControl block with the root as its target, so a bad name such
// as "onQuit" ends up in the compiled document unchanged.
nlohmann::json button(const std::string& member, const std::string& selector) {
    return {{"class", "GxControlButton"},
            {"member", {{"target", "root"}, {"name", member}}},
            {"properties",
             {{{"type", "Size"}, {"name", "contentSize"}, {"value", {40, 20, 0}}},
              {{"type", "BlockGxControl"}, {"name", "gxControl"}, {"value", {selector, "root", 1}}}}}};
}

// documentText is what the compiled document holds, so tests can tell it apart from the text a
// scene's messages supply.
nlohmann::json label(const std::string& member, const std::string& documentText) {
    return {{"class", "GxLabelTTF"},
            {"member", {{"target", "root"}, {"name", member}}},
            {"properties",
             {{{"type", "FontTTF"}, {"name", "fontName"}, {"value", "Helvetica"}},
              {{"type", "FloatScale"}, {"name", "fontSize"}, {"value", {16, 0}}},
              {{"type", "Text"}, {"name", "string"}, {"value", documentText}}}}};
}

// The tag is the node's only property. Children default to an empty array, so leaf nodes need no
// third argument.
nlohmann::json node(const std::string& className, int tag, const nlohmann::json& children) {
    return {{"class", className},
            {"properties", {{{"type", "Integer"}, {"name", "tag"}, {"value", tag}}}},
            {"children", children}};
}

// Tags are root 1, the bound panel 2 with its inner panel 3, and a loose panel 4 that no member
// binds. thirdSelector replaces only the third button's selector.
nlohmann::json testLayerDocument(const std::string& thirdSelector) {
    nlohmann::json panel = node("TestPanel", 2, nlohmann::json::array({node("TestPanel", 3)}));
    panel["member"] = {{"target", "root"}, {"name", "nodePanel"}};
    nlohmann::json root = node("TestLayer", 1);
    root["extraProperties"] = {{{"type", "Check"}, {"name", "touchEnabled"}, {"value", true}}};
    root["children"] = {button("buttonFirst"),         button("buttonSecond"),
                        button("buttonThird", thirdSelector), label("labelTitle", "document title"),
                        label("labelScore", "document score"), panel, node("TestPanel", 4)};
    return root;
}

}  // namespace screens_test
