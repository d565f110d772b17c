/*
 * Exercises the iOS edit-box bridge against an offscreen view and a recording engine box. The
 * fixture builds a 200 by 40 bridge over that box. Typing goes in through the engine's text-input
 * dispatcher. The tests then read back the field's text, the bridge's edit state, the box's logged
 * calls and the keyboard flags seen by the text-input hook. The hook and the scales are set before
 * the bridge is made, and the bridge is destroyed before the hook is cleared.
 */
#include "engine/input/GxIMEDispatcher.h"
#include "platform/ios/EAGLView.h"
#include "platform/ios/EditBoxImplIOS.h"
#include "platform/ios/GxEGLView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shell::test {
namespace {

// An engine-side edit box reduced to what the bridge asks of it; it writes down what it is told.
class RecordingEditBox : public EditBox, public EditBoxDelegate {
public:
    // Reads the live field through the bridge, and gives an empty string until the fixture links
    // the bridge in.
    std::string getText() override { return bridge != nullptr ? bridge->textField()->text() : std::string(); }
    void setInactiveText(const std::string& text) override { inactiveText = text; }
    int getMaxLength() override { return maxLength; }
    // This and the four delegate callbacks append to the one log, so a test can check their
    // relative order.
    void onEndEditing() override { calls.push_back("onEndEditing"); }
    EditBoxDelegate* getDelegate() override { return this; }
    gx::GxNode* getNode() override { return nullptr; }

    void editBoxEditingDidBegin(gx::GxNode* /*box*/) override { calls.push_back("didBegin"); }
    void editBoxEditingDidEnd(gx::GxNode* /*box*/) override { calls.push_back("didEnd"); }
    void editBoxTextChanged(gx::GxNode* /*box*/, const std::string& text) override { calls.push_back("changed " + text); }
    void editBoxReturn(gx::GxNode* /*box*/) override { calls.push_back("return"); }

    EditBoxImplIOS* bridge = nullptr;
    // -1 leaves the length unlimited; the length tests change it before typing.
    int maxLength = -1;
    std::string inactiveText;
    std::vector<std::string> calls;
};

class EditBoxImplIOSTest : public ::testing::Test {
protected:
    void SetUp() override {
        EAGLView::setUseOffscreenLayers(true);
        view = EAGLView::viewWithFrame(ViewRect{0, 0, 480, 320}, kEAGLColorFormatRGBA8, kDepthFormat16);
        ASSERT_NE(view, nullptr);
        setScales(1, 1);
        // The hook captures this and logs each keyboard show as true and each hide as false, in
        // order.
        gx::platform::TextField::setTextInputHook([this](bool active) { textInput.push_back(active); });
        bridge = std::make_unique<EditBoxImplIOS>(ViewRect{0, 0, 200, 40}, &box);
        // Linked after construction, so getText returns an empty string while the bridge is being
        // built.
        box.bridge = bridge.get();
    }

    void TearDown() override {
        // The bridge goes first; then the hook, whose lambda holds this, is cleared so it cannot
        // outlive the fixture.
        bridge.reset();
        gx::platform::TextField::setTextInputHook(nullptr);
    }

    void setScales(float glScale, double contentScale) {
        gx::GxEGLView* glView = gx::GxEGLView::sharedOpenGLView();
        // The frame is glScale times the 480 by 320 design size with exact fit, so the GL view
        // scales by glScale on both axes, while the content scale is set on the view alone.
        glView->setFrameSize(480 * glScale, 320 * glScale);
        glView->setDesignResolutionSize(480, 320, gx::kResolutionExactFit);
        view->setContentScaleFactor(contentScale);
    }

    // Text typed on the keyboard reaches the engine's text-input dispatcher.
    void type(const std::string& text) {
        gx::GxIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), static_cast<int>(text.size()));
    }

    std::unique_ptr<EAGLView> view;
    RecordingEditBox box;
    std::unique_ptr<EditBoxImplIOS> bridge;
    std::vector<bool> textInput;
};

TEST_F(EditBoxImplIOSTest, FieldIsSetUpHiddenWithAFontFromItsHeight) {
    CustomUITextField* field = bridge->textField();
    EXPECT_TRUE(field->isHidden());
    // Two thirds of the 40-point height, about 26.67.
    EXPECT_DOUBLE_EQ(field->fontSize(), 40.0 * 2 / 3);
    EXPECT_EQ(field->textColor(), 0xFFFFFFFFu);
    EXPECT_EQ(field->delegate(), bridge.get());
    EXPECT_FALSE(bridge->isEditState());
}

