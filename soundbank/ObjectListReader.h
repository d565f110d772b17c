#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "soundbank/ModelObject.h"
#include "soundbank/ObjectBlock.h"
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

// Objects of a list are constructed in blocks that double in size, from this many on: few
// allocations for a long list, and a count that the list's bytes belie wastes at most the last block.
constexpr std::size_t kFirstObjectBlockSize = 16;

// The one way every object list is read: a counted list of exactly that many objects, each
// constructed with its defaults (from `constructorArguments`) and read by `readObject`. Objects
// read before a failure stay in the array; the failing one is dropped.
template <typename Object, typename ObjectReader, typename... ConstructorArguments>
Result readObjectList(RiffStream& stream, ObjectArray<Object>& objects, ChunkId listType, ObjectReader&& readObject,
                      const ConstructorArguments&... constructorArguments) {
    return readCountedList(stream, listType, [&](std::uint32_t count) {
        objects.reserve(objects.size() + count);
        std::size_t blockSize = kFirstObjectBlockSize;
        for (std::size_t first = 0; first < count; first += blockSize, blockSize *= 2) {
            blockSize = std::min<std::size_t>(blockSize, count - first);
            const auto block = std::make_shared<ObjectBlock<Object>>(blockSize, constructorArguments...);
            for (std::size_t index = 0; index < block->size(); ++index) {
                Object* object = block->at(index);
                const Result result = readObject(*object, stream);
                if (result != kResultOk) {
                    return result;
                }
                objects.emplace_back(block, object);
            }
        }
        return kResultOk;
    });
}

}  // namespace studio
}  // namespace soundkit
