/*
 * Tests the view protocol. It checks how each resolution policy fits a 480×320 design area into a
 * pixel frame (scales, viewport, visible area and the box handed to glViewport), how a scissor box
 * goes to pixels and back, the limit on the view name, and how platform touches become
 * design-point touches held in five slots. The fixture replaces the engine's GL function table
 * with one whose Viewport and Scissor entries record their box and forward to the default
 * functions. A recording delegate captures each touch phase in order. The director is created in
 * SetUp so its listener sees design changes, and it is purged in TearDown.
 */
#include "engine/core/GxSet.h"
#include "engine/gl/GxEGLViewProtocol.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/input/EGLTouchDelegate.h"
#include "engine/input/GxTouch.h"
#include "engine/scene/GxDirector.h"
#include "platform/linux/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace gx {
namespace {

// The protocol with the platform half left empty.
class TestView : public GxEGLViewProtocol {
public:
    // The platform hooks do nothing, and the view always reports GL as ready.
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

// The last glViewport and glScissor boxes, caught through the GL function table.
std::array<GLint, 4> lastViewport;
std::array<GLint, 4> lastScissor;

class GLViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(context.create(64, 64));
        // A copy of the default table with only the Viewport and Scissor entries replaced.
        GxGLFunctions recording = gxGLDefaultFunctions();
        // The lambdas capture nothing, so they convert to the table's plain function pointers;
        // that is why the boxes they catch live in globals.
        recording.Viewport = [](GLint x, GLint y, GLsizei w, GLsizei h) {
            lastViewport = {x, y, w, h};
            // The call is still forwarded, so the headless context receives the real viewport.
            gxGLDefaultFunctions().Viewport(x, y, w, h);
        };
        recording.Scissor = [](GLint x, GLint y, GLsizei w, GLsizei h) {
            lastScissor = {x, y, w, h};
            gxGLDefaultFunctions().Scissor(x, y, w, h);
        };
        gxGLSetFunctions(recording);
        // The director hears of design changes through the listener it installs when it starts.
        GxDirector::sharedDirector();
    }

    void TearDown() override {
        // The default table is restored before the director is purged, so no later test records
        // into these globals.
        gxGLSetFunctions(gxGLDefaultFunctions());
        GxDirector::sharedDirector()->purgeDirector();
    }

    platform::HeadlessGLContext context;
    TestView view;
};

// One policy case: the frame, then the expected scales, design size, viewport in pixels, visible
// area in points and resulting pixel box.
struct PolicyCase {
    const char* name;
    GxSize frame;
    ResolutionPolicy policy;
    float scaleX;
    float scaleY;
    GxSize design;
    GxRect viewport;
    GxSize visibleSize;
    GxPoint visibleOrigin;
    // glViewport for the whole design area in points.
    std::array<GLint, 4> glViewport;
};

