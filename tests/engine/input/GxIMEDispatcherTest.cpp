/*
 * Checks the shared IME dispatcher with a delegate that appends one "name:event" line per call to
 * a log. Text input and delete must reach only the attached delegate. Keyboard notifications must
 * reach every registered delegate once each, in registration order. The dispatcher is a
 * process-wide singleton, so registrations left by one test must be gone once its delegates leave
 * scope, which the last test checks.
 */
#include "engine/input/GxIMEDelegate.h"
#include "engine/input/GxIMEDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gx::GxIMEDispatcher;
using gx::GxIMEKeyboardNotificationInfo;

class RecordingIMEDelegate : public gx::GxIMEDelegate {
public:
    // log is held by reference, so it must outlive the delegate.
    RecordingIMEDelegate(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void insertText(const char* text, int length) override {
        log_.push_back(name_ + ":insert:" + std::string(text, static_cast<size_t>(length)));
    }
    void deleteBackward() override { log_.push_back(name_ + ":delete"); }
    void keyboardWillShow(GxIMEKeyboardNotificationInfo& info) override { record("willShow", info); }
    void keyboardDidShow(GxIMEKeyboardNotificationInfo& info) override { record("didShow", info); }
    void keyboardWillHide(GxIMEKeyboardNotificationInfo& info) override { record("willHide", info); }
    void keyboardDidHide(GxIMEKeyboardNotificationInfo& info) override { record("didHide", info); }

private:
    void record(const char* what, const GxIMEKeyboardNotificationInfo& info) {
        // Only the height of the end rect is logged, truncated to an int. keyboardOfHeight(162)
        // therefore logs "162".
        log_.push_back(name_ + ":" + what + ":" + std::to_string(static_cast<int>(info.end.size.height)));
    }

    std::string name_;
    std::vector<std::string>& log_;
};

GxIMEKeyboardNotificationInfo keyboardOfHeight(float height) {
    GxIMEKeyboardNotificationInfo info;
    info.end = gx::GxRect(0.0f, 0.0f, 480.0f, height);
    info.duration = 0.25f;
    return info;
}

TEST(GxIMEDispatcher, NothingRegisteredMeansEveryDispatchIsQuiet) {
    // With nothing registered, each dispatch must do nothing and no delegate may be attached.
    GxIMEDispatcher* dispatcher = GxIMEDispatcher::sharedDispatcher();
    GxIMEKeyboardNotificationInfo info = keyboardOfHeight(100.0f);
    dispatcher->dispatchInsertText("abc", 3);
    dispatcher->dispatchDeleteBackward();
    dispatcher->dispatchKeyboardWillShow(info);
    dispatcher->dispatchKeyboardDidShow(info);
    dispatcher->dispatchKeyboardWillHide(info);
    dispatcher->dispatchKeyboardDidHide(info);
    EXPECT_EQ(dispatcher->getAttachedDelegate(), nullptr);
}

TEST(GxIMEDispatcher, TextGoesToTheAttachedDelegateOnly) {
    std::vector<std::string> log;
    RecordingIMEDelegate attached("attached", log);
    RecordingIMEDelegate bystander("bystander", log);
    GxIMEDispatcher* dispatcher = GxIMEDispatcher::sharedDispatcher();
    dispatcher->addDelegate(&attached);
    dispatcher->addDelegate(&bystander);
    // Only a registered delegate can be attached.
    ASSERT_TRUE(dispatcher->attachDelegate(&attached));

    // In UTF-8, "héllo" is 6 bytes because é takes two, so the length counts bytes. The
    // zero-length and null-text calls below must produce no log line.
    dispatcher->dispatchInsertText("héllo", 6);
    dispatcher->dispatchInsertText("dropped", 0);
    dispatcher->dispatchInsertText(nullptr, 4);
    dispatcher->dispatchDeleteBackward();

    EXPECT_EQ(log, (std::vector<std::string>{"attached:insert:héllo", "attached:delete"}));
}

TEST(GxIMEDispatcher, KeyboardNotificationsReachEveryDelegateInOrder) {
    std::vector<std::string> log;
    RecordingIMEDelegate first("first", log);
    RecordingIMEDelegate second("second", log);
    GxIMEDispatcher* dispatcher = GxIMEDispatcher::sharedDispatcher();
    dispatcher->addDelegate(&first);
    dispatcher->addDelegate(&second);
    // first is added a second time, but the expected log holds one line per delegate per
    // notification.
    dispatcher->addDelegate(&first);

    GxIMEKeyboardNotificationInfo info = keyboardOfHeight(162.0f);
    dispatcher->dispatchKeyboardWillShow(info);
    dispatcher->dispatchKeyboardDidHide(info);

    EXPECT_EQ(log, (std::vector<std::string>{"first:willShow:162", "second:willShow:162", "first:didHide:162",
                                             "second:didHide:162"}));
}

TEST(GxIMEDispatcher, UnregisteredDelegateCannotBeAttachedAndDeadDelegatesLeave) {
    std::vector<std::string> log;
    GxIMEDispatcher* dispatcher = GxIMEDispatcher::sharedDispatcher();
    {
        RecordingIMEDelegate stranger("stranger", log);
        // stranger was never added, so attaching it fails.
        EXPECT_FALSE(dispatcher->attachDelegate(&stranger));

        RecordingIMEDelegate shortLived("shortLived", log);
        dispatcher->addDelegate(&shortLived);
        ASSERT_TRUE(dispatcher->attachDelegate(&shortLived));
    }
    // shortLived left scope at the brace above. The dispatcher no longer reports it as attached,
    // and the dispatches below reach nobody.
    EXPECT_EQ(dispatcher->getAttachedDelegate(), nullptr);

    GxIMEKeyboardNotificationInfo info = keyboardOfHeight(10.0f);
    dispatcher->dispatchKeyboardDidShow(info);
    dispatcher->dispatchInsertText("x", 1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
