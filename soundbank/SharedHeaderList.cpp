/*
 * Counts references to parsed sample-bank headers in one mutex-guarded, process-wide list, so that
 * containers with the same key, position and length share one parse. A caller first tries acquire.
 * On a miss it parses the header and calls insert, which searches again under the lock. Each
 * header obtained from acquire or insert is given back by one release, and the entry is erased
 * when its count reaches zero.
 */
#include "soundbank/SharedHeaderList.h"

#include <algorithm>

namespace soundkit {

namespace {

bool sameContainer(const CodecFSB5::SharedHeader& header, const SharedHeaderList::Identity& identity) {
    return header.key == identity.key && header.containerPosition == identity.position &&
           header.containerLength == identity.length;
}

}  // namespace

SharedHeaderList& SharedHeaderList::instance() {
    // The list is a function-local static, built on first use; C++11 makes that construction
    // thread-safe.
    static SharedHeaderList list;
    return list;
}

std::vector<SharedHeaderList::Entry>::iterator SharedHeaderList::findLocked(const Identity& identity) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& entry) { return sameContainer(*entry.header, identity); });
}

std::shared_ptr<const CodecFSB5::SharedHeader> SharedHeaderList::acquire(const Identity& identity) {
    if (identity.key.isZero()) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = findLocked(identity);
    if (found == entries_.end()) {
        return nullptr;
    }
    // The count is raised under the same lock that release takes, so the count and the list change
    // together.
    ++found->references;
    return found->header;
}

std::shared_ptr<const CodecFSB5::SharedHeader> SharedHeaderList::insert(
    std::shared_ptr<const CodecFSB5::SharedHeader> header) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Identity identity{header->key, header->containerPosition, header->containerLength};
    if (!identity.key.isZero()) {
        const auto found = findLocked(identity);
        if (found != entries_.end()) {
            ++found->references;
            return found->header;
        }
    }
    // New entries go at the front, so the linear search meets recent headers first.
    entries_.insert(entries_.begin(), Entry{header, 1});
    return header;
}

void SharedHeaderList::release(const CodecFSB5::SharedHeader* header) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The entry is matched by pointer, not by identity, so only a header handed out by acquire or
    // insert is released; an unknown pointer is ignored.
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.header.get() == header; });
    if (found != entries_.end() && --found->references == 0) {
        entries_.erase(found);
    }
}

std::size_t SharedHeaderList::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

std::uint32_t SharedHeaderList::referenceCount(const Identity& identity) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Entry& entry : entries_) {
        if (sameContainer(*entry.header, identity)) {
            return entry.references;
        }
    }
    return 0;
}

}  // namespace soundkit
