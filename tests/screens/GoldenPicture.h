#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace screens_test {

// Compares a frame (RGBA rows from the bottom up, as GL reads them) with the golden picture
// `<name>.png` of the golden folder, pixel by pixel within a tolerance per channel and a count of
// pixels allowed to differ. On a failure it writes `<name>.got.png` and `<name>.diff.png` beside the
// golden one (the differing pixels red over a dimmed golden). With GX_UPDATE_GOLDEN=1 in the
// environment it writes the frame as the golden picture instead.
::testing::AssertionResult matchesGoldenPicture(const std::string& name, int width, int height,
                                                const std::vector<std::uint8_t>& bottomUpPixels);

}  // namespace screens_test
