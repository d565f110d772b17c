#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace soundkit {
namespace studio {

// Memory for one read's model: objects and their arrays are carved one after another out of a few
// large blocks. A model then pays no allocator header or rounding per array, and a first read in a
// fresh process faults in only the pages it fills. Nothing is given back before the arena goes,
// which is when the last object made from it goes.
class ModelArena {
public:
    ModelArena() = default;
    ~ModelArena();

    ModelArena(const ModelArena&) = delete;
    ModelArena& operator=(const ModelArena&) = delete;

    // Throws std::bad_alloc when there is no memory.
    void* allocate(std::size_t bytes, std::size_t alignment);

    template <typename Element>
    Element* allocateArray(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(Element)) {
            throw std::bad_alloc();
        }
        return static_cast<Element*>(allocate(count * sizeof(Element), alignof(Element)));
    }

private:
    struct Block {
        void* start;
        std::size_t size;
    };

    // Blocks double from a small first one, so that a small bank takes little and a large one few
    // blocks; past the cap a large model grows by steady steps.
    static constexpr std::size_t kFirstBlockBytes = 64 * 1024;
    static constexpr std::size_t kLargestBlockBytes = 64 * 1024 * 1024;
    // Requests above this share of the next block's size get a block of their own.
    static constexpr std::size_t kOwnBlockFraction = 8;

    // A new block of `bytes`, which the arena frees when it goes.
    void* addBlock(std::size_t bytes);

    std::vector<Block> blocks_;
    std::uintptr_t next_ = 0;
    std::uintptr_t end_ = 0;
    std::size_t nextBlockSize_ = kFirstBlockBytes;
};

}  // namespace studio
}  // namespace soundkit
