#pragma once

#include <cstddef>

// Under the address sanitizer every block comes from the general allocator, so it still sees each use
// after free, each overflow and each leak.
#if defined(__SANITIZE_ADDRESS__)
#define GX_SMALL_OBJECT_POOL_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GX_SMALL_OBJECT_POOL_BYPASSED 1
#endif
#endif

namespace gx {

// Memory for the small engine values a document load makes by the hundred thousand (strings, containers,
// dictionary entries and tables). Each thread keeps the blocks it frees in lists by size and hands them
// out again at the cost of a pointer swap, without the general allocator's bookkeeping. A block may be
// freed on another thread than the one that made it. Freed blocks stay with the process for later values
// rather than going back to the system. Larger sizes go to the general allocator.
class GxSmallObjectPool {
public:
    static constexpr std::size_t kLargestPooledSize = 256;
#ifdef GX_SMALL_OBJECT_POOL_BYPASSED
    static constexpr bool kKeepsFreedBlocks = false;
#else
    static constexpr bool kKeepsFreedBlocks = true;
#endif

    // Never null: throws std::bad_alloc when no memory is left.
    static void* allocate(std::size_t size);
    // `size` is the one the block was allocated with.
    static void release(void* block, std::size_t size) noexcept;
};

// Base that makes a class and its subclasses allocate through the pool. Deleting through a base pointer
// passes the real object's size, as engine objects have virtual destructors.
class GxPooledAllocation {
public:
    static void* operator new(std::size_t size) { return GxSmallObjectPool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { GxSmallObjectPool::release(block, size); }
};

}  // namespace gx
