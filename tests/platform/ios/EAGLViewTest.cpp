/*
 * Checks how the shell's EAGLView works with the engine at a content scale of 3. It covers the
 * surface's pixel size, keyboard frames turned into design points, the view's shift, text and
 * marked text reaching the IME dispatcher's delegate, and when the view takes the keyboard. It
 * also covers touches forwarded to the GL view, touches taken by a focused text field while the
 * keyboard is up, and the drawable's depth and stencil bits chosen from the renderer's depth
 * format. The fixture changes the shared device and GL view and registers a recorder with the
 * shared dispatcher, and TearDown undoes the device and recorder changes.
 */
#include "engine/core/GxSet.h"
#include "engine/input/EGLTouchDelegate.h"
#include "engine/input/GxIMEDelegate.h"
#include "engine/input/GxIMEDispatcher.h"
#include "engine/input/GxTouch.h"
#include "platform/ios/EAGLView.h"
#include "platform/ios/GxEGLView.h"
#include "platform/linux/HostDevice.h"
#include "platform/linux/HostNotificationCenter.h"
#include "platform/linux/HostNotificationNames.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shell::test {
namespace {

using namespace gx::platform;

// Receives text and keyboard notifications from the engine's text-input dispatcher.
class KeyboardRecorder : public gx::GxIMEDelegate {
public:
    // The text is copied by its given length, so the pointer need not end in a zero.
    void insertText(const char* text, int length) override { texts.emplace_back(text, static_cast<std::size_t>(length)); }
    void deleteBackward() override { ++deletions; }
    void keyboardWillShow(gx::GxIMEKeyboardNotificationInfo& info) override { record("willShow", info); }
    void keyboardDidShow(gx::GxIMEKeyboardNotificationInfo& info) override { record("didShow", info); }
    void keyboardWillHide(gx::GxIMEKeyboardNotificationInfo& info) override { record("willHide", info); }
    void keyboardDidHide(gx::GxIMEKeyboardNotificationInfo& info) override { record("didHide", info); }

    std::vector<std::string> texts;
    int deletions = 0;
    std::vector<std::string> notifications;
    // Info of the most recent keyboard notification; each new one overwrites it.
    gx::GxIMEKeyboardNotificationInfo last;

private:
    void record(const char* name, const gx::GxIMEKeyboardNotificationInfo& info) {
        notifications.emplace_back(name);
        last = info;
    }
};

// A subview that counts as focused until it is asked to resign, so a test can see the keyboard's
// text field let go.
class FocusedTextField : public EAGLSubviewTextField {
public:
    bool isFirstResponder() const override { return focused; }
    void resignFirstResponder() override { focused = false; }
    bool focused = true;
};

// A view at a content scale of 3 (neither of the two scales the keyboard code used to know),
// landscape right, with the GL view's design area fitted exactly.
class EAGLViewTest : public ::testing::Test {
protected:
    static constexpr double kScale = 3.0;

    void SetUp() override {
        EAGLView::setUseOffscreenLayers(true);
        // The device is shared process state; TearDown puts the detected host device back.
        currentDevice().scale = static_cast<float>(kScale);
        currentDevice().statusBarOrientation = kOrientationLandscapeRight;
        // 480 by 320 points at scale 3 gives the 1440 by 960 pixel surface the first test expects.
        view = EAGLView::viewWithFrame(ViewRect{0, 0, 480, 320}, kEAGLColorFormatRGBA8, kDepthFormat16);
        ASSERT_NE(view, nullptr);
        gx::GxEGLView* glView = gx::GxEGLView::sharedOpenGLView();
        glView->setFrameSize(static_cast<float>(view->getWidth()), static_cast<float>(view->getHeight()));
        // The design area matches the point size exactly, so design points and view points
        // coincide.
        glView->setDesignResolutionSize(480, 320, gx::kResolutionExactFit);
        gx::GxIMEDispatcher::sharedDispatcher()->addDelegate(&recorder);
        // The recorder is first added and then attached; text goes only to the attached delegate.
        gx::GxIMEDispatcher::sharedDispatcher()->attachDelegate(&recorder);
        view->didMoveToWindow();
    }

