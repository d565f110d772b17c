/*
 * Tests a touch menu of image items in a running headless scene. Touches go through the view's
 * touch handlers, reach the menu, which tracks one selected item from touch down to touch up, and
 * activate the item under the finger at release through a target callback that logs the item's
 * tag. A touch-enabled layer under the menu counts the touches that the menu does not claim. Other
 * tests cover overlapping items, removing the tracked item mid-touch, and how an image item swaps
 * its normal, selected and disabled images.
 */
#include "engine/content/GxMenu.h"
#include "engine/content/GxMenuItemImage.h"
#include "engine/content/GxSprite.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxImage.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/scene/GxLayer.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gx::test {
namespace {

// Names the items that activate it.
class ActivationLog : public GxObject {
public:
    // The menu passes the activated item as the sender, so its tag names it.
    void onItem(GxObject* sender) { activated.push_back(static_cast<GxNode*>(sender)->getTag()); }
    std::vector<int32_t> activated;
};

// A layer behind the menu that claims whatever reaches it.
class FallbackLayer : public GxLayer {
public:
    // Claims every touch it is offered and counts it, so the count is the number of touches that
    // no earlier delegate claimed.
    bool gxTouchBegan(GxTouch* /*touch*/, void* /*event*/) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Two 40 × 40 items of a menu at the window's middle: A centred at (190, 160), B at (290, 160).
class MenuTest : public HeadlessDirectorFixture {
protected:
    // Items use a 40 × 40 white texture kept in the texture cache, and the frame's tick lets the
    // scene's touch delegates become active before any touch.
    void SetUp() override {
        HeadlessDirectorFixture::SetUp();
        director->setProjection(kGxDirectorProjection2D);
        auto* image = new GxImage();
        const std::vector<std::uint8_t> pixels(40 * 40 * 4, 255);
        ASSERT_TRUE(image->initWithRawData(pixels.data(), 40, 40, 8));
        texture = GxTextureCache::sharedTextureCache()->addUIImage(image, "item");
        image->release();

        scene = GxScene::create();
        fallback = new FallbackLayer();
        fallback->init();
        fallback->autorelease();
        fallback->setTouchMode(kGxTouchesOneByOne);
        fallback->setTouchEnabled(true);
        // The fallback layer is added before the menu, so the menu sees a touch only if it is
        // dispatched ahead of this layer.
        scene->addChild(fallback);
        itemA = item(1, -50);
        itemB = item(2, 50);
        // Items sit at x = -50 and +50 from the menu's position, the window middle.
        menu = GxMenu::create(itemA, itemB, nullptr);
        scene->addChild(menu);
        director->runWithScene(scene);
        tick();
    }

    // A new sprite over the whole texture each time, as every image slot needs its own node.
    GxNode* image() { return GxSprite::createWithSpriteFrame(GxSpriteFrame::createWithTexture(texture, GxRect(0, 0, 40, 40))); }

    GxMenuItemImage* item(int32_t tag, float x) {
        GxMenuItemImage* made = GxMenuItemImage::create();
        made->setNormalImage(image());
        made->setSelectedImage(image());
        made->setTag(tag);
        made->setPosition(GxPoint(x, 0));
        // Every item calls onItem on the same log.
        made->setTarget(&log, menu_selector(ActivationLog::onItem));
        return made;
    }

    // Tests give points in scene coordinates, with y up; the view is handed y measured down from
    // the top, kHeight - sceneY.
    void touch(void (GxEGLViewProtocol::*phase)(int, intptr_t[], float[], float[]), float x, float sceneY) {
        intptr_t ids[] = {0};
        float xs[] = {x};
        float ys[] = {static_cast<float>(kHeight) - sceneY};
        (view->*phase)(1, ids, xs, ys);
    }
    void down(float x, float y) { touch(&GxEGLViewProtocol::handleTouchesBegin, x, y); }
    void move(float x, float y) { touch(&GxEGLViewProtocol::handleTouchesMove, x, y); }
    void up(float x, float y) { touch(&GxEGLViewProtocol::handleTouchesEnd, x, y); }

