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

// Puts an arena in use on a stream for as long as it lives.
class ArenaInUse {
public:
    ArenaInUse(RiffStream& stream, ModelArena* arena) : stream_(stream), outer_(stream.useArena(arena)) {}
    ~ArenaInUse() { stream_.useArena(outer_); }

    ArenaInUse(const ArenaInUse&) = delete;
    ArenaInUse& operator=(const ArenaInUse&) = delete;

private:
    RiffStream& stream_;
    ModelArena* outer_;
};

// Objects of a list are constructed in blocks that double in size, from this many on up to the
// largest: few blocks for a long list, a count that the list's bytes belie wastes at most the last
// block, and a block stays small beside the arena's blocks that it is carved from.
constexpr std::size_t kFirstObjectBlockSize = 16;
constexpr std::size_t kLargestObjectBlockSize = 1024;

// The one way every object list is read: a counted list of exactly that many objects, each
// constructed with its defaults (from `constructorArguments`) and read by `readObject`. Objects
// read before a failure stay in the array; the failing one is dropped. The objects and what they
// hold lie in the stream's object arena, whose ownership their blocks share.
template <typename Object, typename ObjectReader, typename... ConstructorArguments>
Result readObjectList(RiffStream& stream, ObjectArray<Object>& objects, ChunkId listType, ObjectReader&& readObject,
                      const ConstructorArguments&... constructorArguments) {
    return readCountedList(stream, listType, [&](std::uint32_t count) {
        objects.reserve(objects.size() + count);
        const std::shared_ptr<ModelArena>& arena = stream.objectArena();
        const ArenaInUse inUse(stream, arena.get());
        std::size_t blockSize = kFirstObjectBlockSize;
        for (std::size_t first = 0; first < count;
             first += blockSize, blockSize = std::min(blockSize * 2, kLargestObjectBlockSize)) {
            blockSize = std::min<std::size_t>(blockSize, count - first);
            const auto block = std::make_shared<ObjectBlock<Object>>(arena, blockSize, constructorArguments...);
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
