/*
 * Checks how layers join the engine's input. On a running scene, a layer registers with the
 * director's touch dispatcher as a standard or a targeted handler, depending on its touch mode,
 * and gets keypad messages only while enabled and on stage. Registration follows the scene:
 * enabling off stage only stores the flags, and removal unregisters without clearing them. Further
 * tests cover a fresh layer's defaults, opacity cascade on RGBA layers, and touches scaled from a
 * larger frame into design points and numbered by slot before a targeted layer claims or refuses
 * them.
 */
#include "engine/core/GxArray.h"
#include "engine/core/GxSet.h"
#include "engine/input/GxKeypadDispatcher.h"
#include "engine/input/GxTouch.h"
#include "engine/input/GxTouchDispatcher.h"
#include "engine/input/GxTouchHandler.h"
#include "engine/scene/GxLayer.h"
#include "engine/scene/GxLayerRGBA.h"
#include "tests/engine/scene/HeadlessDirectorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gx::test {
namespace {

// Each test runs with the director, view and running scene of RunningSceneFixture; the helper only
// shortens the path to the director's touch dispatcher.
class LayerTest : public RunningSceneFixture {
protected:
    GxTouchDispatcher* touchDispatcher() { return director->getTouchDispatcher(); }
};

TEST_F(LayerTest, NewLayerIsWindowSizedCentredAndNotTouchEnabled) {
    GxLayer* layer = GxLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isKeypadEnabled());
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(layer->getAnchorPoint().y, 0.5f);
    // 480×320 is the window size the fixture sets up, which the layer takes as its content size;
    // the anchor is centred yet ignored for positioning.
    EXPECT_EQ(layer->getContentSize().width, 480.0f);
    EXPECT_EQ(layer->getContentSize().height, 320.0f);
}

TEST_F(LayerTest, TouchRegistrationFollowsTheRunningSceneAndTheMode) {
    GxLayer* layer = GxLayer::create();
    // The priority is stored even though the all-at-once registration below ignores it; it shows
    // up once the mode switches to one by one.
    layer->setTouchPriority(-128);
    layer->setTouchEnabled(true);
    // Not running yet: nothing registered.
    EXPECT_EQ(touchDispatcher()->getStandardHandlers()->count(), 0u);

    // Adding to the running scene is what triggers registration with the dispatcher.
    scene->addChild(layer);
    ASSERT_EQ(touchDispatcher()->getStandardHandlers()->count(), 1u);
    auto* standard = static_cast<GxTouchHandler*>(touchDispatcher()->getStandardHandlers()->objectAtIndex(0));
    EXPECT_EQ(standard->getDelegate(), static_cast<GxTouchDelegate*>(layer));
    // All-at-once layers register at priority 0 whatever their own priority.
    EXPECT_EQ(standard->getPriority(), 0);

    // Changing the mode while on stage re-registers at once: the standard handler goes, and a
    // targeted one takes its place with the layer's own priority and swallowing touches.
    layer->setTouchMode(kGxTouchesOneByOne);
    EXPECT_EQ(touchDispatcher()->getStandardHandlers()->count(), 0u);
    ASSERT_EQ(touchDispatcher()->getTargetedHandlers()->count(), 1u);
    auto* targeted = static_cast<GxTargetedTouchHandler*>(touchDispatcher()->getTargetedHandlers()->objectAtIndex(0));
    EXPECT_EQ(targeted->getPriority(), -128);
    EXPECT_TRUE(targeted->isSwallowsTouches());

    // Leaving the scene unregisters the handler but keeps the enabled flag, so isTouchEnabled
    // still reports true off stage.
    layer->removeFromParent();
    EXPECT_EQ(touchDispatcher()->getTargetedHandlers()->count(), 0u);
    EXPECT_TRUE(layer->isTouchEnabled());
}

TEST_F(LayerTest, PriorityChangeOffStageIsOnlyStored) {
    GxLayer* layer = GxLayer::create();
    // Mode, enable flag and priority are all set off stage, where each is only stored until
    // addChild registers one handler using all three.
    layer->setTouchMode(kGxTouchesOneByOne);
    layer->setTouchEnabled(true);
    layer->setTouchPriority(5);
    EXPECT_EQ(layer->getTouchPriority(), 5);
    EXPECT_EQ(touchDispatcher()->getTargetedHandlers()->count(), 0u);

    scene->addChild(layer);
    auto* targeted = static_cast<GxTouchHandler*>(touchDispatcher()->getTargetedHandlers()->objectAtIndex(0));
    EXPECT_EQ(targeted->getPriority(), 5);
    // Disabling while running unregisters at once.
    layer->setTouchEnabled(false);
    EXPECT_EQ(touchDispatcher()->getTargetedHandlers()->count(), 0u);
}

TEST_F(LayerTest, BaseLayerClaimsEveryTargetedTouch) {
    GxLayer* layer = GxLayer::create();
    GxTouch touch;
    // A default touch and a null event are enough for the base layer to claim the touch.
    EXPECT_TRUE(layer->gxTouchBegan(&touch, nullptr));
}

// Counts the back keys it receives.
class BackKeyLayer : public GxLayer {
public:
    void keyBackClicked() override { ++backKeys; }
    int backKeys = 0;
};

