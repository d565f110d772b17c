#pragma once

#include <cstddef>

namespace gx::testing {

// The largest single block the program asks `operator new` for while one of these lives: a bound on
// what an operation allocates, measured without timing it.
class LargestAllocation {
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    std::size_t bytes() const;
};

}  // namespace gx::testing
