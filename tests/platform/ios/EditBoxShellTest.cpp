#include "engine/scene/GxApplication.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScene.h"
#include "engine/scene/GxScheduler.h"
#include "platform/ios/EditBoxImplIOS.h"
#include "platform/ios/GxEGLView.h"
#include "platform/ios/Shell.h"
#include "platform/ios/ShellOptions.h"
#include "tests/platform/ios/ShellTestSupport.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace shell::test {
namespace {

// An edit box with no limit and no delegate: its text is its field's.
class PlainEditBox : public EditBox {
public:
    std::string getText() override { return bridge != nullptr ? bridge->textField()->text() : std::string(); }
    void setInactiveText(const std::string& /*text*/) override {}
    int getMaxLength() override { return -1; }
    void onEndEditing() override {}
    EditBoxDelegate* getDelegate() override { return nullptr; }
    gx::GxNode* getNode() override { return nullptr; }

    EditBoxImplIOS* bridge = nullptr;
};

// On the first tick an edit box takes the keyboard and a key is typed through the host's events; two
// ticks later the box's text is read and the run ends.
class TypingProbe : public gx::GxObject {
public:
    void update(float /*delta*/) override {
        ++ticks_;
        if (ticks_ == 1) {
            bridge_ = std::make_unique<EditBoxImplIOS>(ViewRect{0, 0, 200, 40}, &box_);
            box_.bridge = bridge_.get();
            bridge_->openKeyboard();
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            std::strcpy(event.text.text, "hi");
            SDL_PushEvent(&event);
        } else if (ticks_ == 3) {
            typed = box_.getText();
            box_.bridge = nullptr;
            bridge_.reset();
            gx::GxEGLView::sharedOpenGLView()->end();
        }
    }

    std::string typed;

private:
    int ticks_ = 0;
    PlainEditBox box_;
    std::unique_ptr<EditBoxImplIOS> bridge_;
};

class TypingApplication : public gx::GxApplication {
public:
    explicit TypingApplication(TypingProbe& probe) : probe_(probe) {}
    ~TypingApplication() override {
        gx::GxDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(&probe_);
    }
    bool applicationDidFinishLaunching() override {
        gx::GxDirector* director = gx::GxDirector::sharedDirector();
        gx::GxEGLView* view = gx::GxEGLView::sharedOpenGLView();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(480, 320, gx::kResolutionExactFit);
        director->runWithScene(gx::GxScene::create());
        director->getScheduler()->scheduleUpdateForTarget(&probe_, 0, false);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    TypingProbe& probe_;
};

// The program's own run hands typed text to an edit box's field while that field has the keyboard.
TEST(EditBoxShell, TextTypedInTheProgramReachesTheEditBoxThatHasTheKeyboard) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ShellOptions options;
    options.frames = 10;
    options.timeStep = 1.0 / 60.0;
    auto* probe = new TypingProbe();
    EXPECT_EQ(runProgram(options, [probe] { return std::make_unique<TypingApplication>(*probe); }), 0);
    EXPECT_EQ(probe->typed, "hi");
    probe->release();
}

}  // namespace
}  // namespace shell::test
