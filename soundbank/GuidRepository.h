#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "soundbank/Guid.h"
#include "soundbank/Result.h"

namespace soundkit {
namespace studio {

// Chained hash table keyed by GUID, the runtime's index of registered objects and loaded banks.
// Entries live in one array and are reused through a free list; the bucket count is a power of
// two and the table doubles (from 64) when it is full. Callers that share a table across threads
// hold their own lock around it.
template <typename Value>
class GuidRepository {
public:
    static constexpr std::int32_t kNone = -1;
    static constexpr std::uint32_t kMinimumBucketCount = 64;
    static constexpr std::uint32_t kMaximumEntryCount = (1u << 25) - 1;

    std::uint32_t count() const { return count_; }
    std::uint32_t bucketCount() const { return static_cast<std::uint32_t>(bucketHeads_.size()); }

    // Finds the value stored under `guid`; when there is none, stores `value` and leaves
    // `*existing` null. An empty table grows on its first insert.
    Result findOrInsert(const Guid& guid, Value value, Value** existing);
    Value* find(const Guid& guid);
    const Value* find(const Guid& guid) const;
    // False when nothing is stored under `guid`.
    bool remove(const Guid& guid);
    // Visits the values bucket by bucket, each chain in insertion order; stops when `visit`
    // returns false.
    template <typename Visitor>
    void forEach(Visitor&& visit) const;

    // Grows to `newBucketCount` buckets (a power of two above the current count), relinking every
    // entry in entry order at the end of its new chain.
    Result rehash(std::uint32_t newBucketCount);

    static std::uint32_t hashOf(const Guid& guid);

private:
    struct Entry {
        Guid guid;
        std::int32_t next = kNone;
        Value value{};
    };

    std::int32_t findIndex(const Guid& guid) const;
    void linkAtChainEnd(std::int32_t index);
    Result takeEntry(std::int32_t* index);

    std::vector<std::int32_t> bucketHeads_;
    std::vector<Entry> entries_;
    std::int32_t freeHead_ = kNone;
    std::uint32_t count_ = 0;
};

template <typename Value>
std::uint32_t GuidRepository<Value>::hashOf(const Guid& guid) {
    std::uint32_t words[2];
    std::memcpy(words, guid.data4.data(), sizeof words);
    const std::uint32_t middle = static_cast<std::uint32_t>(guid.data2) | static_cast<std::uint32_t>(guid.data3) << 16;
    // The GUID's bytes as stored are little-endian; on a big-endian host the words would differ,
    // which only changes bucket choice, never lookups.
    return guid.data1 ^ middle ^ words[0] ^ words[1];
}

template <typename Value>
std::int32_t GuidRepository<Value>::findIndex(const Guid& guid) const {
    if (bucketHeads_.empty()) {
        return kNone;
    }
    std::int32_t index = bucketHeads_[hashOf(guid) & (bucketCount() - 1)];
    while (index != kNone && entries_[index].guid != guid) {
        index = entries_[index].next;
    }
    return index;
}

template <typename Value>
Value* GuidRepository<Value>::find(const Guid& guid) {
    const std::int32_t index = findIndex(guid);
    return index == kNone ? nullptr : &entries_[index].value;
}

template <typename Value>
const Value* GuidRepository<Value>::find(const Guid& guid) const {
    const std::int32_t index = findIndex(guid);
    return index == kNone ? nullptr : &entries_[index].value;
}

template <typename Value>
void GuidRepository<Value>::linkAtChainEnd(std::int32_t index) {
    entries_[index].next = kNone;
    std::int32_t* link = &bucketHeads_[hashOf(entries_[index].guid) & (bucketCount() - 1)];
    while (*link != kNone) {
        link = &entries_[*link].next;
    }
    *link = index;
}

template <typename Value>
Result GuidRepository<Value>::rehash(std::uint32_t newBucketCount) {
    const bool powerOfTwo = newBucketCount != 0 && (newBucketCount & (newBucketCount - 1)) == 0;
    if (!powerOfTwo || newBucketCount <= bucketCount() || freeHead_ != kNone || entries_.size() != count_) {
        return kResultInternal;
    }
    try {
        entries_.reserve(newBucketCount);
        bucketHeads_.assign(newBucketCount, kNone);
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        linkAtChainEnd(static_cast<std::int32_t>(index));
    }
    return kResultOk;
}

template <typename Value>
Result GuidRepository<Value>::takeEntry(std::int32_t* index) {
    if (freeHead_ != kNone) {
        *index = freeHead_;
        freeHead_ = entries_[freeHead_].next;
        return kResultOk;
    }
    if (entries_.size() >= kMaximumEntryCount) {
        return kResultOutOfMemory;
    }
    try {
        entries_.emplace_back();
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    *index = static_cast<std::int32_t>(entries_.size() - 1);
    return kResultOk;
}

template <typename Value>
Result GuidRepository<Value>::findOrInsert(const Guid& guid, Value value, Value** existing) {
    if (existing == nullptr) {
        return kResultInternal;
    }
    *existing = nullptr;
    const std::int32_t found = findIndex(guid);
    if (found != kNone) {
        *existing = &entries_[found].value;
        return kResultOk;
    }
    if (count_ == bucketCount()) {
        const Result grown = rehash(std::max(bucketCount() * 2, kMinimumBucketCount));
        if (grown != kResultOk) {
            return grown;
        }
    }
    std::int32_t index = kNone;
    const Result taken = takeEntry(&index);
    if (taken != kResultOk) {
        return taken;
    }
    entries_[index].guid = guid;
    entries_[index].value = std::move(value);
    linkAtChainEnd(index);
    ++count_;
    return kResultOk;
}

template <typename Value>
bool GuidRepository<Value>::remove(const Guid& guid) {
    if (bucketHeads_.empty()) {
        return false;
    }
    std::int32_t* link = &bucketHeads_[hashOf(guid) & (bucketCount() - 1)];
    while (*link != kNone && entries_[*link].guid != guid) {
        link = &entries_[*link].next;
    }
    if (*link == kNone) {
        return false;
    }
    const std::int32_t index = *link;
    *link = entries_[index].next;
    entries_[index].value = Value{};
    entries_[index].next = freeHead_;
    freeHead_ = index;
    --count_;
    return true;
}

template <typename Value>
template <typename Visitor>
void GuidRepository<Value>::forEach(Visitor&& visit) const {
    for (const std::int32_t head : bucketHeads_) {
        for (std::int32_t index = head; index != kNone; index = entries_[index].next) {
            if (!visit(entries_[index].value)) {
                return;
            }
        }
    }
}

}  // namespace studio
}  // namespace soundkit