TEST_F(GLViewTest, ResolutionPoliciesFitTheDesignAreaIntoTheFrame) {
    // Worked example, show all: the scale is min(2436/480, 1125/320) = 3.515625, the width is 480
    // × 3.515625 = 1687.5 and x is (2436 − 1687.5)/2 = 374.25, truncated to 374. Under fixed
    // height, 2436/3.515625 ≈ 692.9 gives a design width of 693. Under no border, the scale is
    // 5.075, the height is 1624 and y is (1125 − 1624)/2 = −249.5, truncated to −249.
    const PolicyCase cases[] = {
        {"wide phone, fixed height", GxSize(2436, 1125), kResolutionFixedHeight, 3.515625f, 3.515625f,
         GxSize(693, 320), GxRect(-0.1640625f, 0, 2436.328125f, 1125), GxSize(693, 320), GxPoint(0, 0),
         {0, 0, 2436, 1125}},
        {"wide phone, show all", GxSize(2436, 1125), kResolutionShowAll, 3.515625f, 3.515625f,
         GxSize(480, 320), GxRect(374.25f, 0, 1687.5f, 1125), GxSize(480, 320), GxPoint(0, 0),
         {374, 0, 1687, 1125}},
        {"wide phone, no border", GxSize(2436, 1125), kResolutionNoBorder, 5.075f, 5.075f,
         GxSize(480, 320), GxRect(0, -249.5f, 2436, 1624), GxSize(480, 1125 / 5.075f),
         GxPoint(0, (320 - 1125 / 5.075f) / 2), {0, -249, 2436, 1624}},
        {"tablet, fixed width", GxSize(2048, 1536), kResolutionFixedWidth, 4.2666667f, 4.2666667f,
         GxSize(480, 360), GxRect(0, 0, 2048, 1536), GxSize(480, 360), GxPoint(0, 0), {0, 0, 2048, 1536}},
        {"3:2 phone, exact fit", GxSize(960, 640), kResolutionExactFit, 2, 2, GxSize(480, 320),
         GxRect(0, 0, 960, 640), GxSize(480, 320), GxPoint(0, 0), {0, 0, 960, 640}},
        // 480 × (1000 / 480) is 999.99994 in float, and the pixel box keeps only the integer part.
        {"2:1 frame, exact fit stretches", GxSize(1000, 500), kResolutionExactFit, 1000 / 480.0f, 1.5625f,
         GxSize(480, 320), GxRect(0, 0, 1000, 500), GxSize(480, 320), GxPoint(0, 0), {0, 0, 999, 500}},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        view.setFrameSize(c.frame.width, c.frame.height);
        // The same 480×320 is requested every time. Fixed height and fixed width then widen or
        // deepen the design area to the frame's shape.
        view.setDesignResolutionSize(480, 320, c.policy);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, c.design.width);
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().height, c.design.height);
        EXPECT_NEAR(view.getViewPortRect().origin.x, c.viewport.origin.x, 1e-3f);
        EXPECT_NEAR(view.getViewPortRect().origin.y, c.viewport.origin.y, 1e-3f);
        EXPECT_NEAR(view.getViewPortRect().size.width, c.viewport.size.width, 1e-3f);
        EXPECT_NEAR(view.getViewPortRect().size.height, c.viewport.size.height, 1e-3f);
        EXPECT_NEAR(view.getVisibleSize().width, c.visibleSize.width, 1e-3f);
        EXPECT_NEAR(view.getVisibleSize().height, c.visibleSize.height, 1e-3f);
        EXPECT_NEAR(view.getVisibleOrigin().x, c.visibleOrigin.x, 1e-3f);
        EXPECT_NEAR(view.getVisibleOrigin().y, c.visibleOrigin.y, 1e-3f);
        EXPECT_EQ(view.getResolutionPolicy(), c.policy);
        // The director's window follows the design resolution.
        EXPECT_EQ(GxDirector::sharedDirector()->getWinSize().width, c.design.width);
        EXPECT_EQ(GxDirector::sharedDirector()->getWinSize().height, c.design.height);

        // The whole design area in points is set as the viewport, so the recorded pixel box shows
        // the conversion that the policy chose.
        view.setViewPortInPoints(0, 0, c.design.width, c.design.height);
        EXPECT_EQ(lastViewport, c.glViewport);
    }
}

// A zero width or height is dropped entirely: the earlier policy, design size and scale of 960/480
// = 2 all remain.
TEST_F(GLViewTest, ZeroDesignSizeIsIgnored) {
    view.setFrameSize(960, 640);
    view.setDesignResolutionSize(480, 320, kResolutionShowAll);
    view.setDesignResolutionSize(0, 320, kResolutionExactFit);
    view.setDesignResolutionSize(480, 0, kResolutionExactFit);
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionShowAll);
    EXPECT_EQ(view.getDesignResolutionSize().width, 480.0f);
    EXPECT_EQ(view.getScaleX(), 2.0f);
}

