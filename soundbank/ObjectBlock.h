#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "soundbank/ModelArena.h"

namespace soundkit {
namespace studio {

// A run of objects of one kind constructed together in a read's arena. The bank's shared pointers
// to them share the block's ownership, and the block shares the arena's, so the memory lives while
// any of its objects is held.
template <typename Object>
class ObjectBlock {
public:
    template <typename... Arguments>
    ObjectBlock(std::shared_ptr<ModelArena> arena, std::size_t count, const Arguments&... arguments)
        : arena_(std::move(arena)), objects_(arena_->allocateArray<Object>(count)), count_(count) {
        std::size_t constructed = 0;
        try {
            for (; constructed < count; ++constructed) {
                new (objects_ + constructed) Object(arguments...);
            }
        } catch (...) {
            destroy(constructed);
            throw;
        }
    }
    ~ObjectBlock() { destroy(count_); }

    ObjectBlock(const ObjectBlock&) = delete;
    ObjectBlock& operator=(const ObjectBlock&) = delete;

    std::size_t size() const { return count_; }
    Object* at(std::size_t index) { return objects_ + index; }

private:
    void destroy(std::size_t constructed) noexcept {
        for (std::size_t index = 0; index < constructed; ++index) {
            objects_[index].~Object();
        }
    }

    std::shared_ptr<ModelArena> arena_;
    Object* objects_;
    std::size_t count_;
};

}  // namespace studio
}  // namespace soundkit
