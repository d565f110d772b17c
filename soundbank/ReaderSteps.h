#pragma once

#include "soundbank/EventObjects.h"
#include "soundbank/ModelVector.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

// Helpers shared by the object readers; not part of the public interface.

// Returns the result of `expression` from the enclosing function unless it is kResultOk.
#define SOUNDBANK_TRY(expression)                            \
    do {                                                     \
        const ::soundkit::Result tryResult_ = (expression);  \
        if (tryResult_ != ::soundkit::kResultOk) {           \
            return tryResult_;                               \
        }                                                    \
    } while (false)

namespace soundkit {
namespace studio {

// Reads a record array, appending one element per record to `elements`.
template <typename Element, typename FieldReader>
Result readRecordVector(RiffStream& stream, ModelVector<Element>& elements, FieldReader&& readFields) {
    return stream.readRecordVector(elements, readFields);
}

inline Result readGuidItem(RiffStream& stream, GuidItem& item) {
    SOUNDBANK_TRY(stream.readGUID(&item.guid));
    SOUNDBANK_TRY(stream.readUInt32(&item.first));
    return stream.readUInt32(&item.second);
}

inline Result readGuidItems(RiffStream& stream, ModelVector<GuidItem>& items) {
    return readRecordVector(stream, items, [&](GuidItem& item) { return readGuidItem(stream, item); });
}

inline Result readGuidPairs(RiffStream& stream, ModelVector<GuidPair>& pairs) {
    return readRecordVector(stream, pairs, [&](GuidPair& pair) {
        SOUNDBANK_TRY(stream.readGUID(&pair.first));
        return stream.readGUID(&pair.second);
    });
}

// A plain chunk that holds only a GUID list ("CTRO").
inline Result readGuidListChunk(RiffStream& stream, ChunkId id, ModelVector<Guid>& guids) {
    ChunkHeader chunk;
    SOUNDBANK_TRY(stream.findChunk(ChunkKind::Plain, id, &chunk));
    SOUNDBANK_TRY(stream.readGUIDArray(&guids));
    return stream.closeChunk(chunk);
}

}  // namespace studio
}  // namespace soundkit
