/*
 * Tests pad notification and the controller connection notification. LoggingObserver adds itself
 * to the shared pad observer set when built and removes itself when destroyed, so the set follows
 * object lifetimes. notify calls the observers in address order, whatever order they registered
 * in. ControllerFlag records each notification object as 1 or 0 for a GxBool and -1 for anything
 * else.
 */
#include "game/ControllerNotification.h"
#include "game/PadNotification.h"

#include "engine/core/GxBool.h"
#include "engine/core/GxNotificationCenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pad = oruk::commons::notification::pad;

namespace {

struct Event {
    std::string who;
    pad::button pressedButton;
    bool pressed;
};

// Registers itself like the game's observers do and writes what it receives into a shared log.
class LoggingObserver : public pad::observer {
public:
    LoggingObserver(std::string name, std::vector<Event>& log) : name_(std::move(name)), log_(log) {
        pad::observers().insert(this);
    }
    ~LoggingObserver() override { pad::observers().erase(this); }

    void handle(pad::button pressedButton, bool pressed) override {
        log_.push_back({name_, pressedButton, pressed});
    }

private:
    std::string name_;
    std::vector<Event>& log_;
};

TEST(PadNotification, ObserversAreCalledInAddressOrderWhateverTheRegistrationOrder) {
    std::vector<Event> log;
    // Two observers in one array, so the first element has the lower address; the higher one
    // registers first.
    std::optional<LoggingObserver> pair[2];
    // The higher element registers first, so a registration-ordered call would log "high" first.
    pair[1].emplace("high", log);
    pair[0].emplace("low", log);

    pad::notify(pad::observers(), pad::jump, true);

    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, "low");
    EXPECT_EQ(log[1].who, "high");
    EXPECT_EQ(log[0].pressedButton, pad::jump);
    EXPECT_TRUE(log[0].pressed);
    // Resetting both optionals destroys the observers, which empties the set.
    pair[0].reset();
    pair[1].reset();
    EXPECT_TRUE(pad::observers().empty());
}

TEST(PadNotification, DebugButtonReachesEveryObserverAndDestroyedObserversAreNotCalled) {
    std::vector<Event> log;
    LoggingObserver staying("staying", log);
    {
        LoggingObserver leaving("leaving", log);
        // The debug button reaches both observers here, unlike the dispatcher, which passes it to
        // no screen.
        pad::notify(pad::observers(), pad::debug, false);
        EXPECT_EQ(log.size(), 2u);
    }
    log.clear();
    // The observer destroyed at the end of the block is no longer called.
    pad::notify(pad::observers(), pad::debug, true);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].who, "staying");
    EXPECT_EQ(log[0].pressedButton, pad::debug);
}

class ControllerFlag : public gx::GxObject {
public:
    void onNotification(gx::GxObject* object) {
        auto* value = dynamic_cast<gx::GxBool*>(object);
        // -1 marks a notification object that is not a GxBool.
        values.push_back(value != nullptr ? (value->getValue() ? 1 : 0) : -1);
    }
    std::vector<int> values;
};

TEST(ControllerNotification, CarriesTheConnectionStateAsABoxedBool) {
    auto* flag = new ControllerFlag();
    gx::GxNotificationCenter* center = gx::GxNotificationCenter::sharedNotificationCenter();
    center->addObserver(flag, static_cast<gx::SEL_CallFuncO>(&ControllerFlag::onNotification),
                        oruk::kControllerNotification, nullptr);
    oruk::postControllerNotification(true);
    oruk::postControllerNotification(false);
    // The observer is removed before the release below, so the center keeps no entry for the freed
    // flag.
    center->removeObserver(flag, oruk::kControllerNotification);
    EXPECT_EQ(flag->values, (std::vector<int>{1, 0}));
    flag->release();
    gx::GxNotificationCenter::purgeNotificationCenter();
}

}  // namespace
