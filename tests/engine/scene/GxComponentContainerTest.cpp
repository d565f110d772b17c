/*
 * Tests how a node keeps its components. Adding starts a component and ties it to the owner, and
 * removing by name or by pointer detaches and releases it. Removing all detaches the components in
 * order and stops the owner's scheduled update. Components and the owner write their callbacks
 * into one log, and each test reads what one frame of the shared director's scheduler logged. A
 * last test checks that a dying node lets its components leave before its scheduler goes.
 */
#include "engine/scene/GxComponent.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxScheduler.h"
#include "tests/engine/scene/RecordingNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gx::GxComponent;
using gxtest::RecordingNode;
using Log = std::vector<std::string>;

class RecordingComponent : public GxComponent {
public:
    RecordingComponent(const std::string& name, Log* log) : GxComponent(name), log_(log) {}
    void onEnter() override { log_->push_back(std::string(getName()) + ".onEnter"); }
    void onExit() override { log_->push_back(std::string(getName()) + ".onExit"); }
    void update(float) override { log_->push_back(std::string(getName()) + ".update"); }

private:
    // Points at the fixture's log, which outlives every component the fixture makes.
    Log* log_;
};

class ComponentTest : public testing::Test {
protected:
    // The owner is exited and cleaned up before the counts are checked. Afterwards the owner and
    // each component must be back to the fixture's single reference.
    void TearDown() override {
        owner->onExit();
        owner->cleanup();
        EXPECT_EQ(owner->retainCount(), 1u);
        owner->release();
        for (RecordingComponent* component : components) {
            EXPECT_EQ(component->retainCount(), 1u);
            component->release();
        }
    }

    RecordingComponent* component(const std::string& name) {
        components.push_back(new RecordingComponent(name, &log));
        return components.back();
    }
    // Runs one 0.1 s scheduler frame of the shared director and returns only what that frame
    // logged.
    Log frame() {
        log.clear();
        gx::GxDirector::sharedDirector()->getScheduler()->update(0.1f);
        return log;
    }

    Log log;
    // The owner is entered as soon as it is made, so components added later are started at once.
    RecordingNode* owner = [this] {
        auto* node = new RecordingNode("owner", &log);
        node->onEnter();
        return node;
    }();
    std::vector<RecordingComponent*> components;
};

TEST_F(ComponentTest, FreshContainerIsEmptyAndRemoveAllLeavesTheOwnUpdate) {
    owner->scheduleUpdate();
    EXPECT_FALSE(owner->removeComponent("any"));
    EXPECT_FALSE(owner->removeComponent(component("none")));
    owner->removeAllComponents();
    EXPECT_EQ(frame(), (Log{"owner.update"}));
}

TEST_F(ComponentTest, AddingAttachesStartsAndTicksTheComponent) {
    RecordingComponent* abc = component("abc");
    log.clear();
    // No scheduleUpdate was called here, yet the next frame logs the owner's update as well as the
    // component's.
    EXPECT_TRUE(owner->addComponent(abc));
    EXPECT_EQ(log, (Log{"abc.onEnter"}));
    EXPECT_EQ(abc->getOwner(), owner);
    EXPECT_EQ(abc->retainCount(), 2u);
    EXPECT_EQ(frame(), (Log{"owner.update", "abc.update"}));
    // A second component with the same name is refused and stays without an owner.
    EXPECT_FALSE(owner->addComponent(component("abc")));
    EXPECT_EQ(components.back()->getOwner(), nullptr);
    owner->removeAllComponents();
}

TEST_F(ComponentTest, RemovingByNameDetachesAndReleases) {
    // A 300-character name checks that long names still match.
    const std::string longName(300, 'n');
    RecordingComponent* named = component(longName);
    owner->addComponent(named);
    log.clear();
    EXPECT_TRUE(owner->removeComponent(longName.c_str()));
    EXPECT_EQ(log, (Log{longName + ".onExit"}));
    EXPECT_EQ(named->getOwner(), nullptr);
    EXPECT_EQ(named->retainCount(), 1u);
    EXPECT_FALSE(owner->removeComponent(longName.c_str()));
    EXPECT_EQ(frame(), (Log{"owner.update"})) << "one-by-one removal keeps the owner ticking";
    owner->removeAllComponents();
}

TEST_F(ComponentTest, RemovingAStrangerFromATableChangesNothing) {
    RecordingComponent* kept = component("kept");
    owner->addComponent(kept);
    log.clear();
    // Once the owner holds components, removing one it never had still reports true but logs
    // nothing.
    EXPECT_TRUE(owner->removeComponent(component("stranger")));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(owner->removeComponent(kept));
    EXPECT_EQ(log, (Log{"kept.onExit"}));
    owner->removeAllComponents();
}

TEST_F(ComponentTest, RemoveAllDetachesInOrderThenStopsTheOwnersUpdate) {
    owner->addComponent(component("first"));
    owner->addComponent(component("second"));
    log.clear();
    owner->removeAllComponents();
    EXPECT_EQ(log, (Log{"first.onExit", "second.onExit"}));
    EXPECT_EQ(components[0]->getOwner(), nullptr);
    // After removing all components the frame logs nothing at all, so the owner's update is no
    // longer scheduled.
    EXPECT_TRUE(frame().empty());
}

}  // namespace

namespace {

// A scheduler that writes its destruction into the shared log.
class LoggedScheduler : public gx::GxScheduler {
public:
    explicit LoggedScheduler(Log* log) : log_(log) {}
    ~LoggedScheduler() override { log_->push_back("scheduler destroyed"); }

private:
    Log* log_;
};

TEST(ComponentOwnerDestruction, ComponentsLeaveWhileTheNodesSchedulerStillExists) {
    Log log;
    auto* scheduler = new LoggedScheduler(&log);
    auto* owner = new gx::GxNode();
    owner->setScheduler(scheduler);
    scheduler->release();  // the node holds the only reference now
    auto* attached = new RecordingComponent("attached", &log);
    owner->addComponent(attached);
    attached->release();
    owner->unscheduleAllSelectors();  // what cleanup does before a node can die

    log.clear();
    owner->release();
    // Removing the components unschedules through the scheduler, so it must go last.
    EXPECT_EQ(log, (Log{"attached.onExit", "scheduler destroyed"}));
}

}  // namespace
