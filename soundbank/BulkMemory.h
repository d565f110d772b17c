#pragma once

#include <cstddef>

namespace soundkit {
namespace studio {

// Memory for the large blocks of a read bank's model. A block of at least a huge page is mapped on
// its own and offered huge pages: a model is written once, when its bank loads, and faulting fresh
// memory in page by page costs a first read in a new process more than decoding the bank does.
// Smaller blocks come from the heap. Throws std::bad_alloc when there is no memory.
void* allocateBulk(std::size_t bytes);
// Gives back a block from `allocateBulk` with the size it was asked for. Mapped blocks are kept,
// within a bound, for later requests of the same length.
void releaseBulk(void* block, std::size_t bytes) noexcept;

}  // namespace studio
}  // namespace soundkit
