// A test program for the test runners' own tests. Fixture.Varying passes, fails, or fails on its
// first run only (it leaves a mark in RUNNER_FIXTURE_MARK and passes once the mark is there), as
// RUNNER_FIXTURE asks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

TEST(Fixture, Passes) {}

TEST(Fixture, Varying) {
    const std::string behaviour = setting("RUNNER_FIXTURE");
    if (behaviour == "fails") {
        FAIL() << "fails every time";
    }
    if (behaviour == "fails-once") {
        const std::string mark = setting("RUNNER_FIXTURE_MARK");
        ASSERT_FALSE(mark.empty());
        const bool marked = std::filesystem::exists(mark);
        std::ofstream{mark};
        EXPECT_TRUE(marked) << "fails on its first run only";
    }
}

}  // namespace
