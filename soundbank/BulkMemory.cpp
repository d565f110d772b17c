#include "soundbank/BulkMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace soundkit {
namespace studio {

namespace {

constexpr std::size_t kHugePageBytes = 2u * 1024 * 1024;

std::size_t roundUpToHugePage(std::size_t bytes) { return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes; }

bool isMappedOnItsOwn(std::size_t bytes) { return bytes >= kHugePageBytes; }

}  // namespace

void* allocateBulk(std::size_t bytes) {
    if (!isMappedOnItsOwn(bytes)) {
        return ::operator new(bytes);
    }
    // Huge pages need a start on a huge-page boundary: map one huge page more and trim both ends.
    const std::size_t length = roundUpToHugePage(bytes);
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
    munmap(block, roundUpToHugePage(bytes));
}

}  // namespace studio
}  // namespace soundkit
