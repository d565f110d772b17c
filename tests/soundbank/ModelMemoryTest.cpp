#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "soundbank/BankModel.h"
#include "soundbank/ModelArena.h"
#include "soundbank/ModelVector.h"
#include "tests/soundbank/BankTestSupport.h"

namespace soundbank_test {
namespace {

using namespace soundkit::studio;

// Names long enough to live on the heap, so that a lost or doubled element shows under ASan.
NamedValue named(int number) { return {"a name too long to be held in place #" + std::to_string(number), 0}; }

std::vector<std::string> namesOf(const ModelVector<NamedValue>& values) {
    std::vector<std::string> names;
    for (const NamedValue& value : values) {
        names.push_back(value.name);
    }
    return names;
}

std::vector<std::string> names(std::initializer_list<int> numbers) {
    std::vector<std::string> result;
    for (int number : numbers) {
        result.push_back(named(number).name);
    }
    return result;
}

// Every change of a model array, with its room made in an arena and on the heap, and growing out
// of the arena past the room a read made.
TEST(ModelVector, ChangesKeepTheElementsInOrderWhereverTheirRoomLies) {
    struct Case {
        const char* name;
        void (*change)(ModelVector<NamedValue>&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"grows past its room", [](ModelVector<NamedValue>& values) { values.push_back(named(4)); },
         names({1, 2, 3, 4})},
        {"inserts in front", [](ModelVector<NamedValue>& values) { values.insert(values.begin(), named(0)); },
         names({0, 1, 2, 3})},
        {"inserts in the middle",
         [](ModelVector<NamedValue>& values) { values.emplace(values.begin() + 2, named(9)); }, names({1, 2, 9, 3})},
        {"inserts at the end", [](ModelVector<NamedValue>& values) { values.insert(values.end(), named(5)); },
         names({1, 2, 3, 5})},
        {"erases the first", [](ModelVector<NamedValue>& values) { values.erase(values.begin()); }, names({2, 3})},
        {"erases the last", [](ModelVector<NamedValue>& values) { values.erase(values.end() - 1); }, names({1, 2})},
        {"grows by resizing", [](ModelVector<NamedValue>& values) { values.resize(4); },
         {named(1).name, named(2).name, named(3).name, ""}},
        {"shrinks by resizing", [](ModelVector<NamedValue>& values) { values.resize(1); }, names({1})},
        {"takes a copy of itself", [](ModelVector<NamedValue>& values) { values = ModelVector<NamedValue>(values); },
         names({1, 2, 3})},
        {"is replaced by a list", [](ModelVector<NamedValue>& values) { values = {named(7)}; }, names({7})},
        {"is cleared and refilled",
         [](ModelVector<NamedValue>& values) {
             values.clear();
             values.push_back(named(8));
         },
         names({8})},
    };
    for (const bool inArena : {true, false}) {
        for (const Case& test : cases) {
            ModelArena arena;
            ModelVector<NamedValue> values;
            values.reserve(3, inArena ? &arena : nullptr);
            for (int number = 1; number <= 3; ++number) {
                values.push_back(named(number));
            }
            test.change(values);
            EXPECT_EQ(namesOf(values), test.expected) << test.name << (inArena ? " in an arena" : " on the heap");

            ModelVector<NamedValue> moved(std::move(values));
            EXPECT_EQ(namesOf(moved), test.expected) << test.name;
            EXPECT_TRUE(values.empty()) << test.name;
        }
    }
}

// An element that names one already in the array stays whole when adding it makes the array grow.
TEST(ModelVector, AddingOneOfItsOwnElementsWhileGrowingCopiesItFirst) {
    ModelArena arena;
    ModelVector<NamedValue> values;
    values.reserve(1, &arena);
    values.push_back(named(1));
    values.push_back(values[0]);
    values.emplace_back(values.back());
    EXPECT_EQ(namesOf(values), names({1, 1, 1}));
}

// Requests of every size come back aligned and apart, whether carved from a shared block or given a
// block of their own.
TEST(ModelArena, AllocationsAreAlignedAndDoNotOverlap) {
    struct Request {
        std::size_t bytes;
        std::size_t alignment;
    };
    const std::vector<Request> requests = {{1, 1},       {24, 8},         {3, 4},     {200 * 1024, 8},
                                           {16, 16},     {0, 8},          {5, 2},     {3 * 1024 * 1024, 16},
                                           {64 * 1024, 8}, {64 * 1024, 8}, {7, 1},    {40, 8}};
    ModelArena arena;
    std::vector<std::pair<unsigned char*, std::size_t>> given;
    for (std::size_t index = 0; index < requests.size(); ++index) {
        const Request& request = requests[index];
        auto* bytes = static_cast<unsigned char*>(arena.allocate(request.bytes, request.alignment));
        ASSERT_NE(bytes, nullptr) << index;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % request.alignment, 0u) << index;
        std::memset(bytes, static_cast<int>(index), request.bytes);
        given.emplace_back(bytes, request.bytes);
    }
    for (std::size_t index = 0; index < given.size(); ++index) {
        const auto& [bytes, size] = given[index];
        for (std::size_t offset = 0; offset < size; ++offset) {
            ASSERT_EQ(bytes[offset], static_cast<unsigned char>(index)) << index << " at " << offset;
        }
    }
}

std::shared_ptr<Event> eventNumbered(std::uint32_t number, const std::string& text) {
    auto event = std::make_shared<Event>();
    event->id = makeGuid(number);
    event->thirdGuid = makeGuid(number + 1);
    event->fifthGuid = makeGuid(number + 2);
    event->secondGuid = makeGuid(number + 3);
    event->guids = {makeGuid(number + 4), makeGuid(number + 5)};
    event->namedStrings = {{"path", text}};
    event->properties[7].firstGuids = {makeGuid(number + 6)};
    return event;
}

std::vector<std::uint8_t> bankHolding(const std::shared_ptr<Event>& event) {
    BankModel bank;
    bank.id = makeGuid(0xB000);
    bank.events.push_back(event);
    return bankwriter::writeBank(bank);
}

// The objects of a read bank lie in memory the read made; a registered object may be held by
// another bank after its own model is gone, and must keep all it holds.
TEST(ModelMemory, ObjectsKeepWhatTheyHoldAfterTheirModelIsGone) {
    const std::shared_ptr<Event> want = eventNumbered(10, std::string(300, 'x'));
    std::shared_ptr<Event> kept;
    {
        BankModel read;
        ASSERT_EQ(readBankBytes(bankHolding(want), read), soundkit::kResultOk);
        ASSERT_EQ(read.events.size(), 1u);
        kept = read.events[0];
    }
    // Memory of the read given back now would be taken and overwritten by these.
    const std::vector<std::vector<unsigned char>> scribbles(16, std::vector<unsigned char>(64 * 1024, 0xAB));
    EXPECT_EQ(kept->id, want->id);
    EXPECT_EQ(kept->guids, want->guids);
    ASSERT_EQ(kept->namedStrings.size(), 1u);
    EXPECT_EQ(kept->namedStrings[0].text, want->namedStrings[0].text);
    EXPECT_EQ(kept->properties.at(7).firstGuids, want->properties.at(7).firstGuids);
}

}  // namespace
}  // namespace soundbank_test
