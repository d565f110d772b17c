#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "soundbank/BulkMemory.h"

namespace soundkit {
namespace studio {

// A run of objects of one kind constructed together in one allocation. The bank's shared pointers
// to them share the block's ownership, so the block lives while any of its objects is held.
template <typename Object>
class ObjectBlock {
public:
    template <typename... Arguments>
    ObjectBlock(std::size_t count, const Arguments&... arguments)
        : objects_(static_cast<Object*>(allocateBulk(count * sizeof(Object)))), count_(count) {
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
        releaseBulk(objects_, count_ * sizeof(Object));
    }

    Object* objects_;
    std::size_t count_;
};

}  // namespace studio
}  // namespace soundkit
