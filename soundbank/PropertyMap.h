#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "soundbank/ModelArena.h"
#include "soundbank/ModelVector.h"
#include "soundbank/PropertyNode.h"

namespace soundkit {
namespace studio {

// An object's property nodes keyed by id, in ascending id order, at most one per id. Kept in one
// sorted array: an object holds a handful of properties, and a bank holds hundreds of thousands of
// objects, so one allocation per object beats a tree node per property. Adding or removing a node
// moves the others: references to nodes last only until the next change.
class PropertyMap {
public:
    using value_type = std::pair<std::uint32_t, PropertyNode>;
    using iterator = ModelVector<value_type>::iterator;
    using const_iterator = ModelVector<value_type>::const_iterator;

    PropertyMap() = default;
    PropertyMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) {
            emplace(entry.first, entry.second);
        }
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Room for `count` nodes, in `arena` when one is given.
    void reserve(std::size_t count, ModelArena* arena = nullptr) { entries_.reserve(count, arena); }

    iterator find(std::uint32_t id) {
        const iterator found = lowerBound(id);
        return found != entries_.end() && found->first == id ? found : entries_.end();
    }
    const_iterator find(std::uint32_t id) const { return const_cast<PropertyMap*>(this)->find(id); }
    std::size_t count(std::uint32_t id) const { return find(id) != end() ? 1 : 0; }

    PropertyNode& at(std::uint32_t id) {
        const iterator found = find(id);
        if (found == end()) {
            throw std::out_of_range("no property node with this id");
        }
        return found->second;
    }
    const PropertyNode& at(std::uint32_t id) const { return const_cast<PropertyMap*>(this)->at(id); }

    PropertyNode& operator[](std::uint32_t id) { return emplace(id, PropertyNode{}).first->second; }

    // Inserts `node` under `id` unless a node with that id is there; the bool says whether it was.
    std::pair<iterator, bool> emplace(std::uint32_t id, PropertyNode node) {
        const iterator place = lowerBound(id);
        if (place != entries_.end() && place->first == id) {
            return {place, false};
        }
        return {entries_.emplace(place, id, std::move(node)), true};
    }

    iterator erase(const_iterator position) { return entries_.erase(position); }

private:
    iterator lowerBound(std::uint32_t id) {
        return std::lower_bound(entries_.begin(), entries_.end(), id,
                                [](const value_type& entry, std::uint32_t key) { return entry.first < key; });
    }

    ModelVector<value_type> entries_;
};

}  // namespace studio
}  // namespace soundkit
