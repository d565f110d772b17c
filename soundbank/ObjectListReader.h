#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "soundbank/ModelObject.h"
#include "soundbank/Result.h"
#include "soundbank/RiffStream.h"

namespace soundkit {
namespace studio {

// Every object takes at least one chunk header, so a list count above this many per byte left
// in the list cannot be true and is refused before the array is sized from it.
constexpr std::uint32_t kMinObjectBytes = 8;

// Finds LIST `listType`, reads its "LCNT" and hands the count to `readElements`, then closes the
// list. A missing "LCNT" means an empty list. A count that cannot fit in what is left of the list
// is refused before anything is sized from it.
template <typename ElementsReader>
Result readCountedList(RiffStream& stream, ChunkId listType, ElementsReader&& readElements) {
    ChunkHeader list;
    Result result = stream.findChunk(ChunkKind::List, listType, &list);
    if (result != kResultOk) {
        return result;
    }
    std::uint32_t count = 0;
    result = stream.readListCount(&count);
    if (result == kResultChunkNotFound) {
        return stream.closeChunk(list);
    }
    if (result != kResultOk) {
        return result;
    }
    if (count > stream.bytesLeft() / kMinObjectBytes) {
        return kResultMalformedData;
    }
    try {
        result = readElements(count);
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    return result == kResultOk ? stream.closeChunk(list) : result;
}

// The one way every object list is read: a counted list of exactly that many objects, each
// constructed with its defaults and read by `readObject`. Objects read before a failure stay in
// the array; the failing one is dropped.
// `makeObject()` constructs one object with its defaults.
template <typename Object, typename ObjectFactory, typename ObjectReader>
Result readObjectList(RiffStream& stream, ObjectArray<Object>& objects, ChunkId listType, ObjectFactory&& makeObject,
                      ObjectReader&& readObject) {
    return readCountedList(stream, listType, [&](std::uint32_t count) {
        objects.reserve(objects.size() + count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::shared_ptr<Object> object = makeObject();
            const Result result = readObject(*object, stream);
            if (result != kResultOk) {
                return result;
            }
            objects.push_back(std::move(object));
        }
        return kResultOk;
    });
}

template <typename Object, typename ObjectReader>
Result readObjectList(RiffStream& stream, ObjectArray<Object>& objects, ChunkId listType, ObjectReader&& readObject) {
    return readObjectList(
        stream, objects, listType, [] { return std::make_shared<Object>(); }, readObject);
}

}  // namespace studio
}  // namespace soundkit
