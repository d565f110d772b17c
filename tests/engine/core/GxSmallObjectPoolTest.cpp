/*
 * Tests GxSmallObjectPool's allocate and release. Blocks must keep their bytes and max_align_t
 * alignment while nearby blocks of the same and neighbouring sizes are freed and handed out again.
 * When the build keeps freed blocks, a freed block must come back for a smaller request in its
 * class. Blocks must also survive being made, freed and reused on different threads. Every release
 * passes the size the block was allocated with.
 */
#include "engine/core/GxSmallObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using gx::GxSmallObjectPool;

namespace {

// A block, the size it was requested at, and the byte written over all of it, so a later check can
// tell whether another allocation wrote into it.
struct Block {
    unsigned char* bytes;
    std::size_t size;
    unsigned char mark;
};

Block allocateMarked(std::size_t size, unsigned char mark) {
    auto* bytes = static_cast<unsigned char*>(GxSmallObjectPool::allocate(size));
    std::memset(bytes, mark, size);
    return Block{bytes, size, mark};
}

bool holdsItsMark(const Block& block) {
    return std::all_of(block.bytes, block.bytes + block.size, [&](unsigned char byte) { return byte == block.mark; });
}

class PoolBlockSizeTest : public testing::TestWithParam<std::size_t> {};

// Every byte asked for is the caller's alone, at the edges of the size classes and beyond the pooled sizes,
// while blocks of the same and neighbouring sizes are freed and handed out again around it.
TEST_P(PoolBlockSizeTest, BlocksKeepTheirBytesWhileNeighboursComeAndGo) {
    const std::size_t size = GetParam();
    std::vector<Block> blocks;
    for (int index = 0; index < 300; ++index) {
        // Cycles through size, size + 1 and size - 1. The last is held at 1 or more, so size 1
        // never asks for zero bytes; for example, size 16 gives 16, 17 and 15.
        const std::size_t blockSize = index % 3 == 0 ? size : index % 3 == 1 ? size + 1 : std::max<std::size_t>(size, 2) - 1;
        blocks.push_back(allocateMarked(blockSize, static_cast<unsigned char>(index)));
    }
    // Each even-indexed block is released and at once replaced at the same size, so freed memory
    // is reused among live blocks.
    for (std::size_t index = 0; index < blocks.size(); index += 2) {
        GxSmallObjectPool::release(blocks[index].bytes, blocks[index].size);
        // XOR with 0xA5 always changes the low byte, so the new mark differs from the old one and
        // stale contents would show.
        blocks[index] = allocateMarked(blocks[index].size, static_cast<unsigned char>(0xA5 ^ index));
    }
    for (const Block& block : blocks) {
        // Every block, pooled or not, must start on a max_align_t boundary.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.bytes) % alignof(std::max_align_t), 0U);
        EXPECT_TRUE(holdsItsMark(block)) << "block of " << block.size << " bytes";
    }
    for (const Block& block : blocks) {
        GxSmallObjectPool::release(block.bytes, block.size);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PoolBlockSizeTest,
                         testing::Values(1, 15, 16, 17, 48, 56, 96, 255, 256, 257, 4096),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param); });

TEST(GxSmallObjectPool, FreedBlockIsHandedOutAgainForAnySizeOfItsClass) {
    // When blocks come from the general allocator there is no reuse to observe, so the test skips.
    if (!GxSmallObjectPool::kKeepsFreedBlocks) {
        GTEST_SKIP() << "blocks come from the general allocator in this build";
    }
    void* block = GxSmallObjectPool::allocate(40);
    GxSmallObjectPool::release(block, 40);
    // After freeing 40 bytes, a 33-byte request must return the very block just freed.
    void* again = GxSmallObjectPool::allocate(33);
    EXPECT_EQ(again, block);
    GxSmallObjectPool::release(again, 33);
}

// Blocks made on one thread and freed on another serve the freeing thread; the free blocks of a thread that
// ends serve the threads that go on.
TEST(GxSmallObjectPool, BlocksOutliveTheThreadsThatMadeAndFreedThem) {
    constexpr std::size_t kSize = 232;
    std::vector<Block> made;
    std::thread maker([&] {
        for (int index = 0; index < 64; ++index) {
            made.push_back(allocateMarked(kSize, static_cast<unsigned char>(index)));
        }
    });
    maker.join();
    for (const Block& block : made) {
        EXPECT_TRUE(holdsItsMark(block));
    }
    std::vector<void*> freedByEndedThread;
    // This thread releases blocks it did not allocate, then ends.
    std::thread freer([&] {
        for (const Block& block : made) {
            GxSmallObjectPool::release(block.bytes, block.size);
            freedByEndedThread.push_back(block.bytes);
        }
    });
    freer.join();
    void* reused = nullptr;
    // A third thread allocates the same size after the freeing thread has ended.
    std::thread later([&] {
        Block block = allocateMarked(kSize, 0x5A);
        EXPECT_TRUE(holdsItsMark(block));
        reused = block.bytes;
        GxSmallObjectPool::release(block.bytes, block.size);
    });
    later.join();
    // Address reuse is checked only when freed blocks are kept; the general allocator may return
    // any address.
    if (GxSmallObjectPool::kKeepsFreedBlocks) {
        EXPECT_NE(std::find(freedByEndedThread.begin(), freedByEndedThread.end(), reused), freedByEndedThread.end());
    }
}

}  // namespace
