#pragma once

#include <cstdint>

namespace soundkit {
namespace studio {

// The version of the kit's headers that a caller of `System::create` was built against; a caller
// built against other headers is refused.
constexpr std::uint32_t kStudioHeaderVersion = 0x00010812;

}  // namespace studio
}  // namespace soundkit
