#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>

#include "soundbank/Guid.h"

namespace soundkit {
namespace studio {

// A list of GUIDs that holds one GUID in place and goes to the heap only from the second on: a
// bank's property nodes name one GUID or none, and there are hundreds of thousands of them. It
// takes 20 bytes at the alignment of a GUID, so that two of them pack tightly into a node.
class GuidList {
public:
    using value_type = Guid;
    using iterator = Guid*;
    using const_iterator = const Guid*;

    GuidList() = default;
    GuidList(std::initializer_list<Guid> guids) { assign(guids.begin(), guids.end()); }
    GuidList(const GuidList& other) { assign(other.begin(), other.end()); }
    GuidList(GuidList&& other) noexcept { takeFrom(other); }
    GuidList& operator=(const GuidList& other) {
        if (this != &other) {
            assign(other.begin(), other.end());
        }
        return *this;
    }
    GuidList& operator=(GuidList&& other) noexcept {
        if (this != &other) {
            release();
            takeFrom(other);
        }
        return *this;
    }
    GuidList& operator=(std::initializer_list<Guid> guids) {
        assign(guids.begin(), guids.end());
        return *this;
    }
    ~GuidList() { release(); }

    Guid* data() { return onHeap() ? heapBlock() + 1 : &storage_.one; }
    const Guid* data() const { return const_cast<GuidList*>(this)->data(); }
    iterator begin() { return data(); }
    iterator end() { return data() + size(); }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }
    std::size_t size() const { return sizeAndPlace_ & ~kOnHeap; }
    bool empty() const { return size() == 0; }
    Guid& back() { return data()[size() - 1]; }

    void clear() { sizeAndPlace_ &= kOnHeap; }
    void reserve(std::size_t capacity) {
        if (capacity <= this->capacity()) {
            return;
        }
        if (capacity >= kOnHeap) {
            throw std::bad_alloc();
        }
        // The block's first slot holds its capacity; the GUIDs follow it.
        Guid* block = new Guid[capacity + 1];
        block[0].data1 = static_cast<std::uint32_t>(capacity);
        std::copy(begin(), end(), block + 1);
        const std::uint32_t size = static_cast<std::uint32_t>(this->size());
        release();
        std::memcpy(storage_.pointerBytes, &block, sizeof block);
        sizeAndPlace_ = size | kOnHeap;
    }
    Guid& emplace_back() {
        if (size() == capacity()) {
            reserve(capacity() * 2);
        }
        Guid& added = data()[size()];
        ++sizeAndPlace_;
        added = Guid{};
        return added;
    }
    void push_back(const Guid& guid) {
        const Guid copy = guid;
        emplace_back() = copy;
    }

    template <typename Iterator>
    void assign(Iterator first, Iterator last) {
        clear();
        reserve(static_cast<std::size_t>(std::distance(first, last)));
        for (; first != last; ++first) {
            push_back(*first);
        }
    }

    friend bool operator==(const GuidList& left, const GuidList& right) {
        return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin());
    }

private:
    // The top bit of `sizeAndPlace_` says the GUIDs lie in a heap block.
    static constexpr std::uint32_t kOnHeap = 1u << 31;

    bool onHeap() const { return (sizeAndPlace_ & kOnHeap) != 0; }
    Guid* heapBlock() const {
        Guid* block = nullptr;
        std::memcpy(&block, storage_.pointerBytes, sizeof block);
        return block;
    }
    std::size_t capacity() const { return onHeap() ? heapBlock()[0].data1 : 1; }
    void release() {
        if (onHeap()) {
            delete[] heapBlock();
        }
        storage_.one = Guid{};
        sizeAndPlace_ = 0;
    }
    void takeFrom(GuidList& other) {
        storage_ = other.storage_;
        sizeAndPlace_ = other.sizeAndPlace_;
        other.storage_.one = Guid{};
        other.sizeAndPlace_ = 0;
    }

    // The one GUID held in place, or the bytes of the heap block's address.
    union Storage {
        Storage() : one() {}
        Guid one;
        unsigned char pointerBytes[sizeof(Guid*)];
    } storage_;
    std::uint32_t sizeAndPlace_ = 0;
};

}  // namespace studio
}  // namespace soundkit
