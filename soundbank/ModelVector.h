/*
 * A vector with a 32-bit size and a 32-bit room word, whose top bit marks arena storage; this caps
 * capacity at 2^31-1. reserve is the one place storage changes: it moves the elements into a new
 * buffer from the arena or operator new, releases the old buffer and records where the new one
 * came from. release destroys elements in either case but frees only heap buffers, leaving arena
 * memory to the ModelArena. Growth through emplace_back, emplace, resize, assign and copying
 * reserves without an arena, so it lands on the heap.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "soundbank/ModelArena.h"

namespace soundkit {
namespace studio {

// The growable array of the model's objects: two thirds the size of a std::vector, and a read
// places its elements in the read's arena rather than one heap block per array. Room made
// without an arena, and any growth past the room a read made, comes from the heap.
template <typename Element>
class ModelVector {
public:
    using value_type = Element;
    using iterator = Element*;
    using const_iterator = const Element*;

    ModelVector() = default;
    ModelVector(std::initializer_list<Element> elements) { assign(elements.begin(), elements.end()); }
    // A copy always lands on the heap, even when `other` lives in an arena.
    ModelVector(const ModelVector& other) { assign(other.begin(), other.end()); }
    // Moving takes the buffer along with its arena bit, so an arena buffer is still never passed
    // to operator delete.
    ModelVector(ModelVector&& other) noexcept { takeFrom(other); }
    ModelVector& operator=(const ModelVector& other) {
        if (this != &other) {
            assign(other.begin(), other.end());
        }
        return *this;
    }
    ModelVector& operator=(ModelVector&& other) noexcept {
        if (this != &other) {
            // The old buffer is released first so that its elements and heap memory are not leaked
            // when the new one is taken.
            release();
            takeFrom(other);
        }
        return *this;
    }
    ModelVector& operator=(std::initializer_list<Element> elements) {
        assign(elements.begin(), elements.end());
        return *this;
    }
    ~ModelVector() { release(); }

    Element* data() { return elements_; }
    const Element* data() const { return elements_; }
    iterator begin() { return elements_; }
    iterator end() { return elements_ + size_; }
    const_iterator begin() const { return elements_; }
    const_iterator end() const { return elements_ + size_; }
    std::size_t size() const { return size_; }
    // Masks off the arena bit: room_ 0x80000004 is capacity 4 in an arena.
    std::size_t capacity() const { return room_ & ~kInArena; }
    bool empty() const { return size_ == 0; }
    Element& operator[](std::size_t index) { return elements_[index]; }
    const Element& operator[](std::size_t index) const { return elements_[index]; }
    Element& front() { return elements_[0]; }
    const Element& front() const { return elements_[0]; }
    Element& back() { return elements_[size_ - 1]; }
    const Element& back() const { return elements_[size_ - 1]; }

    // Makes room for `capacity` elements, in `arena` when one is given, otherwise on the heap.
    void reserve(std::size_t capacity, ModelArena* arena = nullptr) {
        // Never shrinks, and an arena is ignored when the room is already enough.
        if (capacity <= this->capacity()) {
            return;
        }
        if (capacity > kMaxCapacity) {
            throw std::bad_alloc();
        }
        Element* grown = arena != nullptr ? arena->allocateArray<Element>(capacity)
                                          : static_cast<Element*>(::operator new(capacity * sizeof(Element)));
        // Elements are moved before release destroys the originals. release zeroes size_, so the
        // size is saved first and restored after.
        std::uninitialized_move(begin(), end(), grown);
        const std::uint32_t size = size_;
        release();
        elements_ = grown;
        size_ = size;
        // Capacity is at most kMaxCapacity, so the cast keeps it whole and leaves the top bit free
        // for the arena flag.
        room_ = static_cast<std::uint32_t>(capacity) | (arena != nullptr ? kInArena : 0);
    }

    template <typename... Arguments>
    Element& emplace_back(Arguments&&... arguments) {
        if (size_ == capacity()) {
            // Built first: the arguments may name an element that growing moves.
            Element added(std::forward<Arguments>(arguments)...);
            grow();
            // After growth the new element is move-constructed from the temporary into the first
            // free slot.
            return *new (elements_ + size_++) Element(std::move(added));
        }
        return *new (elements_ + size_++) Element(std::forward<Arguments>(arguments)...);
    }
    void push_back(const Element& element) { emplace_back(element); }
    void push_back(Element&& element) { emplace_back(std::move(element)); }

    // Inserts before `position`, moving the later elements up by one.
    template <typename... Arguments>
    iterator emplace(const_iterator position, Arguments&&... arguments) {
        // The index is taken before growing, because growth can move the buffer and make
        // `position` stale.
        const std::size_t index = static_cast<std::size_t>(position - begin());
        Element added(std::forward<Arguments>(arguments)...);
        if (size_ == capacity()) {
            grow();
        }
        if (index == size_) {
            new (elements_ + size_) Element(std::move(added));
        } else {
            // The slot past the end is raw memory, so it is move-constructed from the last
            // element; the slots inside size hold live objects and are shifted by move assignment.
            // Inserting at 1 into 3 elements builds [3] from [2], moves [1] into [2] and assigns
            // `added` to [1].
            new (elements_ + size_) Element(std::move(back()));
            std::move_backward(begin() + index, end() - 1, end());
            elements_[index] = std::move(added);
        }
        ++size_;
        return begin() + index;
    }

    iterator insert(const_iterator position, const Element& element) { return emplace(position, element); }

    iterator erase(const_iterator position) {
        const std::size_t index = static_cast<std::size_t>(position - begin());
        // Later elements shift down by move assignment, then the moved-from last slot is
        // destroyed.
        std::move(begin() + index + 1, end(), begin() + index);
        back().~Element();
        --size_;
        return begin() + index;
    }

    // Default-constructs elements up to `count`, or drops those past it.
    void resize(std::size_t count) {
        // Shrinking keeps the buffer and its capacity.
        if (count < size_) {
            std::destroy(begin() + count, end());
            size_ = static_cast<std::uint32_t>(count);
            return;
        }
        // Growing through resize reserves on the heap even when the current room is in an arena.
        reserve(count);
        for (; size_ < count; ++size_) {
            new (elements_ + size_) Element();
        }
    }

    void clear() {
        std::destroy(begin(), end());
        size_ = 0;
    }

    template <typename Iterator>
    void assign(Iterator first, Iterator last) {
        // Clearing first means reserve has nothing to move. A buffer that is already large enough
        // is reused, even an arena one.
        clear();
        reserve(static_cast<std::size_t>(std::distance(first, last)));
        for (; first != last; ++first) {
            new (elements_ + size_++) Element(*first);
        }
    }

    friend bool operator==(const ModelVector& left, const ModelVector& right) {
        // Sizes are compared first, so std::equal never reads past the end of `right`.
        return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin());
    }
    friend bool operator!=(const ModelVector& left, const ModelVector& right) { return !(left == right); }

private:
    // The top bit of `room_` says the elements lie in an arena, which frees them itself.
    static constexpr std::uint32_t kInArena = 1u << 31;
    // The largest capacity whose bits stay clear of kInArena.
    static constexpr std::size_t kMaxCapacity = kInArena - 1;

    // Capacity goes 0→1, then doubles: 1, 2, 4, 8.
    void grow() { reserve(std::max<std::size_t>(1, capacity() * 2)); }

    void release() noexcept {
        std::destroy(begin(), end());
        // Arena memory is left for the arena to free. An empty vector has a null pointer here,
        // which operator delete accepts.
        if ((room_ & kInArena) == 0) {
            ::operator delete(elements_);
        }
        elements_ = nullptr;
        size_ = 0;
        room_ = 0;
    }

    // Leaves `other` empty, so its destructor frees nothing that this vector now owns.
    void takeFrom(ModelVector& other) noexcept {
        elements_ = other.elements_;
        size_ = other.size_;
        room_ = other.room_;
        other.elements_ = nullptr;
        other.size_ = 0;
        other.room_ = 0;
    }

    Element* elements_ = nullptr;
    // Size and room are 32-bit, which keeps the vector smaller than a std::vector of three
    // pointers.
    std::uint32_t size_ = 0;
    std::uint32_t room_ = 0;
};

}  // namespace studio
}  // namespace soundkit
