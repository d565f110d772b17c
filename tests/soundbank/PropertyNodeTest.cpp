/*
 * Tests property nodes on model objects: findOrCreateProperty either returns the node already
 * stored under an id or creates one with fixed initial values, removeProperty takes one out, and
 * both tell the owner's listeners. RecordingListener logs each notification so the tests can check
 * the order, which callback an id gets and the node's state when told. The tests also show that
 * the first listener returning an error ends the walk and its code is returned. Listeners may also
 * add or remove other nodes on the same owner while being told, and the caller's node pointer
 * still holds. A last test pins each model object's kind and marker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "soundbank/PropertyList.h"
#include "tests/soundbank/BankTestSupport.h"

namespace soundbank_test {
namespace {

using namespace soundkit::studio;

// Records every notification as "<name>:<operation>:<id>" and answers `result`.
class RecordingListener : public PropertyListener {
public:
    // Holds `log` by reference, so the vector must outlive the listener. Every instance in a test
    // appends to the same vector, which gives one ordering across listeners.
    RecordingListener(std::string name, std::vector<std::string>& log, Result result = soundkit::kResultOk)
        : name_(std::move(name)), log_(log), result_(result) {}

    Result propertyAdded(ModelObject&, PropertyNode& node) override { return note("added", node); }
    Result propertyRemoved(ModelObject&, PropertyNode& node) override { return note("removed", node); }
    Result extendedPropertyAdded(ModelObject&, PropertyNode& node) override { return note("extendedAdded", node); }
    Result extendedPropertyRemoved(ModelObject&, PropertyNode& node) override {
        return note("extendedRemoved", node);
    }

private:
    Result note(const char* operation, const PropertyNode& node) {
        // The node's state follows the id, so the log shows 0 for nodes being added and -1 for
        // nodes being removed.
        log_.push_back(name_ + ":" + operation + ":" + std::to_string(node.propertyId) + ":" +
                       std::to_string(node.state));
        return result_;
    }

    std::string name_;
    std::vector<std::string>& log_;
    Result result_;
};

TEST(PropertyNodes, CreatedNodesHaveTheirInitialValues) {
    Snapshot owner;
    PropertyNode* node = nullptr;
    ASSERT_EQ(findOrCreateProperty(owner, 5, &node), soundkit::kResultOk);
    EXPECT_EQ(node->propertyId, 5u);
    EXPECT_EQ(node->firstWord, 2);
    EXPECT_EQ(node->secondWord, 0);
    EXPECT_TRUE(node->guid.isZero());
    EXPECT_TRUE(node->firstGuids.empty());
    EXPECT_EQ(node->state, 0);

    // Changing the node proves the second call returns the stored node rather than a new default
    // one.
    node->secondWord = 9;
    PropertyNode* again = nullptr;
    ASSERT_EQ(findOrCreateProperty(owner, 5, &again), soundkit::kResultOk);
    EXPECT_EQ(again, node);
    EXPECT_EQ(again->secondWord, 9);
    EXPECT_EQ(owner.properties.size(), 1u);
}

TEST(PropertyNodes, ListenersAreToldInOrderWithTheSlotOfTheId) {
    std::vector<std::string> log;
    RecordingListener first("first", log);
    RecordingListener second("second", log);
    Snapshot owner;
    // Both lists passed to assign are told, the first list before the second. Id 999 gets the
    // plain callbacks and 1000 the extended ones, a second lookup of 1000 tells no one, and
    // removing the never-added id 4 succeeds without telling anyone.
    owner.listeners.assign({&first}, {&second});
    PropertyNode* node = nullptr;
    ASSERT_EQ(findOrCreateProperty(owner, 999, &node), soundkit::kResultOk);
    ASSERT_EQ(findOrCreateProperty(owner, 1000, &node), soundkit::kResultOk);
    ASSERT_EQ(findOrCreateProperty(owner, 1000, &node), soundkit::kResultOk);
    ASSERT_EQ(removeProperty(owner, 1000), soundkit::kResultOk);
    ASSERT_EQ(removeProperty(owner, 999), soundkit::kResultOk);
    ASSERT_EQ(removeProperty(owner, 4), soundkit::kResultOk);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "first:added:999:0", "second:added:999:0", "first:extendedAdded:1000:0",
                       "second:extendedAdded:1000:0", "first:extendedRemoved:1000:-1", "second:extendedRemoved:1000:-1",
                       "first:removed:999:-1", "second:removed:999:-1"}));
    EXPECT_TRUE(owner.properties.empty());
}

TEST(PropertyNodes, FirstFailingListenerStopsTheWalk) {
    std::vector<std::string> log;
    RecordingListener failing("failing", log, soundkit::kResultInvalidArgument);
    RecordingListener later("later", log);
    Snapshot owner;
    // `later` sits after the failing listener and in the second list, yet is never told: the walk
    // ends at the first error, and findOrCreateProperty returns that code.
    owner.listeners.assign({&failing, &later}, {&later});
    PropertyNode* node = nullptr;
    EXPECT_EQ(findOrCreateProperty(owner, 1, &node), soundkit::kResultInvalidArgument);
    EXPECT_EQ(log, std::vector<std::string>{"failing:added:1:0"});
}

// A listener that answers every added node below 100 by adding the node 100 ids above it, and the
// removal of any other node by removing the node 50: it moves the owner's nodes while it is told.
class NodeAddingListener : public PropertyListener {
public:
    Result propertyAdded(ModelObject& owner, PropertyNode& node) override {
        PropertyNode* added = nullptr;
        // Each added node below 100 adds one at id + 100, whose own notification is at or above
        // 100 and stops there.
        return node.propertyId < 100 ? findOrCreateProperty(owner, node.propertyId + 100, &added) : soundkit::kResultOk;
    }
    Result propertyRemoved(ModelObject& owner, PropertyNode& node) override {
        // Removing 50 itself tells the listener about 50, which returns without another removal,
        // so the recursion ends after one step.
        return node.propertyId != 50 ? removeProperty(owner, 50) : soundkit::kResultOk;
    }
    Result extendedPropertyAdded(ModelObject&, PropertyNode&) override { return soundkit::kResultOk; }
    Result extendedPropertyRemoved(ModelObject&, PropertyNode&) override { return soundkit::kResultOk; }
};

TEST(PropertyNodes, ListenersMayChangeTheNodesTheyAreToldAbout) {
    NodeAddingListener listener;
    std::vector<std::string> log;
    RecordingListener later("later", log);
    Snapshot owner;
    owner.listeners.assign({&listener, &later}, {&later});
    for (std::uint32_t id : {60u, 50u, 40u, 70u}) {
        PropertyNode* node = nullptr;
        ASSERT_EQ(findOrCreateProperty(owner, id, &node), soundkit::kResultOk);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->propertyId, id);
        node->secondWord = static_cast<std::uint16_t>(id);
    }
    // The four requested ids plus the four the listener added, 140 to 170. `later` appears in both
    // lists, so it is told twice about each id.
    EXPECT_EQ(owner.properties.size(), 8u);
    for (std::uint32_t id : {40u, 50u, 60u, 70u}) {
        EXPECT_EQ(owner.properties.at(id).secondWord, id);
        const std::string told = "later:added:" + std::to_string(id) + ":0";
        EXPECT_EQ(std::count(log.begin(), log.end(), told), 2) << told;
    }
    // Removing 140 makes the listener remove 50, while 60 is left in place.
    EXPECT_EQ(removeProperty(owner, 140), soundkit::kResultOk);
    EXPECT_EQ(owner.properties.count(140), 0u);
    EXPECT_EQ(owner.properties.count(50), 0u) << "the listener's removal";
    EXPECT_EQ(owner.properties.count(60), 1u);
}

TEST(ModelObjects, CarryTheirKindAndLiveMarker) {
    EXPECT_EQ(Snapshot().kind(), ModelKind::Snapshot);
    EXPECT_EQ(Waveform().kind(), ModelKind::Waveform);
    EXPECT_EQ(BankModel().kind(), ModelKind::Bank);
    // The cast pins the enumerator's number, so renumbering ModelKind fails here.
    EXPECT_EQ(static_cast<std::uint32_t>(BankModel().kind()), 27u);
    EXPECT_EQ(Event().marker(), kLiveObjectMarker);
}

}  // namespace
}  // namespace soundbank_test
