/*
 * Checks the character-die, character-win and controller helpers against the shared notification
 * center. For each name, adding the same observer twice still gives one call per post, and posts
 * of the other names never reach it. After removal nothing reaches it, and the center holds no
 * observers.
 */
#include "game/CharacterNotifications.h"
#include "game/ControllerNotification.h"

#include "engine/core/GxNotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Receiver : public gx::GxObject {
public:
    // Counts deliveries; the sender argument is ignored.
    void onNotification(gx::GxObject*) { ++calls; }
    int calls = 0;
};

// Each helper pair registers one observer for its name alone, and posting reaches it until removed.
TEST(GameNotifications, HelpersAddPostAndRemoveTheirObservers) {
    struct Case {
        const char* name;
        std::function<void(gx::GxObject*, gx::SEL_CallFuncO)> add;
        std::function<void(gx::GxObject*)> remove;
        std::function<void()> post;
    };
    // The controller post takes a flag, so a lambda fits it to the void() signature.
    const Case cases[] = {
        {oruk::kCharacterDieNotification, oruk::addCharacterDieObserver, oruk::removeCharacterDieObserver,
         oruk::postCharacterDieNotification},
        {oruk::kCharacterWinNotification, oruk::addCharacterWinObserver, oruk::removeCharacterWinObserver,
         oruk::postCharacterWinNotification},
        {oruk::kControllerNotification, oruk::addControllerObserver, oruk::removeControllerObserver,
         [] { oruk::postControllerNotification(true); }},
    };
    gx::GxNotificationCenter* center = gx::GxNotificationCenter::sharedNotificationCenter();
    for (const Case& test : cases) {
        // Created with new and ended with release(), the object's own reference count.
        auto* receiver = new Receiver();
        const auto selector = static_cast<gx::SEL_CallFuncO>(&Receiver::onNotification);
        test.add(receiver, selector);
        test.add(receiver, selector);
        EXPECT_TRUE(center->observerExisted(receiver, test.name));
        test.post();
        EXPECT_EQ(receiver->calls, 1) << test.name << ": registered once";
        for (const Case& other : cases) {
            // Names are compared by pointer, which tells the cases apart since each entry uses its
            // own constant.
            if (other.name != test.name) {
                other.post();
            }
        }
        EXPECT_EQ(receiver->calls, 1) << test.name << ": only its own name";
        test.remove(receiver);
        test.post();
        EXPECT_EQ(receiver->calls, 1) << test.name;
        // A zero count shows that the one remove also dropped the duplicate add.
        EXPECT_EQ(center->getObserverCount(), 0u);
        receiver->release();
    }
}

}  // namespace