    void TearDown() override {
        // The dispatcher outlives the fixture, so the recorder must be removed before it is
        // destroyed.
        gx::GxIMEDispatcher::sharedDispatcher()->removeDelegate(&recorder);
        currentDevice() = detectHostDevice();
    }

    // Posts through the shared notification center the way the host would, with both frames and
    // the animation time.
    void postKeyboard(const char* name, const HostRect& begin, const HostRect& end, double duration) {
        HostNotificationCenter::defaultCenter().post(
            HostNotification{name, {}, KeyboardNotificationInfo{begin, end, duration}});
    }

    std::unique_ptr<EAGLView> view;
    KeyboardRecorder recorder;
};

TEST_F(EAGLViewTest, TheSurfaceHasTheScreensNativePixelCount) {
    EXPECT_EQ(view->getWidth(), 1440);
    EXPECT_EQ(view->getHeight(), 960);
    EXPECT_EQ(view->context()->pixelWidth(), 1440);
    view->layoutSubviews();
    EXPECT_EQ(view->surfaceSize().width, 1440.0);
    EXPECT_EQ(view->surfaceSize().height, 960.0);
    // Maps the EAGL colour formats to GL internal formats: RGBA8 to the OES RGBA8 enum, RGB565 to
    // GL_RGB565.
    EXPECT_EQ(EAGLView::convertPixelFormat(kEAGLColorFormatRGBA8), static_cast<std::uint32_t>(GL_RGBA8_OES));
    EXPECT_EQ(EAGLView::convertPixelFormat(kEAGLColorFormatRGB565), static_cast<std::uint32_t>(GL_RGB565));
}

TEST_F(EAGLViewTest, KeyboardFramesReachTheEngineInDesignPointsAtAnyContentScale) {
    // The host reports the frames in the unrotated screen's points.
    postKeyboard(kKeyboardWillShowNotification, HostRect{10, 320, 100, 480}, HostRect{10, 20, 100, 480}, 0.25);
    ASSERT_EQ(recorder.notifications, (std::vector<std::string>{"willShow"}));
    // Landscape right exchanges width and height and x and y; the scale round trip leaves points.
    EXPECT_FLOAT_EQ(recorder.last.end.origin.x, 20.0f);
    // The end frame {10, 20, 100, 480} becomes origin (20, 10) and size 480 by 100; the begin
    // frame's y of 320 becomes its x.
    EXPECT_FLOAT_EQ(recorder.last.end.origin.y, 10.0f);
    EXPECT_FLOAT_EQ(recorder.last.end.size.width, 480.0f);
    EXPECT_FLOAT_EQ(recorder.last.end.size.height, 100.0f);
    EXPECT_FLOAT_EQ(recorder.last.begin.origin.x, 320.0f);
    EXPECT_FLOAT_EQ(recorder.last.duration, 0.25f);
    // The view keeps the last will-show notification after handing it on.
    ASSERT_TRUE(view->keyboardShowNotification().has_value());

    postKeyboard(kKeyboardDidShowNotification, HostRect{10, 20, 100, 480}, HostRect{10, 20, 100, 480}, 0.25);
    EXPECT_TRUE(view->isKeyboardShown());
    // While the keyboard is shown, the caret rectangle is expected to have no height.
    EXPECT_EQ(view->caretRectForPosition().height, 0.0);

    postKeyboard(kKeyboardWillHideNotification, HostRect{}, HostRect{}, 0.25);
    postKeyboard(kKeyboardDidHideNotification, HostRect{}, HostRect{}, 0.25);
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_EQ(view->caretRectForPosition().width, 0.0);
    EXPECT_EQ(recorder.notifications, (std::vector<std::string>{"willShow", "didShow", "willHide", "didHide"}));
}

TEST_F(EAGLViewTest, TheViewMovesByTheDistanceInPointsAndNegativeDistancesGoBack) {
    view->doAnimationWhenKeyboardMoveWithDuration(0.3, 30.0);
    // At exact fit, 30 design points are 90 pixels, and 90 pixels at scale 3 are 30 points.
    EXPECT_DOUBLE_EQ(view->frame().x, 30.0) << "30 design points are 90 pixels, which are 30 points at scale 3";
    EXPECT_DOUBLE_EQ(view->frame().y, 0.0);
    // Going by the expected value, a negative distance puts the view back at its origin: x ends at
    // 0, not at 30 minus 12.
    view->doAnimationWhenKeyboardMoveWithDuration(0.3, -12.0);
    EXPECT_DOUBLE_EQ(view->frame().x, 0.0);
}

TEST_F(EAGLViewTest, TextReachesTheAttachedDelegateAndMarkedTextOnlyWhenUnmarked) {
    // With nothing marked, unmarking inserts nothing.
    view->unmarkText();
    EXPECT_TRUE(recorder.texts.empty()) << "no marked text, nothing inserted";
    // Marked text is held back and reaches the delegate only when it is unmarked.
    view->setMarkedText("ka");
    EXPECT_TRUE(recorder.texts.empty());
    view->unmarkText();
    // UTF-8 bytes are passed on as they are.
    view->insertText("\xC3\xA9t\xC3\xA9");
    // Going by the expected texts, an empty insertion reaches the delegate as nothing.
    view->insertText("");
    view->deleteBackward();
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"ka", "\xC3\xA9t\xC3\xA9"}));
    EXPECT_EQ(recorder.deletions, 1);
    EXPECT_FALSE(view->markedText().has_value());
}

