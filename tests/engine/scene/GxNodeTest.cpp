/*
 * Checks the scene-graph core of GxNode: defaults, child ordering by z order and then order of
 * arrival, drawing during visit with transforms on the model-view stack, affine transforms and
 * space conversions, rules for adding and removing children, enter and exit ordering, and
 * user-object ownership. Most tests build trees of RecordingNodes that append their names or
 * lifecycle calls to one shared log, then compare the log or the child array with an expected
 * order. Parameterised suites cover refusing cycles at several depths, the child sort checked
 * against a reference insertion sort, and removal in several orders.
 */
#include "engine/scene/GxNode.h"

#include "engine/core/GxArray.h"
#include "engine/gl/GxGridBase.h"
#include "engine/gl/mxGLMatrix.h"
#include "tests/engine/scene/RecordingNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using gx::GxAffineTransform;
using gx::GxNode;
using gx::GxPoint;
using gx::GxSize;
using gxtest::RecordingNode;
using Log = std::vector<std::string>;

// Copies the child array in its current order; the parent must have had a child, since a fresh
// node's array is null.
std::vector<GxNode*> childrenOf(GxNode* parent) {
    std::vector<GxNode*> children;
    for (gx::GxObject* child : *parent->getChildren()) {
        children.push_back(static_cast<GxNode*>(child));
    }
    return children;
}

// Each test gets a fresh log and a fresh list of root nodes; nodes made by child() belong to their
// parent instead.
class NodeTest : public testing::Test {
protected:
    // Called before and after each test, so the model-view state a test reads starts from what
    // this call leaves, not from what an earlier test pushed.
    void SetUp() override { gx::mxGLFreeAll(); }
    void TearDown() override {
        for (GxNode* node : owned) {
            node->release();
        }
        gx::mxGLFreeAll();
    }

    // Root-level nodes: the fixture holds the only reference and releases it in TearDown.
    RecordingNode* node(const std::string& name) {
        auto* created = new RecordingNode(name, &log);
        owned.push_back(created);
        return created;
    }
    // Nodes added to a parent: the parent holds the only reference.
    RecordingNode* child(GxNode* parent, const std::string& name, int zOrder) {
        auto* created = new RecordingNode(name, &log);
        parent->addChild(created, zOrder);
        created->release();
        return created;
    }
    // Clears the log and visits the tree once, returning the names in draw order.
    Log visit(GxNode* root) {
        log.clear();
        root->visit();
        return log;
    }

    std::vector<GxNode*> owned;
    Log log;
};

TEST_F(NodeTest, NewNodeDefaults) {
    GxNode* fresh = node("fresh");
    EXPECT_EQ(fresh->getTag(), GxNode::kInvalidTag);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(fresh->getScaleX(), 1.0f);
    EXPECT_EQ(fresh->getScaleY(), 1.0f);
    // The anchor defaults to the origin, unlike the centred anchor a layer starts with.
    EXPECT_TRUE(fresh->getAnchorPoint().equals(gx::GxPointZero));
    EXPECT_FALSE(fresh->isRunning());
    EXPECT_EQ(fresh->getChildrenCount(), 0u);
    // There is no child array until a first child is added, while getChildrenCount still reports
    // 0.
    EXPECT_EQ(fresh->getChildren(), nullptr);
    EXPECT_EQ(fresh->getParent(), nullptr);
    EXPECT_EQ(fresh->getZOrder(), 0);
}

TEST_F(NodeTest, VisitDrawsNegativeChildrenThenItselfThenTheRest) {
    RecordingNode* root = node("root");
    child(root, "zeroFirst", 0);
    child(root, "minusOne", -1);
    child(root, "zeroSecond", 0);
    child(root, "plusOne", 1);
    // Negative z draws before the parent and everything else after it; the two zeros keep the
    // order in which they were added.
    EXPECT_EQ(visit(root), (Log{"minusOne", "root", "zeroFirst", "zeroSecond", "plusOne"}));
}

