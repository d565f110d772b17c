#include "soundbank/BulkMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace soundkit {
namespace studio {

namespace {

constexpr std::size_t kHugePageBytes = 2u * 1024 * 1024;

std::size_t roundUpToHugePage(std::size_t bytes) { return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes; }

bool isMappedOnItsOwn(std::size_t bytes) { return bytes >= kHugePageBytes; }

// Mapped blocks given back are kept for later blocks of their length, up to this many bytes in
// all: banks read one after another then reuse pages already faulted in instead of faulting in
// fresh ones. The kernel may take back the pages of a kept block when it runs short.
constexpr std::size_t kKeptBytesLimit = 128u * 1024 * 1024;

struct KeptBlocks {
    std::mutex mutex;
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::size_t bytes = 0;
};

// Never destroyed: models may be released while the program exits.
KeptBlocks& keptBlocks() {
    static KeptBlocks* kept = new KeptBlocks;
    return *kept;
}

void* takeKeptBlock(std::size_t length) {
    KeptBlocks& kept = keptBlocks();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    const auto found = std::find_if(kept.blocks.begin(), kept.blocks.end(),
                                    [&](const std::pair<void*, std::size_t>& block) { return block.second == length; });
    if (found == kept.blocks.end()) {
        return nullptr;
    }
    void* block = found->first;
    kept.blocks.erase(found);
    kept.bytes -= length;
    return block;
}

bool keepBlock(void* block, std::size_t length) {
    KeptBlocks& kept = keptBlocks();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.bytes + length > kKeptBytesLimit) {
        return false;
    }
    try {
        kept.blocks.reserve(kept.blocks.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    madvise(block, length, MADV_FREE);
    kept.blocks.emplace_back(block, length);
    kept.bytes += length;
    return true;
}

}  // namespace

void* allocateBulk(std::size_t bytes) {
    if (!isMappedOnItsOwn(bytes)) {
        return ::operator new(bytes);
    }
    // Huge pages need a start on a huge-page boundary: map one huge page more and trim both ends.
    const std::size_t length = roundUpToHugePage(bytes);
    if (void* kept = takeKeptBlock(length)) {
        return kept;
    }
    void* mapped = mmap(nullptr, length + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto mappedStart = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (mappedStart + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    if (start > mappedStart) {
        munmap(mapped, start - mappedStart);
    }
    const std::uintptr_t tail = start + length;
    const std::uintptr_t mappedEnd = mappedStart + length + kHugePageBytes;
    if (mappedEnd > tail) {
        munmap(reinterpret_cast<void*>(tail), mappedEnd - tail);
    }
    void* block = reinterpret_cast<void*>(start);
    // Only advice: without huge pages the block works the same on ordinary pages.
    madvise(block, length, MADV_HUGEPAGE);
    return block;
}

void releaseBulk(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!isMappedOnItsOwn(bytes)) {
        ::operator delete(block);
        return;
    }
    const std::size_t length = roundUpToHugePage(bytes);
    if (!keepBlock(block, length)) {
        munmap(block, length);
    }
}

}  // namespace studio
}  // namespace soundkit