    GxTexture2D* texture = nullptr;
    GxScene* scene = nullptr;
    FallbackLayer* fallback = nullptr;
    GxMenu* menu = nullptr;
    GxMenuItemImage* itemA = nullptr;
    GxMenuItemImage* itemB = nullptr;
    ActivationLog log;
};

TEST_F(MenuTest, ActivatesOnlyTheItemUnderTheFinger) {
    struct Case {
        const char* name;
        // The first point is the touch down, the last the release, and any points between are
        // moves.
        std::vector<GxPoint> path;  // down, moves…, up
        std::vector<int32_t> activated;
    };
    const Case cases[] = {
        {"tap on A", {{190, 160}, {190, 160}}, {1}},
        {"A then onto B", {{190, 160}, {200, 160}, {290, 160}, {290, 160}}, {2}},
        {"A then off every item", {{190, 160}, {240, 160}, {240, 160}}, {}},
        {"right and top edges of B", {{310, 180}, {310, 180}}, {2}},
    };
    for (const Case& c : cases) {
        log.activated.clear();
        down(c.path.front().x, c.path.front().y);
        // Starts at 1 and stops before the last point, so that only the points between down and up
        // become moves.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            move(c.path[i].x, c.path[i].y);
        }
        up(c.path.back().x, c.path.back().y);
        EXPECT_EQ(log.activated, c.activated) << c.name;
        // After each release, the menu is waiting again, ready for the next case's touch.
        EXPECT_EQ(menu->getMenuState(), kGxMenuStateWaiting) << c.name;
    }
    // Every case began on an item, so the menu claimed each touch and the layer behind saw none.
    EXPECT_EQ(fallback->began, 0);
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndSwapsTheImages) {
    down(190, 160);
    EXPECT_TRUE(itemA->isSelected());
    EXPECT_TRUE(itemA->getSelectedImage()->isVisible());
    EXPECT_FALSE(itemA->getNormalImage()->isVisible());
    move(290, 160);
    // Moving onto B unselects A, which shows its normal image again.
    EXPECT_FALSE(itemA->isSelected());
    EXPECT_TRUE(itemA->getNormalImage()->isVisible());
    EXPECT_TRUE(itemB->isSelected());
    up(290, 160);
    // Release activates and then unselects the item.
    EXPECT_FALSE(itemB->isSelected());
}

TEST_F(MenuTest, TouchesTheMenuRefusesReachLaterDelegates) {
    down(20, 20);  // on no item
    up(20, 20);
    itemA->setEnabled(false);
    down(190, 160);  // on a disabled item
    up(190, 160);
    itemA->setEnabled(true);
    scene->setVisible(false);  // an invisible ancestor
    down(190, 160);
    up(190, 160);
    // No item, a disabled item and a hidden scene each make the menu refuse the touch, so the
    // layer behind receives all three.
    EXPECT_EQ(fallback->began, 3);
    EXPECT_TRUE(log.activated.empty());
}

TEST_F(MenuTest, OverlappingItemsTheEarlierChildWins) {
    // B moved to -40 spans 180..220, overlapping A's 170..210, and x = 195 falls in both.
    itemB->setPosition(GxPoint(-40, 0));
    down(195, 160);
    up(195, 160);
    // A was added to the menu first, and it wins the overlap.
    EXPECT_EQ(log.activated, (std::vector<int32_t>{1}));
}

// However the item under the finger leaves the menu, the menu lets go of it: the touch's end
// activates nothing.
TEST_F(MenuTest, RemovingTheSelectedItemWhileTrackingActivatesNothing) {
    // Four ways of taking the tracked item out of the menu.
    const struct {
        const char* name;
        std::function<void(GxMenu*, GxMenuItem*)> remove;
    } removals[] = {
        {"the item", [](GxMenu* from, GxMenuItem* item) { from->removeChild(item, true); }},
        {"its tag", [](GxMenu* from, GxMenuItem* item) { from->removeChildByTag(item->getTag()); }},
        {"from the item", [](GxMenu*, GxMenuItem* item) { item->removeFromParent(); }},
        {"every child", [](GxMenu* from, GxMenuItem*) { from->removeAllChildren(); }},
    };
    for (const auto& removal : removals) {
        log.activated.clear();
        // Centred at (240, 260), above both other items.
        GxMenuItemImage* target = item(3, 0);
        target->setPosition(GxPoint(0, 100));
        menu->addChild(target);
        down(240, 260);
        ASSERT_EQ(menu->getSelectedItem(), target) << removal.name;
        removal.remove(menu, target);
        // The touch is still tracked after the removal; only its selected item is dropped.
        EXPECT_EQ(menu->getMenuState(), kGxMenuStateTrackingTouch) << removal.name;
        EXPECT_EQ(menu->getSelectedItem(), nullptr) << removal.name;
        up(240, 260);
        // The release then finds no selected item to activate.
        EXPECT_TRUE(log.activated.empty()) << removal.name;
    }
}

TEST_F(MenuTest, ImageItemShowsTheImageOfItsState) {
    GxMenuItemImage* empty = GxMenuItemImage::create();
    EXPECT_TRUE(empty->isEnabled());
    EXPECT_TRUE(empty->getContentSize().equals(GxSizeZero));
    // An item without images has zero size, is enabled, and keeps a centred anchor.
    EXPECT_TRUE(empty->getAnchorPoint().equals(GxPoint(0.5f, 0.5f)));

    // Disabled without a disabled image: the normal image stays.
    itemA->setEnabled(false);
    // With no disabled image, the disabled item keeps showing its normal image.
    EXPECT_TRUE(itemA->getNormalImage()->isVisible());
    GxNode* disabled = image();
    itemA->setDisabledImage(disabled);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(itemA->getNormalImage()->isVisible());

    // A new selected image replaces the previous child; the same one again changes nothing.
    GxNode* previous = itemA->getSelectedImage();
    // Retained so that the old image can still be checked after the item lets it go.
    previous->retain();
    GxNode* replacement = image();
    itemA->setSelectedImage(replacement);
    // Setting the same image again must not detach it.
    itemA->setSelectedImage(replacement);
    // The previous selected image no longer has a parent.
    EXPECT_EQ(previous->getParent(), nullptr);
    previous->release();
    EXPECT_EQ(replacement->getParent(), itemA);
    // The new image is a child of the item under the selected image's tag.
    EXPECT_EQ(itemA->getChildByTag(GxMenuItemSprite::kSelectedTag), replacement);
}

TEST_F(MenuTest, RemovingTheNormalImageLeavesAZeroSize) {
    ASSERT_TRUE(itemA->getContentSize().equals(GxSize(40, 40)));
    // Removing the normal image also removes its child and zeroes the item's size, since the size
    // came from that image.
    itemA->setNormalImage(nullptr);
    EXPECT_EQ(itemA->getNormalImage(), nullptr);
    EXPECT_TRUE(itemA->getContentSize().equals(GxSizeZero));
    EXPECT_EQ(itemA->getChildByTag(GxMenuItemSprite::kNormalTag), nullptr);
}

}  // namespace
}  // namespace gx::test
