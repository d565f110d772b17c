#pragma once

#include <cstdint>

#include "soundbank/Guid.h"
#include "soundbank/GuidList.h"

namespace soundkit {
namespace studio {

// One property of a model object, read from a "PROP" chunk or created by a reference to it.
struct PropertyNode {
    static constexpr std::uint16_t kInitialFirstWord = 2;
    static constexpr std::int32_t kRemovedState = -1;

    std::uint32_t propertyId = 0;
    std::uint16_t firstWord = kInitialFirstWord;
    std::uint16_t secondWord = 0;
    Guid guid;
    GuidList firstGuids;
    GuidList secondGuids;
    // 0 while the node is on its owner; kRemovedState once removed.
    std::int32_t state = 0;
};

}  // namespace studio
}  // namespace soundkit
