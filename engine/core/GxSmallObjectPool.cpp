#include "engine/core/GxSmallObjectPool.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace gx {

#ifndef GX_SMALL_OBJECT_POOL_BYPASSED

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClassCount = GxSmallObjectPool::kLargestPooledSize / kGranule;
constexpr std::size_t kChunkSize = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

std::size_t classOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

// Where threads leave their free blocks when they end, and the record of every chunk (the pool's memory
// for the life of the process). Never destroyed: values may still be freed while the process exits.
struct Depot {
    std::mutex mutex;
    FreeBlock* lists[kClassCount] = {};
    std::vector<void*> chunks;
};

Depot& depot() {
    static Depot* const shared = new Depot();
    return *shared;
}

// Trivially destructible, so it stays usable for frees made after the thread's own clean-up.
struct ThreadCache {
    FreeBlock* lists[kClassCount];
    // The unused rest of the thread's newest chunk.
    char* carveFrom;
    char* carveEnd;
    bool retired;
};

thread_local ThreadCache cache;

// Gives an ending thread's free blocks to the depot, for threads still running. A thread runs this only
// once it has touched `armed`, which the pool does when the thread first takes or keeps blocks.
struct ThreadCacheHandOver {
    bool armed = false;
    ~ThreadCacheHandOver() {
        Depot& shared = depot();
        std::lock_guard<std::mutex> lock(shared.mutex);
        for (std::size_t index = 0; index < kClassCount; ++index) {
            FreeBlock* blocks = cache.lists[index];
            if (blocks == nullptr) {
                continue;
            }
            // Walks the thread's list only when the depot's must be put behind it.
            if (shared.lists[index] != nullptr) {
                FreeBlock* last = blocks;
                while (last->next != nullptr) {
                    last = last->next;
                }
                last->next = shared.lists[index];
            }
            shared.lists[index] = blocks;
            cache.lists[index] = nullptr;
        }
        cache.carveFrom = cache.carveEnd = nullptr;
        cache.retired = true;
    }
};

thread_local ThreadCacheHandOver handOver;

// The slow path: the depot's blocks of this size when it has some, else a piece of a fresh chunk.
void* refill(std::size_t sizeClass, std::size_t blockSize) {
    if (!cache.retired) {
        handOver.armed = true;
    }
    Depot& shared = depot();
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (FreeBlock* block = shared.lists[sizeClass]) {
        shared.lists[sizeClass] = nullptr;
        cache.lists[sizeClass] = block->next;
        return block;
    }
    void* chunk = std::malloc(kChunkSize);
    if (chunk == nullptr) {
        throw std::bad_alloc();
    }
    shared.chunks.push_back(chunk);
    cache.carveFrom = static_cast<char*>(chunk) + blockSize;
    cache.carveEnd = static_cast<char*>(chunk) + kChunkSize;
    return chunk;
}

}  // namespace

void* GxSmallObjectPool::allocate(std::size_t size) {
    if (size > kLargestPooledSize) {
        return ::operator new(size);
    }
    const std::size_t sizeClass = classOf(size);
    if (FreeBlock* block = cache.lists[sizeClass]) {
        cache.lists[sizeClass] = block->next;
        // Freed blocks are long out of the cache: start fetching the next one while this one is used.
        __builtin_prefetch(block->next, 1);
        return block;
    }
    const std::size_t blockSize = (sizeClass + 1) * kGranule;
    if (static_cast<std::size_t>(cache.carveEnd - cache.carveFrom) >= blockSize) {
        void* block = cache.carveFrom;
        cache.carveFrom += blockSize;
        return block;
    }
    return refill(sizeClass, blockSize);
}

void GxSmallObjectPool::release(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size > kLargestPooledSize) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    const std::size_t sizeClass = classOf(size);
    freed->next = cache.lists[sizeClass];
    cache.lists[sizeClass] = freed;
    if (freed->next == nullptr && !cache.retired) {
        // The thread may never have allocated: its frees still go back to the depot when it ends.
        handOver.armed = true;
    }
}

#else

void* GxSmallObjectPool::allocate(std::size_t size) {
    return ::operator new(size);
}

void GxSmallObjectPool::release(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

#endif

}  // namespace gx