TEST_F(NodeTest, EqualZOrdersFollowOrderOfArrival) {
    RecordingNode* root = node("root");
    RecordingNode* early = child(root, "early", 0);
    child(root, "middle", 0);
    visit(root);
    EXPECT_EQ(early->getOrderOfArrival(), 0u);
    child(root, "late", 0);
    EXPECT_EQ(visit(root), (Log{"root", "early", "middle", "late"}));
    // Reordering to the same z still gives early a new, later arrival, so it now draws last among
    // the zeros.
    root->reorderChild(early, 0);
    EXPECT_EQ(visit(root), (Log{"root", "middle", "late", "early"}));
}

TEST_F(NodeTest, SetZOrderSortsAmongSiblingsAtTheNextVisit) {
    RecordingNode* root = node("root");
    child(root, "a", 0);
    RecordingNode* b = child(root, "b", 0);
    visit(root);
    // Changing z only marks the parent for sorting, and b stays at index 1 until the visit sorts.
    b->setZOrder(-3);
    EXPECT_EQ(root->getChildren()->objectAtIndex(1), b) << "sorting waits for the visit";
    EXPECT_EQ(visit(root), (Log{"b", "root", "a"}));
    GxNode* orphan = node("orphan");
    // Without a parent there is nothing to reorder, so the value is just stored.
    orphan->setZOrder(5);
    EXPECT_EQ(orphan->getZOrder(), 5);
}

TEST_F(NodeTest, InvisibleNodeDrawsNothingAndSkipsItsChildren) {
    RecordingNode* root = node("root");
    RecordingNode* hidden = child(root, "hidden", 0);
    child(hidden, "inner", 0);
    // Hiding a node skips its draw and its whole subtree.
    hidden->setVisible(false);
    EXPECT_EQ(visit(root), (Log{"root"}));
}

TEST_F(NodeTest, VisitComposesTransformsOnTheModelViewStackAndRestoresIt) {
    RecordingNode* root = node("root");
    root->setPosition(GxPoint(100, 50));
    RecordingNode* inner = child(root, "inner", 0);
    inner->setPosition(GxPoint(10, 20));
    inner->setScale(2.0f);
    inner->setVertexZ(3.0f);
    visit(root);
    // Here mat[12] to mat[14] hold the translation and mat[0] the x scale. inner's matrix is
    // root's translation plus its own, (100 + 10, 50 + 20), with its scale 2 and vertexZ 3.
    EXPECT_EQ(root->modelViewAtDraw.mat[12], 100);
    EXPECT_EQ(root->modelViewAtDraw.mat[13], 50);
    EXPECT_EQ(inner->modelViewAtDraw.mat[0], 2);
    EXPECT_EQ(inner->modelViewAtDraw.mat[12], 110);
    EXPECT_EQ(inner->modelViewAtDraw.mat[13], 70);
    EXPECT_EQ(inner->modelViewAtDraw.mat[14], 3);
    gx::mxMat4 after;
    // After the visit, the model-view top is back to identity, so each push made while drawing was
    // popped.
    gx::mxGLGetMatrix(gx::kMxGLModelView, &after);
    EXPECT_EQ(after.mat[12], 0);
    EXPECT_EQ(after.mat[0], 1);
}

TEST_F(NodeTest, TransformAncestorsAppliesTheChainRootFirst) {
    RecordingNode* root = node("root");
    root->setScale(2.0f);
    RecordingNode* middle = child(root, "middle", 0);
    middle->setPosition(GxPoint(5, 7));
    RecordingNode* leaf = child(middle, "leaf", 0);
    // Applies root's transform and then middle's to the current model-view matrix; root's scale 2
    // doubles middle's offset (5, 7) to (10, 14).
    leaf->transformAncestors();
    gx::mxMat4 top;
    gx::mxGLGetMatrix(gx::kMxGLModelView, &top);
    EXPECT_EQ(top.mat[0], 2);
    EXPECT_EQ(top.mat[12], 10);
    EXPECT_EQ(top.mat[13], 14);
}

TEST_F(NodeTest, CameraWithDefaultsLeavesTheMatrixUnchanged) {
    RecordingNode* root = node("root");
    root->setContentSize(GxSize(40, 40));
    // The anchor in points, (20, 20), equals the position, so the node's own translation cancels
    // and any change would have to come from the camera.
    root->setAnchorPoint(GxPoint(0.5f, 0.5f));
    root->setPosition(GxPoint(20, 20));
    ASSERT_NE(root->getCamera(), nullptr);
    // Both calls return the same camera object.
    EXPECT_EQ(root->getCamera(), root->getCamera());
    visit(root);
    EXPECT_FLOAT_EQ(root->modelViewAtDraw.mat[12], 0);
    EXPECT_FLOAT_EQ(root->modelViewAtDraw.mat[0], 1);
}

