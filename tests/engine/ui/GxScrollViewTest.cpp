#include "engine/scene/GxLayerColor.h"
#include "engine/ui/GxScrollView.h"
#include "engine/ui/GxScrollViewListener.h"
#include "tests/engine/ui/UISceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace gx::test {
namespace {

using extension::GxScrollView;

// A 200 × 200 view at the scene's origin over a 400 × 400 container: the container's range is
// x and y in [−200, 0], and a bouncing flick may reach 40 points beyond it.
class ScrollViewTest : public UISceneFixture {
protected:
    void SetUp() override {
        UISceneFixture::SetUp();
        scrollView = GxScrollView::create();
        ASSERT_NE(scrollView, nullptr);
        scrollView->setContentSize(GxSize(400, 400));
        scene->addChild(scrollView);
        tick();
    }

    GxPoint offset() { return scrollView->getContentOffset(); }

    // Touch points pass through the view's transforms, which leave float noise far below a point.
    void expectOffset(float x, float y) {
        EXPECT_NEAR(offset().x, x, 1e-3f);
        EXPECT_NEAR(offset().y, y, 1e-3f);
    }

    // Down at (100, 100), a first move of 10 points that only passes the threshold, then the steps.
    void drag(std::initializer_list<GxPoint> points) {
        down(100, 100);
        move(90, 100);
        for (const GxPoint& point : points) {
            move(point.x, point.y);
        }
    }

