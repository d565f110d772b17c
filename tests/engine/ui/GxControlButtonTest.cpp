/*
 * Drives a button through the scene fixture's touches and ticks. It checks layout from the
 * preferred size or the title, titles per state, the events sent for each touch phase, zoom while
 * pressed, and adding and removing targets; a last test checks the rect-union helper. The fixture
 * wraps a 30 × 30 picture as a scale-9 background and builds the button with the title "ab". It
 * sizes the button to 100 × 40, centres it, and registers the event log on mask 0x1FF, so the log
 * records every event the tests raise.
 */
#include "engine/content/GxSpriteBatchNode.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDelayTime.h"
#include "engine/ui/GxControlButton.h"
#include "engine/ui/GxControlUtils.h"
#include "engine/ui/GxScale9Sprite.h"
#include "tests/engine/ui/UISceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace gx::test {
namespace {

using extension::GxControl;
using extension::GxControlButton;
using extension::GxControlEvent;
using extension::GxScale9Sprite;

// Writes down every event a control sends it.
class EventLog : public GxObject {
public:
    // Records events as they are sent; onOther adds 1000, so the two actions of one target can be
    // told apart in one list (event 1 through onOther shows as 1001).
    void onEvent(GxObject* /*sender*/, GxControlEvent event) { events.push_back(event); }
    void onOther(GxObject* /*sender*/, GxControlEvent event) { events.push_back(1000 + event); }

    std::vector<GxControlEvent> events;
};

// A 100 × 40 button centred at (240, 160): its box spans x 190…290 and y 140…180.
class ControlButtonTest : public UISceneFixture {
protected:
    void SetUp() override {
        UISceneFixture::SetUp();
        // Every pixel is the same colour; the tests need only a texture to exist.
        GxTexture2D* texture = picture("background", 30, 30, [](int, int) { return gxColor4B{0, 0, 255, 255}; });
        background = new GxScale9Sprite();
        ASSERT_TRUE(background->initWithBatchNode(GxSpriteBatchNode::create(texture, 9), GxRectZero, GxRectZero));
        background->autorelease();
        button = new GxControlButton();
        ASSERT_TRUE(button->initWithLabelAndBackgroundSprite(label("ab"), background));
        button->autorelease();
        button->setPreferredSize(GxSize(100, 40));
        button->setPosition(GxPoint(240, 160));
        scene->addChild(button);
        // The mask 0x1FF covers every event bit up to 256, so the log receives every event a test
        // sends.
        button->addTargetWithActionForControlEvents(&log, gxcontrol_selector(EventLog::onEvent), 0x1FF);
    }

    GxScale9Sprite* background = nullptr;
    GxControlButton* button = nullptr;
    EventLog log;
};

TEST_F(ControlButtonTest, LaysOutFromThePreferredSizeOrTheTitle) {
    EXPECT_FLOAT_EQ(button->getContentSize().width, 100);
    EXPECT_FLOAT_EQ(button->getContentSize().height, 40);
    EXPECT_FLOAT_EQ(background->getContentSize().width, 100);

    // A zero width takes the title's width: two 10-point characters.
    button->setPreferredSize(GxSize(0, 40));
    // A width of 0 takes the title's width of 20, while the given height of 40 holds.
    EXPECT_FLOAT_EQ(button->getContentSize().width, 20);
    EXPECT_FLOAT_EQ(button->getContentSize().height, 40);

    // No preferred size: the title plus the margins of 8 and 2 on each side.
    button->setPreferredSize(GxSizeZero);
    // The width is 20 + 2 × 8 = 36, and the height is the title's 10 + 2 × 2 = 14.
    EXPECT_FLOAT_EQ(button->getContentSize().width, 36);
    EXPECT_FLOAT_EQ(button->getContentSize().height, 14);
}

TEST_F(ControlButtonTest, TitlesFollowTheStateAndFallBackToNormal) {
    // Setting the highlighted title does not change the current title until the button is
    // highlighted; clearing it with nullptr falls back to the normal title.
    button->setTitleForState(GxString::create("bb"), extension::GxControlStateHighlighted);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "ab");
    button->setHighlighted(true);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "bb");
    button->setTitleForState(nullptr, extension::GxControlStateHighlighted);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "ab");
}

