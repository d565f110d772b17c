/*
 * Model types filled by the event reader: events, timelines and the transitions each timeline
 * holds, built from small GUID-and-number records kept in ModelVector arrays. Fields are read
 * mostly in declaration order, and fields that a bank version does not store keep their defaults.
 */
#pragma once

#include <cstdint>
#include <string>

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
    // Four words read one after another, after the GUID.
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
    ModelVector<Guid> guids;
    ModelVector<NamedValue> namedValues;
    ModelVector<NamedString> namedStrings;
    std::uint32_t fourthValue = 0;
    std::uint32_t lastValue = 0;
};

// Transitions with a kind above this are refused as malformed.
constexpr std::uint32_t kMaxTransitionKind = 2;
constexpr float kTransitionValueDefault = 100.0f;

struct TransitionTimeline {
    std::uint32_t x = 0;
    ModelVector<GuidPair> firstPairs;
    ModelVector<GuidItem> firstItems;
    ModelVector<GuidItem> secondItems;
    // Banks before version 62 set y to x and z to 0; later ones read both and lower z to at most x
    // − y, compared as signed.
    std::uint32_t y = 0;
    std::uint32_t z = 0;
    ModelVector<GuidPair> secondPairs;
    ModelVector<GuidPair> thirdPairs;
    // Read only from version 62 on.
    Guid guid;
};

struct Transition {
    Guid firstGuid;
    Guid secondGuid;
    std::uint32_t firstValue = 0;
    std::uint32_t secondValue = 0;
    // Holds zero or one entry in banks before version 67, where a single condition is stored and
    // kept only if its GUID is non-zero.
    ModelVector<GuidItem> conditions;
    std::uint32_t transitionKind = 0;
    std::uint32_t kindValue = 0;
    float value = kTransitionValueDefault;
    std::uint32_t lastValue = 0;
    // Read from version 56; earlier banks get true below version 52 and false from 52 to 55.
    bool flag = true;
    TransitionTimeline timeline;
};

struct Timeline : ModelObject {
    Timeline() : ModelObject(ModelKind::Timeline) {}
    Guid secondGuid;
    ModelVector<GuidItem> firstItems;
    ModelVector<GuidItem> secondItems;
    ModelVector<std::uint32_t> values;
    ModelVector<NamedItem> namedItems;
    ModelVector<SpanItem> spanItems;
    // Filled from the transition list chunk that follows the timeline body; the reader appends to
    // it.
    ModelVector<Transition> transitions;
    // "CTRO".
    ModelVector<Guid> controlGuids;
};

}  // namespace studio
}  // namespace soundkit