TEST_F(EAGLViewTest, TheKeyboardOpensOnlyWhenTheEngineAsksAndDrivesHostTextInput) {
    std::vector<bool> textInput;
    view->setTextInputHook([&textInput](bool active) { textInput.push_back(active); });
    // Until the engine opens the keyboard, the view refuses to become first responder.
    EXPECT_FALSE(view->canBecomeFirstResponder()) << "a text field holds the keyboard until the engine asks";
    gx::GxEGLView::sharedOpenGLView()->setIMEKeyboardState(true);
    EXPECT_TRUE(view->isFirstResponder());
    gx::GxEGLView::sharedOpenGLView()->setIMEKeyboardState(false);
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_TRUE(view->isUseUITextField());
    // Each change of the keyboard state calls the host text-input hook once, first with true, then
    // with false.
    EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
}

// Counts the touches the GL view hands on, phase by phase.
class TouchRecorder : public gx::EGLTouchDelegate {
public:
    void touchesBegan(gx::GxSet* touches, void*) override { record("began", touches); }
    void touchesMoved(gx::GxSet* touches, void*) override { record("moved", touches); }
    void touchesEnded(gx::GxSet* touches, void*) override { record("ended", touches); }
    void touchesCancelled(gx::GxSet* touches, void*) override { record("cancelled", touches); }

    std::vector<std::string> phases;
    gx::GxPoint lastPoint;

private:
    void record(const char* phase, gx::GxSet* touches) {
        // Each entry is the phase followed by the number of touches in that event, for example
        // "began 1".
        phases.push_back(std::string(phase) + " " + std::to_string(touches->count()));
        if (touches->count() > 0) {
            // Only the first touch's location is kept, in the GL view's design points.
            lastPoint = static_cast<gx::GxTouch*>(*touches->begin())->getLocationInView();
        }
    }
};

