/*
 * Checks the loader library's name-to-loader table, and a full screen document read through it.
 * The library tests expect three things: registering under a taken name keeps the first loader,
 * unregistering frees the name, and purging gives back the retain the library took.
 * ScreenDocumentTest writes one document whose root is a BindingNode. Its nine member nodes cover
 * the engine node classes, and each is bound by name to that root. Every test then fetches nodes
 * through bound<Node>() and checks the properties or handlers the document set on them.
 */
#include "engine/content/GxLabelTTF.h"
#include "engine/content/GxMenu.h"
#include "engine/content/GxMenuItemImage.h"
#include "engine/content/GxParticleSystemQuad.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxLayerColor.h"
#include "engine/ui/GxClassLoaders.h"
#include "engine/ui/GxControlButton.h"
#include "engine/ui/GxControlLoaders.h"
#include "engine/ui/GxScale9Sprite.h"
#include "engine/ui/GxScrollView.h"
#include "tests/engine/ui/GuiDocumentTestSupport.h"

#include <gtest/gtest.h>

namespace gx::test {
namespace {

using extension::GxNodeLoader;
using extension::GxNodeLoaderLibrary;

using LoaderLibraryTest = GuiDocumentTest;

TEST_F(LoaderLibraryTest, PresentNameKeepsItsLoaderUntilUnregistered) {
    // The fixture's library comes with the engine loaders already registered, so this name is
    // taken before the test starts.
    GxNodeLoader* original = library->getGxNodeLoader("GxControlButton");
    ASSERT_NE(original, nullptr);
    auto* offered = extension::GxControlButtonLoader::loader();
    // Registering under a name that is already present is expected to be ignored, leaving the
    // first loader in place.
    library->registerGxNodeLoader("GxControlButton", offered);
    EXPECT_EQ(library->getGxNodeLoader("GxControlButton"), original);
    // The library took no reference to the refused loader, so it holds only the one it was created
    // with.
    EXPECT_EQ(offered->retainCount(), 1u);

    auto* replacement = extension::GxLabelTTFLoader::loader();
    // Unregistering first frees the name, so this registration, unlike the one above, does replace
    // the loader.
    library->unregisterGxNodeLoader("GxLabelTTF");
    library->registerGxNodeLoader("GxLabelTTF", replacement);
    EXPECT_EQ(library->getGxNodeLoader("GxLabelTTF"), replacement);
    // An unknown name yields null rather than any default loader.
    EXPECT_EQ(library->getGxNodeLoader("NeverRegistered"), nullptr);
    // Unregistering a name that was never there is expected to pass quietly.
    library->unregisterGxNodeLoader("NeverRegistered");
}

// Emptying the library without releasing its loaders would leak each one; both forms release.
TEST_F(LoaderLibraryTest, PurgeReleasesTheLoadersWithOrWithoutTheFlag) {
    // Runs once with each flag value, each time with a fresh library and loader, so both runs
    // start from the same counts.
    for (bool release : {false, true}) {
        auto* own = new GxNodeLoaderLibrary();
        auto* loader = new GxNodeLoader();
        own->registerGxNodeLoader("Kept", loader);
        // Created at one, the loader gains one retain from the library, which purge must give
        // back.
        EXPECT_EQ(loader->retainCount(), 2u);
        own->purge(release);
        EXPECT_EQ(own->getGxNodeLoader("Kept"), nullptr);
        EXPECT_EQ(loader->retainCount(), 1u) << "release flag " << release;
        // Both objects came from new with a count of one; these releases balance that after the
        // checks.
        loader->release();
        own->release();
    }
}

// Builds and reads one screen document per test, so each test gets freshly loaded nodes.
class ScreenDocumentTest : public GuiDocumentTest {
protected:
    void SetUp() override {
        GuiDocumentTest::SetUp();
        // The document root is a BindingNode, so its loader must be registered before read().
        library->registerGxNodeLoader("BindingNode", extension::autoreleasedLoader<BindingNodeLoader>());
        const std::string pixel = std::string(GUI_TEST_FOLDER) + "/screen-pixel.png";
        // A 4 × 4 white image loaded by the sprite, the scale-9 frame, the particle texture and
        // the menu item; the sprite's content width of 4 comes from it.
        picture(pixel, 4, 4, [](int, int) { return gxColor4B{255, 255, 255, 255}; });
        // A separate 100 × 400 document that the scroll view loads as its container, so the
        // container height of 400 differs from the 200 view height.
        const std::string list = writeDocument("list.gui", guiDocument(guiNode(
            "GxNode", {guiProperty("Size", "contentSize", {100, 400, 0})})));
        json root = guiNode(
            "BindingNode", {guiProperty("Check", "touchEnabled", true)},
            {member(guiNode("GxLayerColor", {guiProperty("Color3", "color", {10, 20, 30}),
                                             guiProperty("Byte", "opacity", 128),
                                             guiProperty("Check", "isKeyboardEnabled", true)}),
                    "background"),
             member(guiNode("GxSprite", {guiProperty("SpriteFrame", "displayFrame", {"", pixel}),
                                         guiProperty("Flip", "flip", {true, false})}),
                    "logo"),
             member(guiNode("GxLabelTTF", {guiProperty("FontTTF", "fontName", "Serif"),
                                           guiProperty("Text", "string", "Welcome"),
                                           guiProperty("FloatScale", "fontSize", {18, 0})}),
                    "title"),
             member(guiNode("GxControlButton",
                            {guiProperty("String", "title|1", "Play"), guiProperty("String", "title|2", "Go!"),
                             guiProperty("String", "sound", "click"), guiProperty("Check", "zoomOnTouchDown", false),
                             guiProperty("BlockGxControl", "gxControl", {"onPress", "root", 32})}),
                    "play"),
             member(guiNode("GxScale9Sprite", {guiProperty("SpriteFrame", "spriteFrame", {"", pixel}),
                                               guiProperty("Float", "insetLeft", 1),
                                               guiProperty("Size", "contentSize", {1, 1, 0}),
                                               guiProperty("Size", "preferedSize", {80, 30, 0})}),
                    "frame"),
             member(guiNode("GxParticleSystemQuad", {guiProperty("FloatVar", "life", {2, 0.5}),
                                                     guiProperty("Integer", "totalParticles", 20),
                                                     guiProperty("Texture", "texture", pixel)}),
                    "sparks"),
             member(guiNode("GxMenu", {}, {member(guiNode("GxMenuItemImage",
                                                          {guiProperty("SpriteFrame", "normalSpriteFrame", {"", pixel}),
                                                           guiProperty("Block", "block", {"onPick", "root"})}),
                                                  "item")}),
                    "menu"),
             member(guiNode("GxScrollView", {guiProperty("Size", "contentSize", {100, 200, 0}),
                                             guiProperty("Check", "clipsToBounds", true),
                                             guiProperty("GuiFile", "container", list)}),
                    "scroller")});
        // Null when the root that was read is not a BindingNode; each test asserts on that first.
        screen = dynamic_cast<BindingNode*>(read(guiDocument(root)));
    }