    GxScrollView* scrollView = nullptr;
};

TEST_F(ScrollViewTest, FreshViewDefaults) {
    GxScrollView* fresh = GxScrollView::create();
    EXPECT_TRUE(fresh->getViewSize().equals(GxSize(200, 200)));
    EXPECT_TRUE(fresh->isBounceable());
    EXPECT_TRUE(fresh->isClippingToBounds());
    EXPECT_EQ(fresh->getDirection(), extension::kGxScrollViewDirectionBoth);
    EXPECT_FLOAT_EQ(fresh->getMinScale(), 1);
    EXPECT_FLOAT_EQ(fresh->getMaxScale(), 1);
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAfterTheThreshold) {
    down(100, 100);
    move(95, 100);  // under the threshold: nothing moves
    EXPECT_FALSE(scrollView->isTouchMoved());
    move(90, 100);  // passes it; the travel so far is not applied
    expectOffset(0, 0);
    move(60, 80);
    expectOffset(-30, -20);
    // Bouncing lets the finger pull the container past its range.
    move(110, 80);
    expectOffset(20, -20);
    cancel(110, 80);
    EXPECT_FALSE(scrollView->isDragging());
}

TEST_F(ScrollViewTest, WithoutBounceTheContainerStaysInRange) {
    scrollView->setBounceable(false);
    drag({{150, 100}, {10, 190}});
    expectOffset(-140, 0);
    up(10, 190);
}

TEST_F(ScrollViewTest, HorizontalViewIgnoresVerticalTravel) {
    scrollView->setDirection(extension::kGxScrollViewDirectionHorizontal);
    down(100, 100);
    move(100, 140);  // 40 points up: below the threshold for a horizontal view
    EXPECT_FALSE(scrollView->isTouchMoved());
    move(90, 140);
    move(70, 170);
    expectOffset(-20, 0);
}

TEST_F(ScrollViewTest, TapNeitherScrollsNorDecelerates) {
    down(100, 100);
    move(96, 100);
    up(96, 100);
    ticks(5);
    expectOffset(0, 0);
    EXPECT_FALSE(scrollView->isDragging());
}

TEST_F(ScrollViewTest, FlickDeceleratesThenRelocatesIntoRange) {
    drag({{70, 100}, {60, 100}});
    expectOffset(-30, 0);
    up(60, 100);
    // Each frame moves by the last step, which then shrinks by 5 %.
    std::vector<float> xs = {offset().x};
    for (int i = 0; i < 60; ++i) {
        tick();
        if (offset().x != xs.back()) {
            xs.push_back(offset().x);
        }
    }
    ASSERT_GE(xs.size(), 3u);
    EXPECT_NEAR(xs[1] - xs[0], -10.0f, 1e-3f);
    EXPECT_NEAR(xs[2] - xs[1], -9.5f, 1e-3f);
    // Steps of 10 × 0.95^n travel about 180 points before they fall to 1 point: past the range's end
    // at −200, then the container springs back to it.
    EXPECT_LT(*std::min_element(xs.begin(), xs.end()), -205.0f);
    EXPECT_NEAR(offset().x, -200.0f, 1e-3f);
    EXPECT_NEAR(offset().y, 0.0f, 1e-3f);
    EXPECT_FALSE(scrollView->isDragging());
}

TEST_F(ScrollViewTest, FlickWithoutBounceStopsAtTheRangeEnd) {
    scrollView->setBounceable(false);
    drag({{60, 80}, {20, 60}});
    expectOffset(-70, -40);
    up(20, 60);
    // Steps of (−40, −20) shrinking by 5 %: the fourth passes −200 on x, where the offset is clamped
    // and the flick ends with nothing to relocate.
    ticks(10);
    EXPECT_FLOAT_EQ(offset().x, -200.0f);
    EXPECT_NEAR(offset().y, -40.0f - 20.0f * (1 + 0.95f + 0.95f * 0.95f + 0.95f * 0.95f * 0.95f), 1e-2f);
    const GxPoint stopped = offset();
    ticks(10);
    EXPECT_TRUE(offset().equals(stopped));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewAreRefusedAndAFourthFingerToo) {
    down(250, 100, 0);
    EXPECT_EQ(scrollView->getTrackedTouchCount(), 0u);
    up(250, 100, 0);
    down(50, 50, 1);
    down(60, 60, 2);
    down(70, 70, 3);
    EXPECT_EQ(scrollView->getTrackedTouchCount(), 3u);
    down(80, 80, 4);
    EXPECT_EQ(scrollView->getTrackedTouchCount(), 3u);
    // Three fingers neither scroll nor zoom.
    move(20, 20, 1);
    expectOffset(0, 0);
}

// Remembers what the view said last.
class Listener : public extension::GxScrollViewListener {
public:
    void scrollViewMoved(GxScrollView* /*view*/) override { ++moved; }
    void scrollViewZoomed(GxScrollView* /*view*/) override { ++zoomed; }
    int moved = 0;
    int zoomed = 0;
};

TEST_F(ScrollViewTest, PinchKeepsThePointUnderTheFingersInPlace) {
    Listener listener;
    scrollView->setDelegate(&listener);
    scrollView->setMaxScale(3);
    // Away from the scene's origin, so the view's space and world space differ.
    scrollView->setPosition(GxPoint(100, 50));
    down(150, 150, 1);
    down(250, 150, 2);
    GxNode* container = scrollView->getContainer();
    const GxPoint underFingers = container->convertToNodeSpace(GxPoint(200, 150));
    move(350, 150, 2);  // the fingers twice as far apart
    EXPECT_FLOAT_EQ(container->getScale(), 2.0f);
    const GxPoint nowAt = container->convertToWorldSpace(underFingers);
    EXPECT_NEAR(nowAt.x, 200.0f, 1e-3f);
    EXPECT_NEAR(nowAt.y, 150.0f, 1e-3f);
    EXPECT_EQ(listener.zoomed, 1);
    EXPECT_EQ(listener.moved, 1);
    scrollView->setDelegate(nullptr);
}

// Draws nothing: writes down the scissor in force when its turn comes.
class ScissorProbe : public GxNode {
public:
    void draw() override {
        GxEGLViewProtocol* glView = GxDirector::sharedDirector()->getOpenGLView();
        enabled = glView->isScissorEnabled();
        rect = glView->getScissorRect();
    }
    bool enabled = false;
    GxRect rect;
};

TEST_F(ScrollViewTest, NestedViewsClipToTheIntersectionAndRestoreTheOuterScissor) {
    auto* inner = GxScrollView::create();
    inner->setPosition(GxPoint(100, 100));
    inner->setContentSize(GxSize(480, 320));
    auto* red = new GxLayerColor();
    ASSERT_TRUE(red->initWithColor(gxColor4B{255, 0, 0, 255}, 480, 320));
    red->autorelease();
    auto* innerProbe = new ScissorProbe();
    innerProbe->autorelease();
    inner->addChild(red);
    inner->addChild(innerProbe, 1);
    auto* outerProbe = new ScissorProbe();
    outerProbe->autorelease();
    scrollView->addChild(inner);
    scrollView->addChild(outerProbe, 1);
    tick();

    EXPECT_TRUE(innerProbe->enabled);
    EXPECT_TRUE(innerProbe->rect.equals(GxRect(100, 100, 100, 100)));
    EXPECT_TRUE(outerProbe->enabled);
    EXPECT_TRUE(outerProbe->rect.equals(GxRect(0, 0, 200, 200)));
    EXPECT_FALSE(view->isScissorEnabled());

    const auto redAt = [this](int x, int y) {
        const auto pixel = surface.context().pixelAt(x, y);
        return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0;
    };
    EXPECT_TRUE(redAt(150, 150));
    EXPECT_FALSE(redAt(250, 150));  // outside the outer view
    EXPECT_FALSE(redAt(50, 150));   // outside the inner view
}

}  // namespace
}  // namespace gx::test
