#include "soundbank/ModelArena.h"

#include <algorithm>

#include "soundbank/BulkMemory.h"

namespace soundkit {
namespace studio {

namespace {

std::uintptr_t alignUp(std::uintptr_t address, std::size_t alignment) {
    return (address + alignment - 1) / alignment * alignment;
}

}  // namespace

ModelArena::~ModelArena() {
    for (const Block& block : blocks_) {
        releaseBulk(block.start, block.size);
    }
}

void* ModelArena::allocate(std::size_t bytes, std::size_t alignment) {
    std::uintptr_t start = alignUp(next_, alignment);
    if (next_ != 0 && start <= end_ && bytes <= end_ - start) {
        next_ = start + bytes;
        return reinterpret_cast<void*>(start);
    }
    // A large array gets a block of its own, and the current block stays in use: the room left in
    // it is not given up for one request.
    if (bytes > nextBlockSize_ / kOwnBlockFraction) {
        return addBlock(bytes);
    }
    next_ = reinterpret_cast<std::uintptr_t>(addBlock(nextBlockSize_));
    end_ = next_ + nextBlockSize_;
    nextBlockSize_ = std::min(nextBlockSize_ * 2, kLargestBlockBytes);
    start = alignUp(next_, alignment);
    next_ = start + bytes;
    return reinterpret_cast<void*>(start);
}

void* ModelArena::addBlock(std::size_t bytes) {
    blocks_.reserve(blocks_.size() + 1);
    void* start = allocateBulk(bytes);
    blocks_.push_back({start, bytes});
    return start;
}

}  // namespace studio
}  // namespace soundkit