TEST_F(LayerTest, KeypadMessagesReachOnlyEnabledLayersOnStage) {
    // Built with new and init rather than create, so the test holds its own reference and releases
    // it at the end, after the scene has let go.
    auto* layer = new BackKeyLayer();
    layer->init();
    layer->setKeypadEnabled(true);
    GxKeypadDispatcher* keypad = director->getKeypadDispatcher();
    // Enabled but not yet on stage: the message is dropped.
    keypad->dispatchKeypadMSG(1);
    EXPECT_EQ(layer->backKeys, 0);

    scene->addChild(layer);
    keypad->dispatchKeypadMSG(1);
    EXPECT_EQ(layer->backKeys, 1);

    // Disabling while on stage stops delivery at once.
    layer->setKeypadEnabled(false);
    keypad->dispatchKeypadMSG(1);
    EXPECT_EQ(layer->backKeys, 1);

    // Enabled again but then removed: off stage, the flag alone does not bring delivery back.
    layer->setKeypadEnabled(true);
    layer->removeFromParent();
    keypad->dispatchKeypadMSG(1);
    EXPECT_EQ(layer->backKeys, 1);
    layer->release();
}

TEST_F(LayerTest, RGBALayerCascadesOpacityToItsChildren) {
    GxLayerRGBA* parent = GxLayerRGBA::create();
    GxLayerRGBA* child = GxLayerRGBA::create();
    parent->addChild(child);
    parent->setCascadeOpacityEnabled(true);
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(200);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);  // 200 × 128 / 255, truncated
    // With the child's own flag off, setting its opacity again recomputes the displayed value from
    // its own 200 alone.
    child->setCascadeOpacityEnabled(false);
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
}

// A targeted layer that claims the touches starting in its left half and writes what it receives.
class TouchRecordingLayer : public GxLayer {
public:
    // The limit 240 is in design points, half the 480-point design width, so this compares the
    // converted location, not the frame pixel.
    bool gxTouchBegan(GxTouch* touch, void*) override {
        const bool claimed = touch->getLocationInView().x < 240;
        record("began", touch);
        return claimed;
    }
    void gxTouchMoved(GxTouch* touch, void*) override { record("moved", touch); }
    void gxTouchEnded(GxTouch* touch, void*) override { record("ended", touch); }

    std::vector<std::string> received;

private:
    // Formats the phase, the touch's id as the layer sees it, and the location truncated to whole
    // points, for example "began 0 100,50".
    void record(const char* phase, GxTouch* touch) {
        const GxPoint point = touch->getLocationInView();
        received.push_back(std::string(phase) + " " + std::to_string(touch->getID()) + " " +
                           std::to_string(static_cast<int>(point.x)) + "," +
                           std::to_string(static_cast<int>(point.y)));
    }
};

TEST_F(LayerTest, TouchesInDesignPointsReachATargetedLayerThroughTheSlots) {
    // Twice the design resolution, with a 40-pixel border left and right.
    view->setFrameSize(1040, 640);
    // Show-all scales the 480×320 design by 2 to fill the 640-pixel height, leaving 1040 − 960 =
    // 80 pixels as borders, so a frame x maps to (x − 40) / 2 and y to y / 2.
    view->setDesignResolutionSize(480, 320, kResolutionShowAll);
    auto* layer = new TouchRecordingLayer();
    layer->init();
    layer->setTouchMode(kGxTouchesOneByOne);
    layer->setTouchEnabled(true);
    scene->addChild(layer);

    // Platform ids; the layer sees slot numbers from 0 instead, as the expected strings show.
    intptr_t ids[] = {901, 902, 903, 904, 905, 906};
    float xs[] = {240, 1000, 60, 80, 100, 120};
    float ys[] = {100, 100, 0, 0, 0, 0};
    // Touch 901 lands at ((240 − 40) / 2, 100 / 2) = (100, 50) and is claimed; 902 lands at (480,
    // 50) and is refused.
    view->handleTouchesBegin(2, ids, xs, ys);
    // Only the claimed touch is heard moving: (280, 120) maps to (120, 60).
    xs[0] = 280;
    ys[0] = 120;
    view->handleTouchesMove(2, ids, xs, ys);
    view->handleTouchesEnd(2, ids, xs, ys);
    // The claimed touch is followed to its end; the refused one is never heard of again. Touches of
    // one phase come in the set's (address) order, so the two beginnings may come either way round.
    ASSERT_EQ(layer->received.size(), 4u);
    std::sort(layer->received.begin(), layer->received.begin() + 2);
    EXPECT_EQ(layer->received, (std::vector<std::string>{"began 0 100,50", "began 1 480,50", "moved 0 120,60",
                                                         "ended 0 120,60"}));

    // Six fingers at once: the sixth gets no slot and never reaches the layer.
    layer->received.clear();
    // The arrays still hold the moved first touch, so the six map to x = 120, 480, 10, 20, 30 and
    // 40; slots 0 to 4 fill, and the touch at 40 is dropped.
    view->handleTouchesBegin(6, ids, xs, ys);
    std::sort(layer->received.begin(), layer->received.end());
    EXPECT_EQ(layer->received, (std::vector<std::string>{"began 0 120,60", "began 1 480,50", "began 2 10,0",
                                                         "began 3 20,0", "began 4 30,0"}));
    layer->received.clear();
    view->handleTouchesEnd(6, ids, xs, ys);
    EXPECT_EQ(layer->received.size(), 4u);  // the claimed ones: all but the one at x = 480
    layer->release();
}

}  // namespace
}  // namespace gx::test
