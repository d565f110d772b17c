/*
 * Checks how RGBA nodes combine their own opacity and colour with their parent's. With cascading,
 * the displayed value is own × parent's displayed / 255, truncated, and colour is computed per
 * channel. Each test builds a chain from a root owned by the fixture, with every other node owned
 * only by its parent. Values are set in an order that shows which change recomputes which node.
 */
#include "engine/scene/GxNodeRGBA.h"

#include <gtest/gtest.h>

namespace {

using gx::GxNode;
using gx::GxNodeRGBA;
using gx::gxColor3B;

// Builds a chain of nodes, each the child of the one before; the first is returned owned by the caller.
class ColourTest : public testing::Test {
protected:
    // Only the root needs releasing here, since attach hands every other node's reference to its
    // parent.
    void TearDown() override { root->release(); }

    template <typename Node>
    Node* attach(GxNode* parent) {
        // new and init, then release after addChild, leave the parent holding the only reference;
        // the returned pointer is borrowed and stays valid while the chain lives.
        auto* node = new Node();
        node->init();
        parent->addChild(node);
        node->release();
        return node;
    }

    // The lambda runs for each test, so every test starts from a fresh initialised root holding
    // one reference.
    GxNodeRGBA* root = [] {
        auto* node = new GxNodeRGBA();
        node->init();
        return node;
    }();
};

TEST_F(ColourTest, DefaultsAreOpaqueWhiteWithoutCascade) {
    EXPECT_EQ(root->getOpacity(), 255);
    EXPECT_EQ(root->getDisplayedOpacity(), 255);
    EXPECT_EQ(root->getColor().r, 255);
    EXPECT_FALSE(root->isCascadeOpacityEnabled());
    EXPECT_FALSE(root->isCascadeColorEnabled());
    // A base RGBA node ignores this request, and the flag stays off.
    root->setOpacityModifyRGB(true);
    EXPECT_FALSE(root->isOpacityModifyRGB());
}

TEST_F(ColourTest, CascadedOpacityIsTruncated) {
    root->setCascadeOpacityEnabled(true);
    GxNodeRGBA* child = attach<GxNodeRGBA>(root);
    child->setOpacity(200);
    // The root's own flag is what pushes this change down to the child, though the child's flag is
    // still off.
    root->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);  // 200 × 128 / 255 = 100.39
    EXPECT_EQ(child->getOpacity(), 200);

    // Setting the child's opacity recomputes with the child's own flag, which is off, so the
    // parent's 128 is no longer applied.
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200) << "a child that does not cascade ignores its parent";
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
}

TEST_F(ColourTest, CascadeReachesGrandchildrenWhateverTheirOwnFlag) {
    root->setCascadeOpacityEnabled(true);
    GxNodeRGBA* child = attach<GxNodeRGBA>(root);
    child->setCascadeOpacityEnabled(true);
    GxNodeRGBA* grandchild = attach<GxNodeRGBA>(child);
    grandchild->setOpacity(255);
    child->setOpacity(128);
    // The root pushes 128 into the child (128 × 128 / 255 → 64), and the child, which cascades,
    // passes that on to the grandchild even though the grandchild's flag is off.
    root->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);       // 128 × 128 / 255 = 64.25
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);  // 255 × 64 / 255
}

TEST_F(ColourTest, ColourChannelsCascadeIndependently) {
    // Third row, truncated per channel: 200 × 100 / 255 = 78.4 → 78, 100 × 254 / 255 = 99.6 → 99,
    // 1 × 255 / 255 = 1.
    struct Case {
        gxColor3B real;
        gxColor3B parent;
        gxColor3B displayed;
    } const cases[] = {
        {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
        {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}},
        {{200, 100, 1}, {100, 254, 255}, {78, 99, 1}},
    };
    root->setCascadeColorEnabled(true);
    GxNodeRGBA* child = attach<GxNodeRGBA>(root);
    for (const Case& c : cases) {
        // The child's colour is set before the root's, so each row's result comes from the root's
        // cascade into the child, while the child's real colour stays as set.
        child->setColor(c.real);
        root->setColor(c.parent);
        EXPECT_EQ(child->getDisplayedColor().r, c.displayed.r);
        EXPECT_EQ(child->getDisplayedColor().g, c.displayed.g);
        EXPECT_EQ(child->getDisplayedColor().b, c.displayed.b);
        EXPECT_EQ(child->getColor().r, c.real.r);
    }
}

TEST_F(ColourTest, PlainNodeInBetweenStopsTheCascade) {
    root->setCascadeOpacityEnabled(true);
    root->setOpacity(128);
    // A plain GxNode between them breaks the chain: the child shows its own 200 both before and
    // after the root changes to 10.
    GxNode* plain = attach<GxNode>(root);
    GxNodeRGBA* child = attach<GxNodeRGBA>(plain);
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    root->setOpacity(10);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
}

TEST_F(ColourTest, ParentThatDoesNotCascadeCountsAsWhite) {
    root->setColor({10, 10, 10});
    GxNodeRGBA* child = attach<GxNodeRGBA>(root);
    // Only the child cascades. With the root's flag off, the root's 10 is not applied, and the
    // child shows its own green, 60, unchanged.
    child->setCascadeColorEnabled(true);
    child->setColor({50, 60, 70});
    EXPECT_EQ(child->getDisplayedColor().g, 60);
}

}  // namespace
