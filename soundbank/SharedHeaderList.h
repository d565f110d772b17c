#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "soundbank/CodecFSB5.h"
#include "soundbank/Guid.h"

namespace soundkit {

// The process-wide list of parsed sample-bank headers. A container is known by its key together
// with where it lies (file position and length): two containers that carry the same key never
// share parsed headers unless they are the same bytes.
class SharedHeaderList {
public:
    struct Identity {
        Guid key;
        std::uint64_t position = 0;
        std::uint64_t length = 0;
    };

    static SharedHeaderList& instance();

    // The header with that identity, its reference count raised; null when there is none or the
    // key is all zero.
    std::shared_ptr<const CodecFSB5::SharedHeader> acquire(const Identity& identity);
    // Enters a freshly parsed header at the head of the list with one reference, unless another
    // thread entered the same container meanwhile: then that one is referenced and returned.
    std::shared_ptr<const CodecFSB5::SharedHeader> insert(std::shared_ptr<const CodecFSB5::SharedHeader> header);
    // Drops one reference; the header leaves the list with its last one.
    void release(const CodecFSB5::SharedHeader* header);

    std::size_t size() const;
    // References held on the header with that identity (0 when absent).
    std::uint32_t referenceCount(const Identity& identity) const;

private:
    struct Entry {
        std::shared_ptr<const CodecFSB5::SharedHeader> header;
        std::uint32_t references = 0;
    };

    std::vector<Entry>::iterator findLocked(const Identity& identity);

    mutable std::mutex mutex_;
    // Newest first.
    std::vector<Entry> entries_;
};

}  // namespace soundkit
