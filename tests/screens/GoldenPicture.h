#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace screens_test {

// The screens' golden pictures, relative to the source tree.
constexpr const char* kGoldenFolder = "tests/screens/golden";

// Compares a frame (RGBA rows from the bottom up, as GL reads them) with the screens' golden picture
// `<name>.png`, by the tests' one comparison (tests/support/GoldenPicture.h): a failure leaves what it
// got under the build's golden-failures/ folder; GX_UPDATE_GOLDEN=1 rewrites the golden picture instead.
::testing::AssertionResult matchesGoldenPicture(const std::string& name, int width, int height,
                                                const std::vector<std::uint8_t>& bottomUpPixels);

}  // namespace screens_test