TEST_F(GLViewTest, ScissorBoxGoesOutInPixelsAndComesBackInPoints) {
    view.setFrameSize(2436, 1125);
    view.setDesignResolutionSize(480, 320, kResolutionShowAll);
    // In pixels: x = 10 × 3.515625 + 374.25 = 409.41 → 409, y = 20 × 3.515625 = 70.3 → 70, w =
    // 351.56 → 351, h = 175.78 → 175.
    view.setScissorInPoints(10, 20, 100, 50);
    EXPECT_EQ(lastScissor, (std::array<GLint, 4>{409, 70, 351, 175}));
    // The box read back is derived from the truncated pixels, so the lost fractions stay lost: x
    // comes back as 34.75/3.515625 ≈ 9.88, not 10.
    const GxRect scissor = view.getScissorRect();
    EXPECT_NEAR(scissor.origin.x, (409 - 374.25f) / 3.515625f, 1e-4f);
    EXPECT_NEAR(scissor.origin.y, 70 / 3.515625f, 1e-4f);
    EXPECT_NEAR(scissor.size.width, 351 / 3.515625f, 1e-4f);
    EXPECT_NEAR(scissor.size.height, 175 / 3.515625f, 1e-4f);

    // The enabled state follows the context's GL_SCISSOR_TEST, not the earlier call to
    // setScissorInPoints.
    EXPECT_FALSE(view.isScissorEnabled());
    glEnable(GL_SCISSOR_TEST);
    EXPECT_TRUE(view.isScissorEnabled());
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(GLViewTest, ViewNameIsCutToItsFieldAndAlwaysTerminated) {
    view.setViewName("first");
    // An empty name and a null name both leave the previous name in place.
    view.setViewName("");
    view.setViewName(nullptr);
    EXPECT_STREQ(view.getViewName(), "first");
    const std::string longName(80, 'n');
    view.setViewName(longName.c_str());
    // An 80-character name is cut to 50 characters and terminated.
    EXPECT_EQ(std::strlen(view.getViewName()), 50u);
}

// One delivery of touches: the phase and, per touch, slot id, point and previous point.
struct Delivery {
    std::string phase;
    // Each array holds the slot id, the current x and y, and the previous x and y.
    std::vector<std::array<float, 5>> touches;
};

class RecordingTouchDelegate : public EGLTouchDelegate {
public:
    void touchesBegan(GxSet* touches, void*) override { record("began", touches); }
    void touchesMoved(GxSet* touches, void*) override { record("moved", touches); }
    void touchesEnded(GxSet* touches, void*) override { record("ended", touches); }
    void touchesCancelled(GxSet* touches, void*) override { record("cancelled", touches); }

    std::vector<Delivery> deliveries;

private:
    void record(const char* phase, GxSet* touches) {
        Delivery delivery{phase, {}};
        // The set holds GxObject pointers, so each one is cast to GxTouch before it is read.
        for (GxObject* object : *touches) {
            auto* touch = static_cast<GxTouch*>(object);
            delivery.touches.push_back({static_cast<float>(touch->getID()), touch->getLocationInView().x,
                                        touch->getLocationInView().y, touch->getPreviousLocationInView().x,
                                        touch->getPreviousLocationInView().y});
        }
        // The touches are sorted so that comparisons do not depend on the order of the set.
        std::sort(delivery.touches.begin(), delivery.touches.end());
        deliveries.push_back(delivery);
    }
};

class GLViewTouchTest : public GLViewTest {
protected:
    void SetUp() override {
        GLViewTest::SetUp();
        // Scale 2 with a 20-pixel border on each side.
        view.setFrameSize(1000, 640);
        view.setDesignResolutionSize(480, 320, kResolutionShowAll);
        view.setTouchDelegate(&delegate);
    }

    // The ids, xs and ys are parallel arrays, and the count comes from ids alone.
    void begin(std::vector<intptr_t> ids, std::vector<float> xs, std::vector<float> ys) {
        view.handleTouchesBegin(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
    void move(std::vector<intptr_t> ids, std::vector<float> xs, std::vector<float> ys) {
        view.handleTouchesMove(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
    void end(std::vector<intptr_t> ids, std::vector<float> xs, std::vector<float> ys) {
        view.handleTouchesEnd(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
    void cancel(std::vector<intptr_t> ids, std::vector<float> xs, std::vector<float> ys) {
        view.handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }

    RecordingTouchDelegate delegate;
};

TEST_F(GLViewTouchTest, PlatformPixelsBecomeDesignPointsFromTheTopLeft) {
    const intptr_t finger = 0x7f001000;
    // Pixel (220, 100) becomes ((220 − 20)/2, 100/2) = (100, 50), with y still measured from the
    // top. The delegate sees slot 0, not the platform id, and the first previous point is (0, 0).
    begin({finger}, {220}, {100});
    move({finger}, {240}, {140});
    end({finger}, {260}, {180});
    ASSERT_EQ(delegate.deliveries.size(), 3u);
    EXPECT_EQ(delegate.deliveries[0].phase, "began");
    EXPECT_EQ(delegate.deliveries[0].touches, (std::vector<std::array<float, 5>>{{0, 100, 50, 0, 0}}));
    EXPECT_EQ(delegate.deliveries[1].touches, (std::vector<std::array<float, 5>>{{0, 110, 70, 100, 50}}));
    EXPECT_EQ(delegate.deliveries[2].phase, "ended");
    EXPECT_EQ(delegate.deliveries[2].touches, (std::vector<std::array<float, 5>>{{0, 120, 90, 110, 70}}));
}

TEST_F(GLViewTouchTest, SixthSimultaneousTouchIsIgnoredForItsWholeLife) {
    // Only slots 0 to 4 exist, so finger 16 gets no slot.
    begin({11, 12, 13, 14, 15, 16}, {20, 40, 60, 80, 100, 120}, {0, 0, 0, 0, 0, 0});
    ASSERT_EQ(delegate.deliveries.size(), 1u);
    ASSERT_EQ(delegate.deliveries[0].touches.size(), 5u);
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(delegate.deliveries[0].touches[slot][0], static_cast<float>(slot));
    }

    // Its moves reach nobody; its end comes as an empty ended set.
    move({16}, {140}, {10});
    EXPECT_EQ(delegate.deliveries.size(), 1u);
    end({16}, {140}, {10});
    ASSERT_EQ(delegate.deliveries.size(), 2u);
    EXPECT_EQ(delegate.deliveries[1].phase, "ended");
    EXPECT_TRUE(delegate.deliveries[1].touches.empty());

    // A finger lifted and another put down reuse the lowest free slot.
    end({12}, {40}, {0});
    begin({17}, {20}, {20});
    EXPECT_EQ(delegate.deliveries.back().touches, (std::vector<std::array<float, 5>>{{1, 0, 10, 0, 0}}));

    cancel({11, 13, 14, 15, 17}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    EXPECT_EQ(delegate.deliveries.back().phase, "cancelled");
    EXPECT_EQ(delegate.deliveries.back().touches.size(), 5u);
}

TEST_F(GLViewTouchTest, BeginOfALiveTouchAndMovesOfUnknownTouchesAreIgnored) {
    // A second begin for the live finger 5 and a move of the unknown finger 99 produce no
    // delivery.
    begin({5}, {20}, {0});
    begin({5}, {60}, {60});
    move({99}, {60}, {60});
    EXPECT_EQ(delegate.deliveries.size(), 1u);
    end({5}, {20}, {0});
    // Every touch ended: all five slots are free again.
    begin({1, 2, 3, 4, 5}, {20, 20, 20, 20, 20}, {0, 0, 0, 0, 0});
    EXPECT_EQ(delegate.deliveries.back().touches.size(), 5u);
    end({1, 2, 3, 4, 5}, {20, 20, 20, 20, 20}, {0, 0, 0, 0, 0});
}

// What a handler that comes late finds: the fingers down now at their last points, not those lifted,
// cancelled or ignored.
TEST_F(GLViewTouchTest, LiveTouchesAreTheFingersDownNow) {
    EXPECT_TRUE(view.getLiveTouches().empty());
    // Fingers 21 to 25 take slots 0 to 4, and finger 26 is ignored. The end of 21 and the cancels
    // of 23 and 24 leave slots 1 and 4.
    begin({21, 22, 23, 24, 25, 26}, {20, 40, 60, 80, 100, 120}, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(view.getLiveTouches().size(), 5u) << "the sixth finger is ignored";
    end({21, 26}, {20, 120}, {0, 0});
    cancel({23, 24}, {60, 80}, {0, 0});
    // Finger 22 at pixel (40, 100) is at point (10, 50). Finger 25 stays at its first point, (100
    // − 20)/2 = 40.
    move({22}, {40}, {100});
    const std::vector<GxTouch*> live = view.getLiveTouches();
    ASSERT_EQ(live.size(), 2u);
    std::vector<std::array<float, 3>> points;
    for (GxTouch* touch : live) {
        points.push_back({static_cast<float>(touch->getID()), touch->getLocationInView().x,
                          touch->getLocationInView().y});
    }
    // The list is compared without sorting, so it is expected in slot order.
    EXPECT_EQ(points, (std::vector<std::array<float, 3>>{{1, 10, 50}, {4, 40, 0}}));
    end({22, 25}, {40, 100}, {100, 0});
    EXPECT_TRUE(view.getLiveTouches().empty());
}

TEST_F(GLViewTouchTest, PlatformIdsKeepTheirFullWidth) {
    // Two identities that agree in their low 32 bits are still two fingers.
    const intptr_t first = static_cast<intptr_t>(0x100000005LL);
    const intptr_t second = static_cast<intptr_t>(0x200000005LL);
    begin({first, second}, {20, 40}, {0, 0});
    ASSERT_EQ(delegate.deliveries.back().touches.size(), 2u);
    end({first, second}, {20, 40}, {0, 0});
    EXPECT_EQ(delegate.deliveries.back().touches.size(), 2u);
}

}  // namespace
}  // namespace gx
