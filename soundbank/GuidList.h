#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "soundbank/Guid.h"

namespace soundkit {
namespace studio {

// A list of GUIDs that holds one GUID in place and goes to the heap only from the second on: a
// bank's property nodes name one GUID or none, and there are hundreds of thousands of them.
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

    Guid* data() { return onHeap() ? storage_.many : &storage_.one; }
    const Guid* data() const { return onHeap() ? storage_.many : &storage_.one; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Guid& back() { return data()[size_ - 1]; }

    void clear() { size_ = 0; }
    void reserve(std::size_t capacity) {
        if (capacity <= capacity_) {
            return;
        }
        Guid* grown = new Guid[capacity];
        std::copy(begin(), end(), grown);
        release();
        storage_.many = grown;
        capacity_ = static_cast<std::uint32_t>(capacity);
    }
    Guid& emplace_back() {
        if (size_ == capacity_) {
            reserve(static_cast<std::size_t>(capacity_) * 2);
        }
        Guid& added = data()[size_++];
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
    static constexpr std::uint32_t kInPlaceCapacity = 1;

    bool onHeap() const { return capacity_ > kInPlaceCapacity; }
    void release() {
        if (onHeap()) {
            delete[] storage_.many;
        }
        storage_.one = Guid{};
        capacity_ = kInPlaceCapacity;
    }
    void takeFrom(GuidList& other) {
        storage_ = other.storage_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.storage_.one = Guid{};
        other.size_ = 0;
        other.capacity_ = kInPlaceCapacity;
    }

    union Storage {
        Storage() : one() {}
        Guid one;
        Guid* many;
    } storage_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInPlaceCapacity;
};

}  // namespace studio
}  // namespace soundkit
