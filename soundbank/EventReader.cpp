/*
 * Reads events and timelines, with the transitions each timeline holds, from a bank's chunk
 * stream. Each reader finds its chunks, reads fields in file order, gates fields added or dropped
 * across bank versions on stream.version(), and closes its chunks innermost first. An event's
 * required GUIDs are checked only after the whole event has been read. Transitions come from a
 * counted list chunk after the timeline body and are appended to the timeline.
 */
#include "soundbank/EventReader.h"

#include "soundbank/BankChunkIds.h"
#include "soundbank/ObjectListReader.h"
#include "soundbank/PropertyList.h"
#include "soundbank/ReaderSteps.h"

namespace soundkit {
namespace studio {

namespace {

constexpr std::uint32_t kFirstVersionWithEventList = 49;
constexpr std::uint32_t kFirstVersionWithEventFourthValue = 48;
constexpr std::uint32_t kFirstVersionWithInvertedFlagWord = 52;
constexpr std::uint32_t kFirstVersionWithEventLastValue = 78;
constexpr std::uint32_t kLastVersionWithOldEventArray = 59;
constexpr std::uint32_t kFirstVersionWithTransitionFalseFlag = 52;
constexpr std::uint32_t kFirstVersionWithStoredTransitionFlag = 56;
constexpr std::uint32_t kFirstVersionWithConditionArray = 67;
constexpr std::uint32_t kLastVersionReadingEmptyTransitionTimeline = 67;
constexpr std::uint32_t kFirstVersionWithFullTransitionTimeline = 62;

// An event needs its third and fifth GUIDs and at least one of its second and fourth; for example,
// a zero second with a set fourth passes, while both zero fails.
Result checkEventGuids(const Event& event) {
    const bool valid = !event.thirdGuid.isZero() && !event.fifthGuid.isZero() &&
                       !(event.fourthGuid.isZero() && event.secondGuid.isZero());
    return valid ? kResultOk : kResultMalformedData;
}

}  // namespace

Result readEventBody(Event& event, RiffStream& stream, ChunkId bodyId) {
    ChunkHeader body;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, bodyId, &body));
    SOUNDBANK_TRY(stream.readGUID(&event.id));
    SOUNDBANK_TRY(stream.readGUID(&event.secondGuid));
    SOUNDBANK_TRY(stream.readGUID(&event.thirdGuid));
    SOUNDBANK_TRY(stream.readGUID(&event.fourthGuid));
    SOUNDBANK_TRY(stream.readGUID(&event.fifthGuid));
    SOUNDBANK_TRY(stream.readUInt32Pair(&event.firstValue, &event.secondValue));
    // The bool is read in every version and stored inverted, so true gives 0 and false gives 1;
    // from version 52 the word read below overwrites it.
    bool oldFlag = false;
    SOUNDBANK_TRY(stream.readBool(&oldFlag));
    event.invertedFlag = oldFlag ? 0 : 1;
    SOUNDBANK_TRY(stream.readUInt32(&event.thirdValue));
    SOUNDBANK_TRY(stream.readGUIDArray(&event.guids));
    // Banks up to version 59 store an extra array here, and its contents are skipped.
    if (stream.version() <= kLastVersionWithOldEventArray) {
        SOUNDBANK_TRY(stream.skipArray());
    }
    SOUNDBANK_TRY(readRecordVector(stream, event.namedValues, [&](NamedValue& named) {
        SOUNDBANK_TRY(stream.readString(&named.name));
        return stream.readUInt32(&named.value);
    }));
    SOUNDBANK_TRY(readRecordVector(stream, event.namedStrings, [&](NamedString& named) {
        SOUNDBANK_TRY(stream.readString(&named.name));
        return stream.readString(&named.text);
    }));
    if (stream.version() >= kFirstVersionWithEventFourthValue) {
        SOUNDBANK_TRY(stream.readUInt32(&event.fourthValue));
    }
    if (stream.version() >= kFirstVersionWithInvertedFlagWord) {
        SOUNDBANK_TRY(stream.readUInt32(&event.invertedFlag));
    }
    if (stream.version() >= kFirstVersionWithEventLastValue) {
        SOUNDBANK_TRY(stream.readUInt32(&event.lastValue));
    }
    return stream.closeChunk(body);
}

