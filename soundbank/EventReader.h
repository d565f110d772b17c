/*
 * Declares the readers that fill an event, its timeline and the timeline's transitions from a
 * bank's RIFF stream, each returning a Result. The list readers also take the chunk type of the
 * list and the bank model being filled, the same shape as the instrument list readers.
 */
#pragma once

#include "soundbank/BankModel.h"
#include "soundbank/EventObjects.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

Result readEvent(Event& event, RiffStream& stream);
// The event's fields from the plain chunk `bodyId` ("EVNT" in old banks, "EVTB" later).
Result readEventBody(Event& event, RiffStream& stream, ChunkId bodyId);
// Fills a Timeline; the transition readers below take the same stream and fill one part of it.
Result readTimeline(Timeline& timeline, RiffStream& stream);
Result readTransitionList(RiffStream& stream, Timeline& timeline, ChunkId listType);
Result readTransition(Transition& transition, RiffStream& stream);
Result readTransitionConditions(Transition& transition, RiffStream& stream);
Result readTransitionTimeline(TransitionTimeline& timeline, RiffStream& stream);

// Fills `events` from a list chunk of type `listType` in `bank`.
Result readEventList(RiffStream& stream, ObjectArray<Event>& events, ChunkId listType, BankModel& bank);
Result readTimelineList(RiffStream& stream, ObjectArray<Timeline>& timelines, ChunkId listType, BankModel& bank);

}  // namespace studio
}  // namespace soundkit
