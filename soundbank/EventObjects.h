#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "soundbank/Guid.h"
#include "soundbank/ModelObject.h"

namespace soundkit {
namespace studio {

struct NamedValue {
    std::string name;
    std::uint32_t value = 0;
};

struct NamedString {
    std::string name;
    std::string text;
};

// The (GUID, u32, u32) element shared by timelines, transitions, "PMLO" objects and conditions.
struct GuidItem {
    Guid guid;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

struct NamedItem {
    Guid guid;
    std::uint32_t value = 0;
    std::string name;
};

struct SpanItem {
    Guid guid;
    std::uint32_t values[4] = {};
};

struct GuidPair {
    Guid first;
    Guid second;
};

struct Event : ModelObject {
    Event() : ModelObject(ModelKind::Event) {}
    Guid secondGuid;
    Guid thirdGuid;
    Guid fourthGuid;
    Guid fifthGuid;
    std::uint32_t firstValue = 0;
    std::uint32_t secondValue = 0;
    // Older banks store this as a bool with the opposite sense.
    std::uint32_t invertedFlag = 0;
    std::uint32_t thirdValue = 0;
    std::vector<Guid> guids;
    std::vector<NamedValue> namedValues;
    std::vector<NamedString> namedStrings;
    std::uint32_t fourthValue = 0;
    std::uint32_t lastValue = 0;
};

constexpr std::uint32_t kMaxTransitionKind = 2;
constexpr float kTransitionValueDefault = 100.0f;

struct TransitionTimeline {
    std::uint32_t x = 0;
    std::vector<GuidPair> firstPairs;
    std::vector<GuidItem> firstItems;
    std::vector<GuidItem> secondItems;
    std::uint32_t y = 0;
    std::uint32_t z = 0;
    std::vector<GuidPair> secondPairs;
    std::vector<GuidPair> thirdPairs;
    Guid guid;
};

struct Transition {
    Guid firstGuid;
    Guid secondGuid;
    std::uint32_t firstValue = 0;
    std::uint32_t secondValue = 0;
    std::vector<GuidItem> conditions;
    std::uint32_t transitionKind = 0;
    std::uint32_t kindValue = 0;
    float value = kTransitionValueDefault;
    std::uint32_t lastValue = 0;
    bool flag = true;
    TransitionTimeline timeline;
};

struct Timeline : ModelObject {
    Timeline() : ModelObject(ModelKind::Timeline) {}
    Guid secondGuid;
    std::vector<GuidItem> firstItems;
    std::vector<GuidItem> secondItems;
    std::vector<std::uint32_t> values;
    std::vector<NamedItem> namedItems;
    std::vector<SpanItem> spanItems;
    std::vector<Transition> transitions;
    // "CTRO".
    std::vector<Guid> controlGuids;
};

}  // namespace studio
}  // namespace soundkit