Result readEvent(Event& event, RiffStream& stream) {
    // Before version 49 an event is a single plain chunk with ID kEvent and has no property list;
    // from 49 a list chunk of that ID wraps a kEventBody chunk and the property list.
    if (stream.version() < kFirstVersionWithEventList) {
        SOUNDBANK_TRY(readEventBody(event, stream, chunks::kEvent));
    } else {
        ChunkHeader object;
        SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, chunks::kEvent, &object));
        SOUNDBANK_TRY(readEventBody(event, stream, chunks::kEventBody));
        SOUNDBANK_TRY(readPropertyList(event, stream));
        SOUNDBANK_TRY(stream.closeChunk(object));
    }
    // The check runs after all chunks are closed, so an event that fails it has still been
    // consumed from the stream.
    return checkEventGuids(event);
}

Result readTransitionConditions(Transition& transition, RiffStream& stream) {
    if (stream.version() >= kFirstVersionWithConditionArray) {
        // From version 67 the conditions are an array that replaces whatever the transition held.
        transition.conditions.clear();
        return readGuidItems(stream, transition.conditions);
    }
    GuidItem condition;
    // Older banks store exactly one condition; a zero GUID means none, so the vector gets zero or
    // one entries.
    SOUNDBANK_TRY(readGuidItem(stream, condition));
    if (!condition.guid.isZero()) {
        transition.conditions.push_back(condition);
    }
    return kResultOk;
}

Result readTransitionTimeline(TransitionTimeline& timeline, RiffStream& stream) {
    SOUNDBANK_TRY(stream.readUInt32(&timeline.x));
    SOUNDBANK_TRY(readGuidPairs(stream, timeline.firstPairs));
    SOUNDBANK_TRY(readGuidItems(stream, timeline.firstItems));
    SOUNDBANK_TRY(readGuidItems(stream, timeline.secondItems));
    // These are the defaults for banks before version 62, which end the timeline here.
    timeline.y = timeline.x;
    timeline.z = 0;
    if (stream.version() < kFirstVersionWithFullTransitionTimeline) {
        return kResultOk;
    }
    SOUNDBANK_TRY(stream.readUInt32(&timeline.y));
    SOUNDBANK_TRY(stream.readUInt32(&timeline.z));
    // Signed on purpose: the span X − Y may be negative and Z is lowered to it.
    const std::int32_t span = static_cast<std::int32_t>(timeline.x - timeline.y);
    if (static_cast<std::int32_t>(timeline.z) > span) {
        timeline.z = static_cast<std::uint32_t>(span);
    }
    SOUNDBANK_TRY(readGuidPairs(stream, timeline.secondPairs));
    SOUNDBANK_TRY(readGuidPairs(stream, timeline.thirdPairs));
    return stream.readGUID(&timeline.guid);
}