// Logs the hooks that node drawing calls around a node whose grid is active.
class RecordingGrid : public gx::GxGridBase {
public:
    explicit RecordingGrid(Log* log) : log_(log) {}
    void beforeDraw() override { log_->push_back("grid.beforeDraw"); }
    void afterDraw(GxNode*) override { log_->push_back("grid.afterDraw"); }
    // Nothing is drawn into the grid, so blit has nothing to do.
    void blit() override {}

private:
    Log* log_;
};

// Runs a hook when it draws, after logging the draw.
class HookedNode : public RecordingNode {
public:
    HookedNode(std::string name, Log* log, std::function<void(HookedNode*)> hook)
        : RecordingNode(std::move(name), log), hook_(std::move(hook)) {}
    void draw() override {
        RecordingNode::draw();
        hook_(this);
    }

private:
    std::function<void(HookedNode*)> hook_;
};

TEST_F(NodeTest, GridHooksFollowTheGridAsItIsWhenEachHookIsDue) {
    struct Case {
        const char* name;
        std::function<void(HookedNode*)> duringDraw;
        Log expected;
    };
    // afterDraw runs only if the grid is still set and active once draw returns; beforeDraw was
    // due before the hook changed anything.
    const Case cases[] = {
        {"grid stays active", [](HookedNode*) {}, {"grid.beforeDraw", "drawn", "grid.afterDraw"}},
        {"draw deactivates the grid", [](HookedNode* self) { self->getGrid()->setActive(false); },
         {"grid.beforeDraw", "drawn"}},
        {"draw removes the grid", [](HookedNode* self) { self->setGrid(nullptr); }, {"grid.beforeDraw", "drawn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh grid and node, since the hooks change the grid during draw.
        auto* grid = new RecordingGrid(&log);
        grid->setActive(true);
        auto* subject = new HookedNode("drawn", &log, c.duringDraw);
        owned.push_back(subject);
        subject->setGrid(grid);
        EXPECT_EQ(visit(subject), c.expected);
        // The test's reference from new is dropped once the node has the grid.
        grid->release();
    }
}

// One node's settings and the affine transform (a, b, c, d, tx, ty) that nodeToParentTransform
// should give for them.
struct TransformCase {
    const char* name;
    GxPoint position;
    GxPoint anchor;
    GxSize size;
    float rotation;
    float scaleX, scaleY;
    float skewX, skewY;
    bool ignoreAnchor;
    GxAffineTransform expected;
};

TEST_F(NodeTest, NodeToParentTransformNumbers) {
    // The anchor in points is anchor × size, and tx, ty are the position minus that point mapped
    // through the linear part. First case: (10 − 50, 20 − 25) = (−40, −5). Scale: (50 − 2 × 10, 50
    // − 3 × 5). Rotation about (10, 0) maps it to (0, −10), so ty = 10. Skew maps (5, 5) to (10,
    // 5), giving (−10, −5).
    const TransformCase cases[] = {
        {"anchor folded into translation", {10, 20}, {0.5f, 0.5f}, {100, 50}, 0, 1, 1, 0, 0, false,
         {1, 0, 0, 1, -40, -5}},
        {"ignore anchor for position", {10, 20}, {0.5f, 0.5f}, {100, 50}, 0, 1, 1, 0, 0, true, {1, 0, 0, 1, 10, 20}},
        {"rotation 90 clockwise", {0, 0}, {0, 0}, {0, 0}, 90, 1, 1, 0, 0, false, {0, -1, 1, 0, 0, 0}},
        {"scale about the anchor", {50, 50}, {0.5f, 0.5f}, {20, 10}, 0, 2, 3, 0, 0, false, {2, 0, 0, 3, 30, 35}},
        {"rotation about the anchor", {0, 0}, {1, 0}, {10, 10}, 90, 1, 1, 0, 0, false, {0, -1, 1, 0, 0, 10}},
        {"skew x 45", {5, 6}, {0, 0}, {0, 0}, 0, 1, 1, 45, 0, false, {1, 0, 1, 1, 5, 6}},
        {"skew with anchor translated after", {0, 0}, {0.5f, 0.5f}, {10, 10}, 0, 1, 1, 45, 0, false,
         {1, 0, 1, 1, -10, -5}},
    };
    // Every setter runs in each case, so the cases differ only in their values.
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        GxNode* subject = node(c.name);
        subject->setPosition(c.position);
        subject->setContentSize(c.size);
        subject->setAnchorPoint(c.anchor);
        subject->setRotation(c.rotation);
        subject->setScale(c.scaleX, c.scaleY);
        subject->setSkewX(c.skewX);
        subject->setSkewY(c.skewY);
        subject->ignoreAnchorPointForPosition(c.ignoreAnchor);
        const GxAffineTransform t = subject->nodeToParentTransform();
        EXPECT_NEAR(t.a, c.expected.a, 1e-5f);
        EXPECT_NEAR(t.b, c.expected.b, 1e-5f);
        EXPECT_NEAR(t.c, c.expected.c, 1e-5f);
        EXPECT_NEAR(t.d, c.expected.d, 1e-5f);
        // The bound on the translation is looser, since it sums several rounded products.
        EXPECT_NEAR(t.tx, c.expected.tx, 1e-4f);
        EXPECT_NEAR(t.ty, c.expected.ty, 1e-4f);
    }
}

TEST_F(NodeTest, RotatedNodeMapsPointsClockwise) {
    GxNode* parent = node("parent");
    parent->setPosition(GxPoint(10, 10));
    parent->setRotation(90);
    // With the anchor at the origin, (1, 0) turns clockwise to (0, −1) and moves by the position
    // to (10, 9).
    const GxPoint mapped = parent->convertToWorldSpace(GxPoint(1, 0));
    EXPECT_NEAR(mapped.x, 10, 1e-5f);
    EXPECT_NEAR(mapped.y, 9, 1e-5f);
}

TEST_F(NodeTest, UnchangedAnchorOrSizeKeepsTheCachedTransform) {
    RecordingNode* subject = node("subject");
    subject->setContentSize(GxSize(10, 10));
    subject->setAnchorPoint(GxPoint(0.5f, 0.5f));
    subject->nodeToParentTransform();
    ASSERT_FALSE(subject->transformIsDirty());
    // Setting the same anchor, size and flag again leaves the cached transform clean.
    subject->setAnchorPoint(GxPoint(0.5f, 0.5f));
    subject->setContentSize(GxSize(10, 10));
    subject->ignoreAnchorPointForPosition(false);
    EXPECT_FALSE(subject->transformIsDirty());
    subject->setContentSize(GxSize(20, 10));
    EXPECT_TRUE(subject->transformIsDirty());
    // The anchor in points follows the new size: 0.5 × 20 = 10.
    EXPECT_EQ(subject->getAnchorPointInPoints().x, 10);
}

TEST_F(NodeTest, InverseAndWorldConversionsRoundTrip) {
    RecordingNode* root = node("root");
    root->setPosition(GxPoint(30, -12));
    root->setRotation(33);
    root->setScale(1.5f, 0.75f);
    RecordingNode* inner = child(root, "inner", 0);
    inner->setPosition(GxPoint(4, 9));
    inner->setSkewY(10);
    inner->setContentSize(GxSize(8, 6));
    inner->setAnchorPoint(GxPoint(0.25f, 0.75f));

    const GxPoint local(3.5f, -2.0f);
    // Scale, rotation, skew and an off-centre anchor together make the round trip test the full
    // composition, not just translation.
    const GxPoint world = inner->convertToWorldSpace(local);
    const GxPoint back = inner->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, local.x, 1e-4f);
    EXPECT_NEAR(back.y, local.y, 1e-4f);

    // World space is the child's transform followed by the root's; the root has no parent, so its
    // node-to-parent transform also takes points to world space.
    const GxPoint viaParent = gx::GxPointApplyAffineTransform(
        gx::GxPointApplyAffineTransform(local, inner->nodeToParentTransform()), root->nodeToParentTransform());
    EXPECT_NEAR(world.x, viaParent.x, 1e-4f);
    EXPECT_NEAR(world.y, viaParent.y, 1e-4f);

    const GxPoint inParent = gx::GxPointApplyAffineTransform(local, inner->nodeToParentTransform());
    const GxPoint undone = gx::GxPointApplyAffineTransform(inParent, inner->parentToNodeTransform());
    EXPECT_NEAR(undone.x, local.x, 1e-4f);
    EXPECT_NEAR(undone.y, local.y, 1e-4f);
}

