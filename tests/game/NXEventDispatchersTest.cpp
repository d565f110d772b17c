/*
 * Tests the dispatchers that connect a screen node to pad buttons, item events and checkpoint
 * events. The fixture starts the application and makes a ListeningNode, which writes each callback
 * it gets as a line of text. keep retains each dispatcher the way a screen node would.
 * dropDispatchers releases them and drains the pool, after which the tests check that the shared
 * observer sets have emptied. A dispatcher registers an observer only for a node that implements
 * the matching listener.
 */
#include "game/NXEventDispatchers.h"

#include "game/PadNotification.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace pad = oruk::commons::notification::pad;
using noxvale::NXCheckpointEventDispatcher;
using noxvale::NXItemEventDispatcher;
using noxvale::NXKeyboardDispatcher;

// A screen node listening to every kind of event, writing what reaches it.
class ListeningNode : public gx::GxNode,
                      public noxvale::NXKeyboardListener,
                      public noxvale::NXItemEventListener,
                      public noxvale::NXCheckpointEventListener {
public:
    void onKeyDown(bool pressed) override { key("down", pressed); }
    void onKeyValidate(bool pressed) override { key("validate", pressed); }
    void onKeyBack(bool pressed) override { key("back", pressed); }
    void onKeyJump(bool pressed) override { key("jump", pressed); }
    void onKeyLeft(bool pressed) override { key("left", pressed); }
    void onKeyRestart(bool pressed) override { key("restart", pressed); }
    void onKeyRight(bool pressed) override { key("right", pressed); }
    void onKeyUp(bool pressed) override { key("up", pressed); }
    void onMoleculeCollected() override { log.push_back("molecule"); }
    void onAtomsChanged(unsigned collected, unsigned total) override {
        log.push_back("atoms " + std::to_string(collected) + "/" + std::to_string(total));
    }
    void onCheckpointReached(unsigned id) override { log.push_back("checkpoint " + std::to_string(id)); }
    void onLevelEndReached() override { log.push_back("end"); }

    std::vector<std::string> log;

private:
    // Writes, for example, "jump down" for a press and "jump up" for a release.
    void key(const char* name, bool pressed) { log.push_back(std::string(name) + (pressed ? " down" : " up")); }
};

class NXEventDispatchersTest : public game_test::GameApplicationTest {
protected:
    void SetUp() override {
        GameApplicationTest::SetUp();
        startApplication();
        node = new ListeningNode();
    }
    void TearDown() override {
        drainPool();
        node->release();
        GameApplicationTest::TearDown();
    }

    // Kept as a screen node keeps its dispatchers.
    template <typename Dispatcher>
    Dispatcher* keep(Dispatcher* dispatcher) {
        // The retain keeps the dispatcher through drainPool calls until dropDispatchers releases
        // it.
        dispatcher->retain();
        kept.push_back(dispatcher);
        return dispatcher;
    }
    void dropDispatchers() {
        for (gx::GxNode* dispatcher : kept) {
            dispatcher->release();
        }
        kept.clear();
        // Draining after the releases lets the dispatchers actually go, which takes their
        // observers out of the shared sets.
        drainPool();
    }

    ListeningNode* node = nullptr;
    std::vector<gx::GxNode*> kept;
};

TEST_F(NXEventDispatchersTest, PadButtonsReachTheirHandlersWhileEnabled) {
    NXKeyboardDispatcher* keyboard = keep(NXKeyboardDispatcher::create(node));
    // The dispatcher exists but is not enabled yet, so this button reaches nothing.
    pad::notify(pad::observers(), pad::left, true);
    EXPECT_TRUE(node->log.empty()) << "disabled at first";
    keyboard->setEnabled(1);
    // Buttons 0 to 9 are sent, pressed when even. Only 0 to 7 appear in the log, as left to
    // restart, so 8 (the debug button) and 9 reach no handler.
    for (unsigned button = 0; button <= 9; ++button) {
        pad::notify(pad::observers(), static_cast<pad::button>(button), button % 2 == 0);
    }
    EXPECT_EQ(node->log, (std::vector<std::string>{"left down", "right up", "jump down", "back up", "validate down",
                                                   "up up", "down down", "restart up"}))
        << "the debug button and beyond reach no screen";
    noxvale::NXKeyboardObserver* observer = keyboard->getObserver();
    keyboard->setEnabled(1);
    EXPECT_EQ(keyboard->getObserver(), observer) << "enabled again: the same observer";
    // After disabling and a drain, the pad observer set is empty and a later button is not logged.
    keyboard->setEnabled(0);
    drainPool();
    EXPECT_TRUE(pad::observers().empty());
    node->log.clear();
    pad::notify(pad::observers(), pad::jump, true);
    EXPECT_TRUE(node->log.empty());
    dropDispatchers();
}

