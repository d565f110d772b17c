/*
 * Checks documents that embed other documents through GuiFile placeholder nodes. The fixture
 * writes the embedded document to disk and builds a placeholder that names it. Each test reads an
 * outer document holding that placeholder, then checks the node that takes its place. The checks
 * cover which values come from the placeholder and which from the embedded root, what
 * extraProperties let through, the container sizes resolve against, refusal of self-embedding, and
 * where members and load listeners bind.
 */
#include "engine/core/GxArray.h"
#include "engine/ui/GuiAnimationManager.h"
#include "engine/ui/GuiFile.h"
#include "engine/ui/GxNodeLoader.h"
#include "tests/engine/ui/GuiDocumentTestSupport.h"

#include <gtest/gtest.h>

namespace gx::test {
namespace {

class NestedDocumentTest : public GuiDocumentTest {
protected:
    // The embedded document: a layer with its own anchor and size, overridable anchor point.
    std::string writeEmbedded(const std::string& name, const std::vector<json>& rootProperties) {
        json root = guiNode("GxLayer", rootProperties);
        // Besides naming what an embedding document may override, the listed value is applied
        // after the root's own properties, so 0.5 wins over the 0.25 the first test writes first.
        root["extraProperties"] = json::array({guiProperty("Point", "anchorPoint", {0.5, 0.5})});
        return writeDocument(name, guiDocument(root));
    }