TEST_F(EAGLViewTest, TouchesGoToTheGLViewInPixelsAndOnlyTheFirstTenOfAnEventCount) {
    TouchRecorder touches;
    gx::GxEGLView::sharedOpenGLView()->setTouchDelegate(&touches);
    // Touch 100 at (10, 20) points goes to 30 by 60 pixels at scale 3 and comes back as (10, 20)
    // design points.
    view->touchesBegan({PlatformTouch{100, 10, 20}});
    ASSERT_EQ(touches.phases, (std::vector<std::string>{"began 1"}));
    EXPECT_FLOAT_EQ(touches.lastPoint.x, 10.0f) << "points to pixels and back to design points";
    EXPECT_FLOAT_EQ(touches.lastPoint.y, 20.0f);

    // Ten touches the GL view does not know, then the live one as the eleventh: it is not forwarded.
    std::vector<PlatformTouch> event;
    for (std::intptr_t id = 1; id <= 10; ++id) {
        event.push_back(PlatformTouch{id, 0, 0});
    }
    event.push_back(PlatformTouch{100, 30, 40});
    // The first ten touches are unknown to the GL view, and the eleventh, the live one, falls past
    // the limit, so no moved phase is recorded.
    view->touchesMoved(event);
    EXPECT_EQ(touches.phases.size(), 1u);

    // Ending touch 100 is still forwarded, so the live touch stays tracked after the dropped move.
    view->touchesEnded({PlatformTouch{100, 30, 40}});
    EXPECT_EQ(touches.phases, (std::vector<std::string>{"began 1", "ended 1"}));
    EXPECT_FLOAT_EQ(touches.lastPoint.x, 30.0f);
    gx::GxEGLView::sharedOpenGLView()->setTouchDelegate(nullptr);
}

TEST_F(EAGLViewTest, WhileTheKeyboardIsShownATouchOnlyMakesTheTextFieldLetGo) {
    FocusedTextField field;
    view->addSubview(&field);
    // The keyboard is marked as shown before any touch arrives.
    postKeyboard(kKeyboardDidShowNotification, HostRect{0, 0, 100, 480}, HostRect{0, 0, 100, 480}, 0.25);
    ASSERT_TRUE(view->isKeyboardShown());
    TouchRecorder touches;
    gx::GxEGLView::sharedOpenGLView()->setTouchDelegate(&touches);
    // While the keyboard is shown, the touch only makes the focused field resign; the GL view gets
    // no phase at all.
    view->touchesBegan({PlatformTouch{42, 10, 10}});
    view->touchesEnded({PlatformTouch{42, 10, 10}});
    EXPECT_FALSE(field.focused);
    EXPECT_TRUE(touches.phases.empty());
    gx::GxEGLView::sharedOpenGLView()->setTouchDelegate(nullptr);
    view->removeSubview(&field);
}

// A layer that only records what the renderer asks of its drawable.
class RecordingLayer : public GLLayer {
public:
    // Records what the renderer asks for, then refuses the context so that creation stops right
    // after the request.
    bool createContext(const DrawableProperties& properties) override {
        asked = properties;
        return false;
    }
    bool makeCurrent() override { return false; }
    int pixelWidth() const override { return 0; }
    int pixelHeight() const override { return 0; }
    std::uint32_t framebuffer() const override { return 0; }
    void present() override {}
    void hide() override {}

    DrawableProperties asked;
};

TEST(GxES2Renderer, TheDepthFormatDecidesTheDepthAndStencilOfTheDrawable) {
    struct Case {
        std::uint32_t depthFormat;
        int depthBits;
        int stencilBits;
    };
    // No depth format means no depth and no stencil, the 16-bit format means depth only, and the
    // packed OES format means 24 bits of depth and 8 of stencil.
    const Case cases[] = {
        {0, 0, 0},
        {kDepthFormat16, 16, 0},
        {GL_DEPTH24_STENCIL8_OES, 24, 8},
    };
    for (const Case& testCase : cases) {
        RecordingLayer layer;
        // The refused context makes creation return nullptr, but the requested properties have
        // already been recorded.
        EXPECT_EQ(GxES2Renderer::initWithDepthFormat(testCase.depthFormat, GL_RGBA8_OES, nullptr, false, 0, layer),
                  nullptr)
            << "a layer without a context gives no renderer";
        EXPECT_EQ(layer.asked.depthBits, testCase.depthBits) << std::hex << testCase.depthFormat;
        EXPECT_EQ(layer.asked.stencilBits, testCase.stencilBits) << std::hex << testCase.depthFormat;
    }
}

}  // namespace
}  // namespace shell::test