// The atom count is the play's collected names, which a death does not forget.
TEST_F(NXEventDispatchersTest, AtomEventsReportTheAtomsCollectedSoFar) {
    oruk::context& play = application->getContext();
    keep(NXItemEventDispatcher::create(node))->setEnabled(1);
    play.atomTotal = 5;
    unsigned total = 0;
    // Three distinct names are collected, then atomCount is zeroed. The report still says 3 of 5,
    // so the count comes from the collected names and not from atomCount or the 99 passed to
    // notifyAll.
    play.collectItem(false, "a1", total);
    play.collectItem(false, "a2", total);
    play.atomCount = 0;  // the stage was rebuilt after a death
    play.collectItem(false, "a3", total);
    oruk::item_notification::notifyAll(play.itemObservers, false, 99);
    // A notification whose first argument is true is reported as a molecule.
    oruk::item_notification::notifyAll(play.itemObservers, true, 1);
    EXPECT_EQ(node->log, (std::vector<std::string>{"atoms 3/5", "molecule"}));
    dropDispatchers();
    EXPECT_TRUE(play.itemObservers.empty());
}

TEST_F(NXEventDispatchersTest, OnlyNewlySavedCheckpointsAreReported) {
    oruk::context& play = application->getContext();
    keep(NXCheckpointEventDispatcher::create(node))->setEnabled(1);
    // Two observers: the context's own, registered first, and the dispatcher's.
    EXPECT_EQ(play.checkpointObservers.size(), 2u) << "after the context itself";
    // Only the calls whose last argument is true reach the node. For 7, where the third argument
    // is also true, "end" follows the checkpoint. Calls 6 and 4 give nothing.
    oruk::checkpoint_notification::notifyAll(play.checkpointObservers, 5, false, true);
    oruk::checkpoint_notification::notifyAll(play.checkpointObservers, 6, true, false);
    oruk::checkpoint_notification::notifyAll(play.checkpointObservers, 4, false, false);
    oruk::checkpoint_notification::notifyAll(play.checkpointObservers, 7, true, true);
    EXPECT_EQ(node->log, (std::vector<std::string>{"checkpoint 5", "checkpoint 7", "end"}));
    dropDispatchers();
    EXPECT_EQ(play.checkpointObservers.size(), 1u);
}

// A node that listens to none of the kinds: enabled, with nothing registered.
TEST_F(NXEventDispatchersTest, NodesThatDoNotListenGetNoObserver) {
    // A plain node implements none of the listener interfaces.
    auto* plain = new gx::GxNode();
    NXKeyboardDispatcher* keyboard = keep(NXKeyboardDispatcher::create(plain));
    NXItemEventDispatcher* items = keep(NXItemEventDispatcher::create(plain));
    keyboard->setEnabled(1);
    items->setEnabled(1);
    // The dispatcher reports itself enabled, even though it has no observer.
    EXPECT_EQ(keyboard->isEnabled(), 1);
    EXPECT_EQ(keyboard->getObserver(), nullptr);
    EXPECT_EQ(items->getObserver(), nullptr);
    EXPECT_TRUE(pad::observers().empty());
    EXPECT_TRUE(application->getContext().itemObservers.empty());
    dropDispatchers();
    plain->release();
}

}  // namespace
