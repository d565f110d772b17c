#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

// The folder for the tests' temporary files: inside the build folder that built them, so that tests of
// two build folders running at once never meet in a shared folder such as /tmp. Made when asked for;
// ends in a slash, as ::testing::TempDir() does.
inline std::string scratchFolder() {
    std::error_code ignored;
    std::filesystem::create_directories(GX_TEST_SCRATCH_DIR, ignored);
    return std::string(GX_TEST_SCRATCH_DIR) + "/";
}

}  // namespace test_support