TEST_F(NodeTest, BoundingBoxIsTheContentInTheParentsSpace) {
    GxNode* subject = node("subject");
    subject->setContentSize(GxSize(100, 50));
    subject->setAnchorPoint(GxPoint(0.5f, 0.5f));
    subject->setPosition(GxPoint(10, 20));
    subject->setRotation(90);
    // The anchor in points, (50, 25), sits at (10, 20). A quarter turn makes the box 50 wide and
    // 100 tall around that point, so its origin is (10 − 25, 20 − 50).
    const gx::GxRect box = subject->boundingBox();
    EXPECT_NEAR(box.origin.x, -15, 1e-3f);
    EXPECT_NEAR(box.origin.y, -30, 1e-3f);
    EXPECT_NEAR(box.size.width, 50, 1e-3f);
    EXPECT_NEAR(box.size.height, 100, 1e-3f);
}

TEST_F(NodeTest, ChildrenByTagAndRemoval) {
    RecordingNode* root = node("root");
    auto* tagged = new RecordingNode("tagged", &log);
    // Added with z order 2 and tag 42.
    root->addChild(tagged, 2, 42);
    tagged->release();
    child(root, "other", 0);
    EXPECT_EQ(root->getChildByTag(42), tagged);
    EXPECT_EQ(tagged->getZOrder(), 2);
    EXPECT_EQ(tagged->getParent(), root);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    // Unknown tags, and nodes that are not children, are ignored without changing the count.
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildrenCount(), 2u);
    root->removeChildByTag(42);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    GxNode* stranger = node("stranger");
    root->removeChild(stranger);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    // Emptying leaves an empty array, not the null a fresh node has.
    root->removeAllChildren();
    ASSERT_NE(root->getChildren(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AddChildRefusesNullAParentedChildAndItself) {
    RecordingNode* first = node("first");
    RecordingNode* second = node("second");
    RecordingNode* shared = child(first, "shared", 0);
    testing::internal::CaptureStdout();
    // All three calls are refused: a child that already has a parent, null, and the node itself.
    // stdout gets the "Gx: GxNode::addChild" message.
    second->addChild(shared);
    second->addChild(nullptr);
    second->addChild(second);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Gx: GxNode::addChild"), std::string::npos);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(shared->getParent(), first);
}

// Adding the top of a chain to a node `depth` levels below it would close a cycle.
class NodeCycleTest : public NodeTest, public testing::WithParamInterface<int> {};

TEST_P(NodeCycleTest, AddChildRefusesAnAncestor) {
    const int depth = GetParam();
    RecordingNode* top = node("top");
    GxNode* bottom = top;
    for (int level = 1; level <= depth; ++level) {
        bottom = child(bottom, "level" + std::to_string(level), 0);
    }
    // Read before the attempt, so the check afterwards shows the refused add left top's reference
    // count as it was.
    const uint32_t topReferences = top->retainCount();
    testing::internal::CaptureStdout();
    // bottom lies depth levels below top, so adding top under it would make top its own ancestor.
    bottom->addChild(top);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Gx: GxNode::addChild"), std::string::npos);
    EXPECT_EQ(bottom->getChildrenCount(), 0u);
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_EQ(top->retainCount(), topReferences);
}

// The name generator turns each depth into a test name such as Depth5.
INSTANTIATE_TEST_SUITE_P(ChainDepths, NodeCycleTest, testing::Values(1, 2, 5),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

// Records, in arrival order, what the new child sort and the insertion sort it replaced make of the
// same children. Ties on both keys must keep their array order.
struct SortCase {
    const char* name;
    // The z order for each child, and the arrival value set after adding it; both vectors must
    // have the same length.
    std::vector<int32_t> zOrders;
    std::vector<uint32_t> arrivals;
};

// Names the case in test output.
void PrintTo(const SortCase& sortCase, std::ostream* out) { *out << sortCase.name; }

// The sort the engine always promised: each child moves down past every earlier child that draws
// after it (greater z, or equal z and later arrival).
std::vector<GxNode*> insertionSorted(std::vector<GxNode*> children) {
    // A stable sort on (z, arrival): the inner loop stops at an equal key, so ties keep their
    // array order. Arrival compares as unsigned, so values above the signed range still sort last.
    for (size_t i = 1; i < children.size(); ++i) {
        GxNode* moving = children[i];
        size_t j = i;
        while (j > 0 && (children[j - 1]->getZOrder() > moving->getZOrder() ||
                         (children[j - 1]->getZOrder() == moving->getZOrder() &&
                          children[j - 1]->getOrderOfArrival() > moving->getOrderOfArrival()))) {
            children[j] = children[j - 1];
            --j;
        }
        children[j] = moving;
    }
    return children;
}

// A deterministic scramble with many equal keys, long enough for the merging paths of the sort.
SortCase scrambled(size_t count) {
    SortCase generated{"scrambled", {}, {}};
    uint32_t state = 12345;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        // State wraps modulo 2^32 at each step. z orders fall in −3 to 3, about a quarter of
        // arrivals are 0, and the rest run from 0 to 49, so equal keys are common.
        generated.zOrders.push_back(static_cast<int32_t>((state >> 16) % 7) - 3);
        generated.arrivals.push_back((state >> 8) % 4 == 0 ? 0u : (state >> 20) % 50);
    }
    return generated;
}

class ChildSortTest : public NodeTest, public testing::WithParamInterface<SortCase> {};

TEST_P(ChildSortTest, SortGivesTheInsertionSortsOrder) {
    const SortCase& sortCase = GetParam();
    RecordingNode* root = node("root");
    std::vector<GxNode*> added;
    for (size_t i = 0; i < sortCase.zOrders.size(); ++i) {
        GxNode* created = child(root, "c" + std::to_string(i), sortCase.zOrders[i]);
        // The arrival is overwritten after adding, so the sort sees the case's values rather than
        // the ones addChild gave.
        created->setOrderOfArrival(sortCase.arrivals[i]);
        added.push_back(created);
    }
    // The expected order comes from the reference sort run over the array as added, before
    // sortAllChildren reorders it.
    const std::vector<GxNode*> expected = insertionSorted(added);
    root->sortAllChildren();
    EXPECT_EQ(childrenOf(root), expected);
}

// Each case is named by its name field, so the names must stay unique valid test names.
INSTANTIATE_TEST_SUITE_P(
    ZOrdersAndArrivals, ChildSortTest,
    testing::Values(SortCase{"alreadySorted", {-2, -1, 0, 0, 3}, {5, 6, 7, 8, 9}},
                    SortCase{"equalZArrivalsFalling", {1, 1, 1, 1}, {40, 30, 20, 10}},
                    SortCase{"equalKeysKeepArrayOrder", {0, 0, 0, 0}, {0, 0, 0, 0}},
                    SortCase{"zFalling", {4, 3, 2, 1, 0, -1}, {1, 2, 3, 4, 5, 6}},
                    SortCase{"zCycling", {0, 1, 2, 0, 1, 2, 0, 1, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                    SortCase{"drawnThenAdded", {0, 1, 2, 0, 1, -1, 0}, {0, 0, 0, 11, 12, 13, 14}},
                    SortCase{"reorderedAmongDrawn", {0, 0, 0, 0}, {0, 21, 0, 0}},
                    SortCase{"extremes", {INT32_MAX, INT32_MIN, 0, INT32_MAX, INT32_MIN},
                             {1, 0xFFFFFFFFu, 2, 0, 3}},
                    SortCase{"arrivalsAboveTheSignedRange", {5, 5, 5}, {0x80000001u, 1, 0xFFFFFFFEu}},
                    scrambled(600)),
    [](const testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

// A child whose exit runs a hook, so removing it can change its parent's list in between.
class ExitHookedNode : public RecordingNode {
public:
    using RecordingNode::RecordingNode;
    // The base exit runs first and then the hook, which may remove a sibling while the parent is
    // still removing this child.
    void onExit() override {
        RecordingNode::onExit();
        if (onExitHook) {
            onExitHook();
        }
    }
    std::function<void()> onExitHook;
};

enum class RemovalOrder { kOldestFirst, kNewestFirst, kMiddleOut, kByTag };

std::string removalOrderName(RemovalOrder order) {
    switch (order) {
        case RemovalOrder::kOldestFirst:
            return "OldestFirst";
        case RemovalOrder::kNewestFirst:
            return "NewestFirst";
        case RemovalOrder::kMiddleOut:
            return "MiddleOut";
        case RemovalOrder::kByTag:
            break;
    }
    return "ByTag";
}

class ChildRemovalTest : public NodeTest, public testing::WithParamInterface<RemovalOrder> {};

TEST_P(ChildRemovalTest, EachRemovalTakesItsChildAndKeepsTheOthersInOrder) {
    RecordingNode* root = node("root");
    std::vector<GxNode*> remaining;
    constexpr int kChildren = 9;
    for (int i = 0; i < kChildren; ++i) {
        auto* created = new RecordingNode("c" + std::to_string(i), &log);
        // z 0 and tag 100 + i, so kByTag can find each child by the tag read back from it.
        root->addChild(created, 0, 100 + i);
        remaining.push_back(created);  // the test keeps a reference to watch the release
    }
    std::vector<GxNode*> order = remaining;
    if (GetParam() == RemovalOrder::kNewestFirst) {
        std::reverse(order.begin(), order.end());
    } else if (GetParam() == RemovalOrder::kMiddleOut) {
        // Starts at the middle child and alternates outward, so removals come from inside the
        // array as well as from its ends.
        order = {remaining[4], remaining[3], remaining[5], remaining[2], remaining[6],
                 remaining[1], remaining[7], remaining[0], remaining[8]};
    }
    for (GxNode* leaving : order) {
        if (GetParam() == RemovalOrder::kByTag) {
            // kByTag removes through the tag; the other orders pass the node itself.
            root->removeChildByTag(leaving->getTag());
        } else {
            root->removeChild(leaving);
        }
        remaining.erase(std::find(remaining.begin(), remaining.end(), leaving));
        EXPECT_EQ(leaving->getParent(), nullptr);
        // Only the test's reference remains, since removal dropped the parent's.
        EXPECT_EQ(leaving->retainCount(), 1u);
        // The survivors keep their relative order after each removal.
        EXPECT_EQ(childrenOf(root), remaining);
        leaving->release();
    }
    // The emptied list takes children again.
    child(root, "again", 0);
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, ChildRemovalTest,
                         testing::Values(RemovalOrder::kOldestFirst, RemovalOrder::kNewestFirst,
                                         RemovalOrder::kMiddleOut, RemovalOrder::kByTag),
                         [](const auto& info) { return removalOrderName(info.param); });

TEST_F(NodeTest, RemoveChildByTagTakesTheFirstChildWithTheTag) {
    RecordingNode* root = node("root");
    auto* first = new RecordingNode("first", &log);
    auto* second = new RecordingNode("second", &log);
    // Both children share tag 7; first is still referenced by the test, while second is held only
    // by the parent.
    root->addChild(first, 0, 7);
    root->addChild(second, 0, 7);
    second->release();
    root->removeChildByTag(7);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(root->getChildByTag(7), second);
    first->release();
}

TEST_F(NodeTest, ChildWhoseExitRemovesAnEarlierSiblingIsTheOneRemoved) {
    RecordingNode* root = node("root");
    RecordingNode* earlier = child(root, "earlier", 0);
    auto* leaving = new ExitHookedNode("leaving", &log);
    root->addChild(leaving, 0);
    leaving->release();
    RecordingNode* later = child(root, "later", 0);
    // The extra reference lets the test check, after removal, that the parent's reference went.
    leaving->retain();
    // When leaving exits, earlier is removed too, shifting leaving's index down by one while its
    // own removal is under way.
    leaving->onExitHook = [root, earlier] { root->removeChild(earlier); };
    // The parent must be running for removal to call onExit, and with it the hook.
    root->onEnter();

    root->removeChild(leaving);

    // Only later remains: the removal took leaving, not whichever child then sat at leaving's old
    // index.
    EXPECT_EQ(childrenOf(root),
              std::vector<GxNode*>{later});
    EXPECT_EQ(leaving->retainCount(), 1u);
    leaving->release();
    root->onExit();
    root->cleanup();
}

TEST_F(NodeTest, EnterAndExitReachChildrenInOrder) {
    RecordingNode* root = node("root");
    RecordingNode* a = child(root, "a", 0);
    child(a, "a1", 0);
    log.clear();
    root->onEnter();
    root->onEnterTransitionDidFinish();
    // onEnter reaches each parent before its children, depth first, and the transition-finished
    // pass follows in the same order.
    EXPECT_EQ(log, (Log{"root.onEnter", "a.onEnter", "a1.onEnter", "root.onEnterTransitionDidFinish",
                        "a.onEnterTransitionDidFinish", "a1.onEnterTransitionDidFinish"}));
    EXPECT_TRUE(a->isRunning());

    log.clear();
    // A child added to a running parent gets both enter calls at once.
    child(root, "late", 0);
    EXPECT_EQ(log, (Log{"late.onEnter", "late.onEnterTransitionDidFinish"}));

    log.clear();
    root->onExitTransitionDidStart();
    root->onExit();
    // The exit-transition pass runs children before their parent (a1, a, late, root), while onExit
    // goes parent first.
    EXPECT_EQ(log, (Log{"a1.onExitTransitionDidStart", "a.onExitTransitionDidStart", "late.onExitTransitionDidStart",
                        "root.onExitTransitionDidStart", "root.onExit", "a.onExit", "a1.onExit", "late.onExit"}));
    EXPECT_FALSE(a->isRunning());
    root->cleanup();
}

TEST_F(NodeTest, RemoveChildWithCleanupFromARunningParent) {
    RecordingNode* root = node("root");
    RecordingNode* leaving = child(root, "leaving", 0);
    leaving->retain();
    root->onEnter();
    log.clear();
    root->removeChild(leaving, true);
    // With cleanup true, the child's cleanup runs after its exit, once it is off the running
    // parent.
    EXPECT_EQ(log, (Log{"leaving.onExitTransitionDidStart", "leaving.onExit", "leaving.cleanup(with parent)"}));
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(leaving->retainCount(), 1u);
    leaving->release();
    root->onExit();
    root->cleanup();
}

TEST_F(NodeTest, RemoveAllChildrenDetachesEachChild) {
    RecordingNode* root = node("root");
    RecordingNode* a = child(root, "a", 0);
    RecordingNode* b = child(root, "b", 0);
    a->retain();
    b->retain();
    root->onEnter();
    log.clear();
    root->removeAllChildrenWithCleanup(false);
    // Each child exits in array order, and with cleanup false no cleanup is logged.
    EXPECT_EQ(log, (Log{"a.onExitTransitionDidStart", "a.onExit", "b.onExitTransitionDidStart", "b.onExit"}));
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->retainCount(), 1u);
    a->release();
    b->release();
    root->onExit();
}

TEST_F(NodeTest, DestroyedParentClearsItsChildrensParent) {
    auto* parent = new RecordingNode("parent", &log);
    RecordingNode* kept = child(parent, "kept", 0);
    kept->retain();
    // Destroying the parent clears the parent pointer of a child kept alive by the test's
    // reference.
    parent->release();
    EXPECT_EQ(kept->getParent(), nullptr);
    kept->release();
}

TEST_F(NodeTest, UserObjectIsRetainedAndReplaced) {
    GxNode* subject = node("subject");
    auto* first = new gx::GxObject();
    auto* second = new gx::GxObject();
    subject->setUserObject(first);
    // Setting the same object twice retains it once, leaving the test's reference plus the node's.
    subject->setUserObject(first);
    EXPECT_EQ(first->retainCount(), 2u);
    subject->setUserObject(second);
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(subject->getUserObject(), second);
    // Null is accepted and releases the current object.
    subject->setUserObject(nullptr);
    EXPECT_EQ(second->retainCount(), 1u);
    first->release();
    second->release();
}

}  // namespace
