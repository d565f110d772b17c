#include "engine/core/GxDictionary.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDirector.h"
#include "platform/ios/GxEGLView.h"
#include "screens/NXScene.h"
#include "screens/NXSceneLoaders.h"
#include "screens/NXSceneManager.h"
#include "tests/screens/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace screens_test {
namespace {

// A panel whose read ends in an exception that is no logic error.
class ThrowingPanel : public TestPanel {
public:
    void onNodeLoaded(gx::GxNode*, gx::extension::GxNodeLoader*) override {
        throw std::runtime_error("the panel cannot be read");
    }
};

// A layer whose init skips the document node's, so it has no dispatchers.
class SkippingLayer : public LayerNode {
public:
    bool init() override { return gx::GxLayer::init(); }
    void onEnterBefore() override {}
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton*, unsigned int) override {
        return nullptr;
    }
};

// A screen whose scene's document has another screen's layer at its root.
class ElsewhereLayer : public LayerNode {
public:
    void onEnterBefore() override {}
    gx::GxAction* createPressActionForButton(gx::extension::GxControlButton*, unsigned int) override {
        return nullptr;
    }
};

}  // namespace
}  // namespace screens_test

namespace noxvale {

template <>
struct NXSceneName<screens_test::ElsewhereLayer> {
    static constexpr const char* kName = "next";
};

}  // namespace noxvale

namespace screens_test {
namespace {

// The loader of the throwing panel, kept here so that its holders can be counted.
gx::extension::GxNodeLoader* throwingPanelLoader() {
    static gx::extension::GxNodeLoader* loader = [] {
        gx::extension::GxNodeLoader* made = ThrowingPanel::Loader<ThrowingPanel>::loader();
        made->retain();
        return made;
    }();
    return loader;
}

// The test scenes, and a "throwing" scene whose document holds a throwing panel.
class SceneRefusalTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        static const bool registered = [] {
            noxvale::gameNodeLoaders().push_back({"ThrowingPanel", &throwingPanelLoader});
            return true;
        }();
        (void)registered;
        const std::string scenesFile = resourcePath("oruk.plist");
        gx::GxDictionary* root = gx::GxDictionary::createWithContentsOfFile(scenesFile.c_str());
        ASSERT_NE(root, nullptr);
        auto* scenes = static_cast<gx::GxDictionary*>(root->objectForKey("scenes"));
        gx::GxDictionary* throwing = gx::GxDictionary::create();
        throwing->setObject(gx::GxString::create("throwing"), "filename");
        throwing->setObject(gx::GxDictionary::create(), "messages");
        scenes->setObject(throwing, "throwing");
        writeScenes("oruk.plist", root);
        writeDocument("throwing", node("NextLayer", 1, nlohmann::json::array({node("ThrowingPanel", 2)})));
    }
};

// Every exception out of a document read leaves the autorelease pool and the loader library as
// they were, and passes on to the caller.
TEST_F(SceneRefusalTest, AnExceptionWhileReadingLeavesThePoolAndTheLibrary) {
    launch();
    gx::GxAutoreleasePool* poolBefore = gx::GxPoolManager::sharedPoolManager()->getCurrentPool();
    const auto loaderHolders = throwingPanelLoader()->retainCount();
    EXPECT_THROW(noxvale::NXScene::create("throwing"), std::runtime_error);
    EXPECT_EQ(gx::GxPoolManager::sharedPoolManager()->getCurrentPool(), poolBefore);
    EXPECT_EQ(throwingPanelLoader()->retainCount(), loaderHolders) << "the library is released";
}

struct BrokenScene {
    const char* name;
    // Built as the elsewhere screen, whose scene's document has another screen's root.
    bool asElsewhere;
};

class SceneNotBuiltTest : public SceneRefusalTest, public ::testing::WithParamInterface<BrokenScene> {};

// A scene that is not built leaves the design resolution, the frame interval and the content
// scale as they were.
TEST_P(SceneNotBuiltTest, ChangesNoDisplaySetting) {
    launch();
    gx::GxEGLView* view = gx::GxEGLView::sharedOpenGLView();
    gx::GxDirector* director = gx::GxDirector::sharedDirector();
    const gx::GxSize design = view->getDesignResolutionSize();
    const gx::ResolutionPolicy policy = view->getResolutionPolicy();
    const double interval = director->getAnimationInterval();
    const float contentScale = director->getContentScaleFactor();
    view->setDesignResolutionSize(100.0f, 200.0f, gx::kResolutionShowAll);
    director->setAnimationInterval(1.0 / 30.0);
    director->setContentScaleFactor(3.0f);
    bool setupRan = false;
    gx::GxScene* scene = nullptr;
    if (GetParam().asElsewhere) {
        scene = noxvale::NXSceneManager<ElsewhereLayer>::buildScene([&setupRan](ElsewhereLayer*) { setupRan = true; });
    } else {
        scene = noxvale::NXScene::create(GetParam().name);
    }
    EXPECT_EQ(scene, nullptr);
    EXPECT_FALSE(setupRan) << "no setup is handed a layer that is not its screen's";
    EXPECT_EQ(view->getDesignResolutionSize().width, 100.0f);
    EXPECT_EQ(view->getDesignResolutionSize().height, 200.0f);
    EXPECT_EQ(view->getResolutionPolicy(), gx::kResolutionShowAll);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
    EXPECT_EQ(director->getContentScaleFactor(), 3.0f);
    view->setDesignResolutionSize(design.width, design.height, policy);
    director->setContentScaleFactor(contentScale);
    director->setAnimationInterval(interval);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneNotBuiltTest,
                         ::testing::Values(BrokenScene{"unknown", false}, BrokenScene{"nomessages", false},
                                           BrokenScene{"nodocument", false}, BrokenScene{"panelroot", false},
                                           BrokenScene{"badselector", false}, BrokenScene{"elsewhere", true}),
                         [](const ::testing::TestParamInfo<BrokenScene>& info) {
                             return std::string(info.param.name);
                         });

// A document node whose init skipped the base's has no dispatchers: it still enters and leaves
// the stage.
TEST_F(SceneRefusalTest, ANodeWithoutDispatchersEntersAndLeavesTheStage) {
    launch();
    noxvale::NXScene* scene = showScene("next");
    ASSERT_NE(scene, nullptr);
    auto* layer = new SkippingLayer();
    ASSERT_TRUE(layer->init());
    EXPECT_EQ(layer->getKeyboardDispatcher(), nullptr);
    scene->addChild(layer);
    layer->release();
    runFrames(1);
    EXPECT_TRUE(layer->isRunning());
    layer->removeFromParentAndCleanup(true);
    runFrames(1);
}

}  // namespace
}  // namespace screens_test