TEST_F(ControlButtonTest, TouchSendsEachPhaseEventAndZoomsWhilePressed) {
    // Event sequence: down gives 1, the move inside gives 2, crossing out gives 16, moving outside
    // gives 4, coming back gives 8, and release inside gives 32. The scale is 1.1 while pressed
    // inside and back to 1.0 once outside; ticks(5) lets the zoom run.
    down(240, 160);
    ticks(5);
    EXPECT_NEAR(button->getScale(), 1.1f, 1e-4f);
    EXPECT_EQ(button->getState(), extension::GxControlStateHighlighted);
    move(250, 165);
    move(400, 160);
    ticks(5);
    EXPECT_NEAR(button->getScale(), 1.0f, 1e-4f);
    move(410, 160);
    move(240, 160);
    up(240, 160);
    ticks(5);
    EXPECT_NEAR(button->getScale(), 1.0f, 1e-4f);
    EXPECT_EQ(button->getState(), extension::GxControlStateNormal);
    EXPECT_EQ(log.events, (std::vector<GxControlEvent>{1, 2, 16, 4, 8, 32}));
}

TEST_F(ControlButtonTest, ReleaseOutsideAndCancelEndTheTouch) {
    // A release outside sends 64 and a cancel sends 128; the down outside the box sends nothing.
    down(240, 160);
    up(400, 160);
    down(240, 160);
    cancel(240, 160);
    // A touch outside the box is not claimed.
    down(100, 100);
    up(100, 100);
    EXPECT_EQ(log.events, (std::vector<GxControlEvent>{1, 64, 1, 128}));
}