    json placeholder(const std::string& file, std::vector<json> properties) {
        properties.insert(properties.begin(), guiProperty("GuiFile", "guiFile", file));
        return guiNode("GuiFile", properties);
    }
};

TEST_F(NestedDocumentTest, EmbeddedRootTakesThePlaceholdersPlaceAndNumbers) {
    const std::string file =
        writeEmbedded("panel.gui", {guiProperty("Point", "anchorPoint", {0.25, 0.75}),
                                    guiProperty("Size", "contentSize", {60, 40, 0}),
                                    guiProperty("Check", "visible", false)});
    // The placeholder's position, rotation and tag carry over to the embedded root, but its 5 × 5
    // content size is not expected to.
    json stand = placeholder(file, {guiProperty("Position", "position", {10, 20, 0}),
                                    guiProperty("Degrees", "rotation", 30), guiProperty("Integer", "tag", 7),
                                    guiProperty("Size", "contentSize", {5, 5, 0})});
    GxNode* root = read(guiDocument(guiNode("GxNode", {}, {stand})));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* embedded = static_cast<GxNode*>(root->getChildren()->objectAtIndex(0));
    // The placeholder itself is gone from the tree; its single child slot holds the embedded
    // document's root.
    EXPECT_EQ(dynamic_cast<extension::GuiFile*>(embedded), nullptr);
    EXPECT_EQ(embedded->getPosition().x, 10);
    EXPECT_EQ(embedded->getPosition().y, 20);
    EXPECT_EQ(embedded->getRotation(), 30);
    EXPECT_EQ(embedded->getTag(), 7);
    // The embedded document wrote visible false, yet the node it yields is expected to be visible.
    EXPECT_TRUE(embedded->isVisible());
    EXPECT_EQ(embedded->getAnchorPoint().x, 0.5f);  // the embedded document's own, last written
    EXPECT_EQ(embedded->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(embedded->getContentSize().width, 60);
    EXPECT_EQ(embedded->getContentSize().height, 40);
    // Only document roots, nested ones included, keep their managers as user objects.
    EXPECT_NE(dynamic_cast<extension::GuiAnimationManager*>(embedded->getUserObject()), nullptr);
    EXPECT_NE(dynamic_cast<extension::GuiAnimationManager*>(root->getUserObject()), nullptr);
}

TEST_F(NestedDocumentTest, PlaceholderExtraPropertiesReachTheEmbeddedRootOnlyWhenListed) {
    const std::string file = writeEmbedded("overridable.gui", {guiProperty("Size", "contentSize", {60, 40, 0})});
    json stand = placeholder(file, {});
    // The embedded root lists only anchorPoint as overridable. So the placeholder's anchor of 1, 1
    // is applied, its 9 × 9 size is dropped, and the width stays at 60.
    stand["extraProperties"] = {guiProperty("Point", "anchorPoint", {1, 1}),
                                guiProperty("Size", "contentSize", {9, 9, 0})};
    GxNode* root = read(guiDocument(guiNode("GxNode", {}, {stand})));
    ASSERT_NE(root, nullptr);
    auto* embedded = static_cast<GxNode*>(root->getChildren()->objectAtIndex(0));
    EXPECT_EQ(embedded->getAnchorPoint().x, 1);
    EXPECT_EQ(embedded->getContentSize().width, 60);
}

// An embedded root may list the placeholder's own property as overridable: the embedding document's
// value then reaches a node that is no placeholder, and is refused there rather than written into it.
TEST_F(NestedDocumentTest, PlaceholderPropertyOverridingAnEmbeddedRootIsRefused) {
    const std::string inner = writeDocument("inner.gui", guiDocument(guiNode("GxNode")));
    json embeddedRoot = guiNode("GxLayer", {guiProperty("Size", "contentSize", {60, 40, 0})});
    // Listed for another platform: overridable, but not applied to the embedded root itself.
    embeddedRoot["extraProperties"] = json::array({guiProperty("GuiFile", "guiFile", inner, 2)});
    json stand = placeholder(writeDocument("overridden.gui", guiDocument(embeddedRoot)), {});
    // guiFile is listed by the embedded root, so this value does reach it, a plain layer.
    stand["extraProperties"] = json::array({guiProperty("GuiFile", "guiFile", inner)});
    GxNode* root = nullptr;
    const std::string log = capturedLog([&] { root = read(guiDocument(guiNode("GxNode", {}, {stand}))); });
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* embedded = static_cast<GxNode*>(root->getChildren()->objectAtIndex(0));
    EXPECT_EQ(dynamic_cast<extension::GuiFile*>(embedded), nullptr);
    EXPECT_EQ(embedded->getContentSize().width, 60);
    // The overriding value embedded nothing under the layer.
    EXPECT_EQ(embedded->getChildrenCount(), 0u);
    EXPECT_NE(log.find("Unexpected property: 'guiFile'!"), std::string::npos) << log;
}

// The embedded root's container is the node the placeholder is read under (200 × 100 here), not
// the window: a size of 50 % is 100 × 50.
TEST_F(NestedDocumentTest, EmbeddedContainerIsThePlaceholdersParent) {
    // Size type 1 reads 50, 50 as percentages of the container.
    const std::string file = writeEmbedded("relative.gui", {guiProperty("Size", "contentSize", {50, 50, 1})});
    GxNode* root = read(guiDocument(
        guiNode("GxNode", {guiProperty("Size", "contentSize", {200, 100, 0})}, {placeholder(file, {})})));
    ASSERT_NE(root, nullptr);
    auto* embedded = static_cast<GxNode*>(root->getChildren()->objectAtIndex(0));
    EXPECT_EQ(embedded->getContentSize().width, 100);
    EXPECT_EQ(embedded->getContentSize().height, 50);
}

TEST_F(NestedDocumentTest, DocumentThatEmbedsItselfIsRefused) {
    // The placeholder names this same file by its full path, so reading the file would nest it
    // again.
    const std::string path = std::string(GUI_TEST_FOLDER) + "/itself.gui";
    writeDocument("itself.gui", guiDocument(guiNode("GxNode", {}, {placeholder(path, {})})));
    // Reads straight from the file path with a reader of its own over the fixture's library, and
    // releases the reader once the graph is returned.
    auto* reader = new extension::GuiReader(library);
    GxNode* root = nullptr;
    const std::string log = capturedLog([&] { root = reader->readNodeGraphFromFile(path.c_str()); });
    reader->release();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(log.find("embeds itself"), std::string::npos) << log;
    auto* child = static_cast<GxNode*>(root->getChildren()->objectAtIndex(0));
    // A node still stands where the refused placeholder was, but nothing is embedded under it.
    EXPECT_EQ(child->getChildrenCount(), 0u);
}

TEST_F(NestedDocumentTest, MembersOfTheEmbeddedDocumentBindToItsOwnRootAndListenersHearIt) {
    library->registerGxNodeLoader("BindingNode", extension::autoreleasedLoader<BindingNodeLoader>());
    json inner = guiNode("BindingNode", {}, {guiNode("GxSprite")});
    // innerSprite binds to the inner document's root, while the placeholder below binds as panel
    // to the outer root.
    inner["children"][0]["member"] = {{"target", "root"}, {"name", "innerSprite"}};
    const std::string file = writeDocument("bound.gui", guiDocument(inner));
    json stand = placeholder(file, {});
    stand["member"] = {{"target", "root"}, {"name", "panel"}};
    auto* root = dynamic_cast<BindingNode*>(read(guiDocument(guiNode("BindingNode", {}, {stand}))));
    ASSERT_NE(root, nullptr);
    auto* panel = dynamic_cast<BindingNode*>(root->members["panel"]);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), root);
    // Inside the embedded document "root" resolves to its own root, so the outer root never sees
    // innerSprite.
    EXPECT_EQ(root->members.count("innerSprite"), 0u);
    ASSERT_EQ(panel->members.count("innerSprite"), 1u);
    EXPECT_EQ(panel->members["innerSprite"]->getParent(), panel);
    // The nested root heard of itself in its own read; the outer root heard of itself only.
    EXPECT_EQ(panel->loaded, std::vector<GxNode*>{panel});
    EXPECT_EQ(root->loaded, std::vector<GxNode*>{root});
}

}  // namespace
}  // namespace gx::test
