/*
 * Replaces the global plain, array and nothrow forms of operator new and delete so each such
 * request goes through allocate(). While recording is on, allocate() raises a shared maximum of
 * requested sizes. A LargestAllocation clears that maximum and turns recording on when built,
 * turns it off when destroyed, and bytes() reads the maximum. The flag and the maximum are
 * process-wide, so every instance shares them.
 */
#include "tests/engine/content/LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace gx::testing {

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

void* allocate(std::size_t size)
{
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        // compare_exchange_weak reloads seen on failure, so the loop ends once the stored value is
        // at least size or the store succeeds; with seen 64 and size 128, a racing store of 256
        // makes seen 256 and the loop stops.
        while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
    }
    // malloc may return null for zero bytes, so one byte is asked for instead and a zero-size new
    // still gets a non-null block.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

}  // namespace

LargestAllocation::LargestAllocation()
{
    // The maximum is cleared before recording starts, so earlier allocations never count.
    largest = 0;
    watching = true;
}

LargestAllocation::~LargestAllocation()
{
    watching = false;
}

std::size_t LargestAllocation::bytes() const
{
    return largest.load();
}

}  // namespace gx::testing

// The whole program's plain allocations pass through here; blocks go back to malloc's free, so the
// sanitizers see matching pairs.
void* operator new(std::size_t size)
{
    return gx::testing::allocate(size);
}

void* operator new[](std::size_t size)
{
    return gx::testing::allocate(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // A bad_alloc from allocate becomes a null return, as the nothrow forms require.
    try {
        return gx::testing::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
