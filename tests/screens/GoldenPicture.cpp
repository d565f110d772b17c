/*
 * Binds the screens' golden folder to the shared golden-picture comparison, so screen tests pass
 * only a name and a frame.
 */
#include "tests/screens/GoldenPicture.h"

#include "tests/support/GoldenPicture.h"

namespace screens_test {

::testing::AssertionResult matchesGoldenPicture(const std::string& name, int width, int height,
                                                const std::vector<std::uint8_t>& bottomUpPixels) {
    return test_support::matchesGoldenPicture(kGoldenFolder, name, width, height, bottomUpPixels);
}

}  // namespace screens_test