    // Marks the node as a member bound to the document root under the given name, which the root
    // then holds in its members map.
    static json member(json node, const std::string& name) {
        node["member"] = {{"target", "root"}, {"name", name}};
        return node;
    }

    template <typename Node>
    Node* bound(const std::string& name) {
        // The count check reports a missing name by itself. The lookup below then still inserts a
        // null entry, and dynamic_cast gives null when the class differs, so callers assert
        // non-null.
        EXPECT_EQ(screen->members.count(name), 1u) << name;
        return dynamic_cast<Node*>(screen->members[name]);
    }

    // Owned by the read document; null until SetUp's read succeeds.
    BindingNode* screen = nullptr;
};

TEST_F(ScreenDocumentTest, EveryEngineNodeClassLoadsBoundToTheScreenRoot) {
    ASSERT_NE(screen, nullptr);
    // Eight direct children plus the menu item, which binds to the root from inside the menu, make
    // nine.
    EXPECT_EQ(screen->members.size(), 9u);
    // On a BindingNode the touchEnabled check arrives as a custom property.
    EXPECT_TRUE(screen->customProperties["touchEnabled"]->getBoolValue());

    auto* background = bound<GxLayerColor>("background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getColor().b, 30);
    EXPECT_EQ(background->getOpacity(), 128);

    auto* logo = bound<GxSprite>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->isFlipX());
    EXPECT_EQ(logo->getContentSize().width, 4);

    auto* title = bound<GxLabelTTF>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->getString(), "Welcome");
    EXPECT_STREQ(title->getFontName(), "Serif");

    auto* play = bound<extension::GxControlButton>("play");
    ASSERT_NE(play, nullptr);
    // The suffix of the title name picks the control state: "title|2" is expected as the
    // highlighted title and "title|1" as the normal one.
    EXPECT_EQ(play->getTitleForState(extension::GxControlStateHighlighted)->getString(), "Go!");
    EXPECT_EQ(play->getTitleForState(extension::GxControlStateNormal)->getString(), "Play");
    EXPECT_FALSE(play->getZoomOnTouchDown());

    auto* frame = bound<extension::GxScale9Sprite>("frame");
    ASSERT_NE(frame, nullptr);
    // Checks the preferred size of 80 × 30, not the 1 × 1 content size also written.
    EXPECT_EQ(frame->getPreferredSize().width, 80);
    EXPECT_EQ(frame->getInsetLeft(), 1);

    auto* sparks = bound<GxParticleSystemQuad>("sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->getLife(), 2);
    EXPECT_EQ(sparks->getLifeVar(), 0.5f);
    EXPECT_EQ(sparks->getTotalParticles(), 20u);

    EXPECT_NE(bound<GxMenu>("menu"), nullptr);
    auto* scroller = bound<extension::GxScrollView>("scroller");
    ASSERT_NE(scroller, nullptr);
    // The scroll view's own size property sets its view size, separate from the loaded container's
    // size.
    EXPECT_EQ(scroller->getViewSize().height, 200);
    EXPECT_TRUE(scroller->isClippingToBounds());
    ASSERT_NE(scroller->getContainer(), nullptr);
    EXPECT_EQ(scroller->getContainer()->getContentSize().height, 400);
}

TEST_F(ScreenDocumentTest, ButtonAndMenuItemCallTheirResolvedHandlers) {
    ASSERT_NE(screen, nullptr);
    // Firing touch-up-inside must reach the onPress handler resolved against the root, which
    // records "press". Activating the menu item reaches onPick, which records "pick".
    bound<extension::GxControlButton>("play")->sendActionsForControlEvents(extension::GxControlEventTouchUpInside);
    bound<GxMenuItem>("item")->activate();
    // The order of the recorded calls follows the order of the two triggers above.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"press", "pick"}));
}

TEST_F(ScreenDocumentTest, NonPropertyStringOfAButtonIsACustomPropertyOfTheButton) {
    // The button is no assigner, so its custom property reaches nobody; it must not reach the screen.
    ASSERT_NE(screen, nullptr);
    // The button's sound string must not be passed up to the screen root's custom properties.
    EXPECT_EQ(screen->customProperties.count("sound"), 0u);
}

}  // namespace
}  // namespace gx::test