Result readTransition(Transition& transition, RiffStream& stream) {
    ChunkHeader object;
    ChunkHeader body;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, chunks::kTransition, &object));
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kTransitionBody, &body));
    SOUNDBANK_TRY(stream.readGUID(&transition.firstGuid));
    SOUNDBANK_TRY(stream.readGUID(&transition.secondGuid));
    SOUNDBANK_TRY(stream.readUInt32Pair(&transition.firstValue, &transition.secondValue));
    SOUNDBANK_TRY(readTransitionConditions(transition, stream));
    SOUNDBANK_TRY(stream.readUInt32(&transition.transitionKind));
    if (transition.transitionKind > kMaxTransitionKind) {
        return kResultMalformedData;
    }
    SOUNDBANK_TRY(stream.readUInt32(&transition.kindValue));
    SOUNDBANK_TRY(stream.readFloat(&transition.value));
    SOUNDBANK_TRY(stream.readUInt32(&transition.lastValue));
    if (stream.version() >= kFirstVersionWithStoredTransitionFlag) {
        SOUNDBANK_TRY(stream.readBool(&transition.flag));
    } else {
        // Without a stored flag, banks before version 52 get true and versions 52 to 55 get false.
        transition.flag = stream.version() < kFirstVersionWithTransitionFalseFlag;
    }
    SOUNDBANK_TRY(stream.closeChunk(body));
    ChunkHeader timeline;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kTransitionTimeline, &timeline));
    // From version 68 an empty timeline chunk is skipped and the timeline keeps its defaults; up
    // to version 67 the contents are read whatever the chunk size.
    if (timeline.size != 0 || stream.version() <= kLastVersionReadingEmptyTransitionTimeline) {
        SOUNDBANK_TRY(readTransitionTimeline(transition.timeline, stream));
    }
    SOUNDBANK_TRY(stream.closeChunk(timeline));
    return stream.closeChunk(object);
}

Result readTransitionList(RiffStream& stream, Timeline& timeline, ChunkId listType) {
    return readCountedList(stream, listType, [&](std::uint32_t count) {
        // Reserves once for the whole count from the stream's arena; transitions are appended
        // after any the timeline already holds.
        timeline.transitions.reserve(timeline.transitions.size() + count, stream.arena());
        for (std::uint32_t i = 0; i < count; ++i) {
            Transition transition;
            SOUNDBANK_TRY(readTransition(transition, stream));
            timeline.transitions.push_back(std::move(transition));
        }
        return kResultOk;
    });
}

Result readTimeline(Timeline& timeline, RiffStream& stream) {
    ChunkHeader object;
    ChunkHeader body;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::List, chunks::kTimeline, &object));
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, chunks::kTimelineBody, &body));
    SOUNDBANK_TRY(stream.readGUID(&timeline.id));
    SOUNDBANK_TRY(stream.readGUID(&timeline.secondGuid));
    SOUNDBANK_TRY(readGuidItems(stream, timeline.firstItems));
    SOUNDBANK_TRY(readGuidItems(stream, timeline.secondItems));
    SOUNDBANK_TRY(readRecordVector(stream, timeline.values,
                                   [&](std::uint32_t& value) { return stream.readUInt32(&value); }));
    SOUNDBANK_TRY(readRecordVector(stream, timeline.namedItems, [&](NamedItem& item) {
        SOUNDBANK_TRY(stream.readGUID(&item.guid));
        SOUNDBANK_TRY(stream.readUInt32(&item.value));
        return stream.readString(&item.name);
    }));
    SOUNDBANK_TRY(readRecordVector(stream, timeline.spanItems, [&](SpanItem& item) {
        SOUNDBANK_TRY(stream.readGUID(&item.guid));
        for (std::uint32_t& value : item.values) {
            SOUNDBANK_TRY(stream.readUInt32(&value));
        }
        return kResultOk;
    }));
    SOUNDBANK_TRY(stream.closeChunk(body));
    // The transition list and then the "CTRO" GUID list follow the closed body, still inside the
    // timeline's object chunk.
    SOUNDBANK_TRY(readTransitionList(stream, timeline, chunks::kTransitionList));
    SOUNDBANK_TRY(readGuidListChunk(stream, chunks::kControlGuids, timeline.controlGuids));
    return stream.closeChunk(object);
}

Result readEventList(RiffStream& stream, ObjectArray<Event>& events, ChunkId listType, BankModel&) {
    return readObjectList(stream, events, listType, readEvent);
}

Result readTimelineList(RiffStream& stream, ObjectArray<Timeline>& timelines, ChunkId listType, BankModel&) {
    return readObjectList(stream, timelines, listType, readTimeline);
}

}  // namespace studio
}  // namespace soundkit