TEST_F(ControlButtonTest, ZoomOffOrSelectedKeepsTheScale) {
    button->setZoomOnTouchDown(false);
    down(240, 160);
    ticks(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    up(240, 160);

    button->setZoomOnTouchDown(true);
    // Selected and highlighted together leave the scale at 1.0, even with zoom turned on.
    button->setSelected(true);
    button->setHighlighted(true);
    ticks(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ControlButtonTest, DisabledButtonStaysDisabledWhenUnhighlighted) {
    // Removing the highlight from a disabled button keeps it Disabled, touches send nothing, and
    // enabling it again gives Normal.
    button->setEnabled(false);
    button->setHighlighted(false);
    EXPECT_EQ(button->getState(), extension::GxControlStateDisabled);
    down(240, 160);
    up(240, 160);
    EXPECT_TRUE(log.events.empty());
    button->setEnabled(true);
    EXPECT_EQ(button->getState(), extension::GxControlStateNormal);
}

TEST_F(ControlButtonTest, ButtonDisabledDuringTheTouchDoesNotActOnRelease) {
    // Disabling the button mid-touch turns the release into 128 instead of 32.
    down(240, 160);
    button->setEnabled(false);
    up(240, 160);
    EXPECT_EQ(log.events, (std::vector<GxControlEvent>{1, 128}));
    EXPECT_EQ(button->getState(), extension::GxControlStateDisabled);
}

TEST_F(ControlButtonTest, OnePairForTwoEventsRunsOncePerEventInOrder) {
    EventLog pair;
    button->addTargetWithActionForControlEvents(&pair, gxcontrol_selector(EventLog::onEvent), 1 | 32);
    button->addTargetWithActionForControlEvents(&pair, gxcontrol_selector(EventLog::onOther), 1);
    // Event 1's list runs first, in registration order (onEvent, then onOther), and event 32's
    // list runs after it.
    button->sendActionsForControlEvents(1 | 32);
    EXPECT_EQ(pair.events, (std::vector<GxControlEvent>{1, 1001, 32}));
}

TEST_F(ControlButtonTest, RemovingRegistrations) {
    EventLog other;
    button->addTargetWithActionForControlEvents(&other, gxcontrol_selector(EventLog::onEvent), 1);
    button->addTargetWithActionForControlEvents(&other, gxcontrol_selector(EventLog::onOther), 1);
    // By target alone: both adjacent pairs of that target go, the log's own stays.
    button->removeTargetWithActionForControlEvents(&other, nullptr, 1);
    button->sendActionsForControlEvents(1);
    EXPECT_TRUE(other.events.empty());
    EXPECT_EQ(log.events, (std::vector<GxControlEvent>{1}));

    // By target and action, only that pair.
    button->addTargetWithActionForControlEvents(&other, gxcontrol_selector(EventLog::onEvent), 2);
    button->addTargetWithActionForControlEvents(&other, gxcontrol_selector(EventLog::onOther), 2);
    button->removeTargetWithActionForControlEvents(&other, gxcontrol_selector(EventLog::onEvent), 2);
    button->sendActionsForControlEvents(2);
    EXPECT_EQ(other.events, (std::vector<GxControlEvent>{1002}));

    // Neither: the event's list is emptied.
    button->removeTargetWithActionForControlEvents(nullptr, nullptr, 0x1FF);
    button->sendActionsForControlEvents(0x1FF);
    // The log holds only the 1 and 2 sent earlier; nothing arrives after the list is emptied.
    EXPECT_EQ(log.events, (std::vector<GxControlEvent>{1, 2}));
}

TEST_F(ControlButtonTest, TouchOnTheEdgeIsInsideAndInvisibleParentsRefuse) {
    // (290, 180) is the box's top-right corner, and it counts as inside.
    down(290, 180);
    up(290, 180);
    EXPECT_EQ(log.events, (std::vector<GxControlEvent>{1, 32}));
    // Once the scene is hidden, hasVisibleParents fails, so the next down is refused and the log
    // stays at two events.
    scene->setVisible(false);
    EXPECT_FALSE(button->hasVisibleParents());
    down(240, 160);
    EXPECT_EQ(log.events.size(), 2u);
}

// Giving a state the label or background it already holds keeps that node as it is: still a child,
// its running action not stopped by a removal's cleanup.
TEST_F(ControlButtonTest, GivingAStateTheNodeItHoldsChangesNothing) {
    // Tag used to find the delay action again after the setter runs.
    constexpr int32_t kActionTag = 7;
    const extension::GxControlState normal = extension::GxControlStateNormal;
    const struct {
        const char* name;
        GxNode* node;
        std::function<void()> setAgain;
    } cases[] = {
        {"title label", button->getTitleLabelForState(normal),
         [this] {
             // The lambda captures only this, so it repeats the state constant.
             const extension::GxControlState normal = extension::GxControlStateNormal;
             button->setTitleLabelForState(button->getTitleLabelForState(normal), normal);
         }},
        {"background sprite", button->getBackgroundSpriteForState(normal),
         [this] {
             const extension::GxControlState normal = extension::GxControlStateNormal;
             button->setBackgroundSpriteForState(button->getBackgroundSpriteForState(normal), normal);
         }},
    };
    for (const auto& test : cases) {
        // Held here too, so that a wrong removal shows as a stopped action rather than a freed node.
        test.node->retain();
        // A long delay keeps the action running throughout the check unless a cleanup stops it.
        GxAction* waiting = GxDelayTime::create(60);
        waiting->setTag(kActionTag);
        test.node->runAction(waiting);
        const uint32_t children = button->getChildrenCount();
        test.setAgain();
        EXPECT_EQ(test.node->getParent(), button) << test.name;
        EXPECT_EQ(button->getChildrenCount(), children) << test.name;
        EXPECT_NE(test.node->getActionByTag(kActionTag), nullptr) << test.name;
        // Stopping the action and releasing the node undo this loop's own setup before the next
        // case.
        test.node->stopAllActions();
        test.node->release();
    }
}

TEST(ControlUtilsTest, RectUnionSpansBothAndCountsTheOrigin) {
    struct Case {
        GxRect a, b, expected;
    };
    const Case cases[] = {
        {GxRect(10, 20, 30, 40), GxRect(0, 50, 10, 10), GxRect(0, 20, 40, 40)},
        {GxRect(10, 10, 5, 5), GxRectZero, GxRect(0, 0, 15, 15)},
        {GxRect(-5, -5, 2, 2), GxRect(1, 1, 1, 1), GxRect(-5, -5, 7, 7)},
    };
    for (const Case& c : cases) {
        // Example: x 10…40, y 20…60 joined with x 0…10, y 50…60 spans x 0…40, y 20…60, which is
        // (0, 20, 40, 40). A zero rect at the origin pulls the union out to (0, 0).
        EXPECT_TRUE(extension::GxControlUtils::GxRectUnion(c.a, c.b).equals(c.expected));
    }
}

}  // namespace
}  // namespace gx::test