TEST_F(EditBoxImplIOSTest, TextRectKeepsAMarginScaledByTheViews) {
    struct Case {
        float glScale;
        double contentScale;
        ViewRect expected;
    };
    // Per the cases, the margin on each side is 5 × glScale ÷ contentScale: with 2 and 1 it is 10,
    // giving 10, 10, 200 − 20 = 180 and 40 − 20 = 20.
    const Case cases[] = {
        {2, 2, {5, 5, 190, 30}},
        {2, 1, {10, 10, 180, 20}},
        {1, 2, {2.5, 2.5, 195, 35}},
    };
    for (const Case& c : cases) {
        setScales(c.glScale, c.contentScale);
        // The resting rect and the editing rect must follow the same rule.
        for (const ViewRect& rect : {bridge->textField()->textRectForBounds(ViewRect{0, 0, 200, 40}),
                                     bridge->textField()->editingRectForBounds(ViewRect{0, 0, 200, 40})}) {
            EXPECT_DOUBLE_EQ(rect.x, c.expected.x);
            EXPECT_DOUBLE_EQ(rect.y, c.expected.y);
            EXPECT_DOUBLE_EQ(rect.width, c.expected.width);
            EXPECT_DOUBLE_EQ(rect.height, c.expected.height);
        }
    }
}

TEST_F(EditBoxImplIOSTest, TypedTextReachesTheFieldWithinTheMaximumLength) {
    box.maxLength = 5;
    bridge->openKeyboard();
    EXPECT_TRUE(bridge->isEditState());
    EXPECT_EQ(textInput, (std::vector<bool>{true}));
    type("abcd");
    type("ef");  // 4 + 2 > 5: refused
    EXPECT_EQ(bridge->textField()->text(), "abcd");
    type("e");
    EXPECT_EQ(bridge->textField()->text(), "abcde");
    // Replacing one selected character by two: 5 + 2 − 1 = 6 is refused, 4 + 2 − 1 = 5 accepted.
    EXPECT_FALSE(bridge->textFieldShouldChangeCharacters(*bridge->textField(), 4, 1, "xy"));
    gx::GxIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_EQ(bridge->textField()->text(), "abcd");
    EXPECT_TRUE(bridge->textFieldShouldChangeCharacters(*bridge->textField(), 3, 1, "xy"));
    // Only typed and deleted text is logged as a change; the two queries add nothing to the log.
    EXPECT_EQ(box.calls,
              (std::vector<std::string>{"didBegin", "changed abcd", "changed abcde", "changed abcd"}));
}

TEST_F(EditBoxImplIOSTest, LengthsCountUtf16UnitsAndNegativeMeansUnlimited) {
    bridge->openKeyboard();
    type("\xC3\xA9t\xC3\xA9");  // "été": three units, not five bytes
    box.maxLength = 4;
    type("\xF0\x9F\x98\x80");   // a character beyond the basic plane takes two units
    // After 3 units with a limit of 4, the two-unit character would make 5 and is refused; "!"
    // then fits at exactly 4.
    EXPECT_EQ(bridge->textField()->text(), "\xC3\xA9t\xC3\xA9");
    type("!");
    gx::GxIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    // Each deletion removes a whole character: first "!", then "é", which is two bytes but one
    // unit.
    gx::GxIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_EQ(bridge->textField()->text(), "\xC3\xA9t");
    box.maxLength = -1;
    type("a very long text indeed");
    // The 2 units left plus the 23 of the new text give 25.
    EXPECT_EQ(gx::platform::TextField::utf16Length(bridge->textField()->text()), 25u);
}

TEST_F(EditBoxImplIOSTest, ReturnEndsEditingAndTellsEndThenReturn) {
    bridge->openKeyboard();
    type("hi");
    box.calls.clear();
    // A newline typed this way acts as the return key.
    type("\n");
    EXPECT_FALSE(bridge->isEditState());
    EXPECT_FALSE(bridge->textField()->isFirstResponder());
    EXPECT_EQ(box.inactiveText, "hi");
    // The delegate hears the end of editing before the return, and the engine box is told last.
    EXPECT_EQ(box.calls, (std::vector<std::string>{"didEnd", "return", "onEndEditing"}));
    EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
    // No longer the receiver: further typing goes nowhere.
    type("x");
    EXPECT_EQ(bridge->textField()->text(), "hi");
}

TEST_F(EditBoxImplIOSTest, TouchOnTheViewWhileTheKeyboardIsUpEndsEditing) {
    bridge->openKeyboard();
    view->handleTouchesAfterKeyboardShow();
    EXPECT_FALSE(bridge->isEditState());
    EXPECT_EQ(box.calls.back(), "onEndEditing");
}

}  // namespace
}  // namespace shell::test
