// The test runners (scripts/ctest.sh, alone and with --whole) over a small build folder of a test
// program that fails on demand: a failure fails the run even when the test passes when run again,
// unless the run forgives those with --allow-intermittent; a label picks tests.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct RunnerCase {
    const char* name;
    // scripts/ctest.sh's arguments after the folder.
    const char* arguments;
    // What Fixture.Varying does: passes, fails or fails-once.
    const char* behaviour;
    // The label on Fixture.Varying alone, when not empty.
    const char* label;
    int status;
    // A line the run prints, when not empty.
    const char* says;
};

const RunnerCase kRunnerCases[] = {
    {"EachTestPasses", "", "passes", "", 0, ""},
    {"WholeBinariesPass", "--whole", "passes", "", 0, ""},
    {"EachTestFailsOnceThenPasses", "", "fails-once", "", 1, "passed when run again"},
    {"WholeBinaryFailsOnceThenPasses", "--whole", "fails-once", "", 1, "passed when run again"},
    {"ShuffledWholeBinaryFailsOnceThenPasses", "--whole --shuffled", "fails-once", "", 1, "passed when run again"},
    {"ForgivenEachTest", "--allow-intermittent", "fails-once", "", 0, "intermittent"},
    {"ForgivenWholeBinary", "--whole --allow-intermittent", "fails-once", "", 0, "intermittent"},
    {"ForgivenShuffledWholeBinary", "--whole --shuffled --allow-intermittent", "fails-once", "", 0, "intermittent"},
    {"AFailureThatComesBackIsNeverForgiven", "--whole --allow-intermittent", "fails", "", 1, ""},
    {"AFailureThatComesBackIsNeverForgivenEachTest", "--allow-intermittent", "fails", "", 1, ""},
    {"ALabelRunsItsTestsOnly", "--whole -L picked", "passes", "picked", 0, "1 passed, 0 failed"},
    {"ALabelOnAFailingTest", "--whole -L picked", "fails", "picked", 1, ""},
    {"ALabelNoTestCarries", "--whole -L missing", "passes", "picked", 1, "no test"},
};

class TestRunners : public ::testing::TestWithParam<RunnerCase> {
protected:
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("runners-" + std::to_string(getpid()) + "-" + GetParam().name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The test file CTest reads in a build folder, as the build writes it for discovered tests.
        std::ofstream tests(folder / "CTestTestfile.cmake");
        const std::string environment = std::string("RUNNER_FIXTURE=") + GetParam().behaviour +
                                        ";RUNNER_FIXTURE_MARK=" + (folder / "mark").string();
        for (const char* test : {"Fixture.Passes", "Fixture.Varying"}) {
            tests << "add_test([=[" << test << "]=] \"" << RUNNER_FIXTURE_PROGRAM << "\" \"--gtest_filter=" << test
                  << "\")\n"
                  << "set_tests_properties([=[" << test << "]=] PROPERTIES WORKING_DIRECTORY \"" << folder.string()
                  << "\" ENVIRONMENT \"" << environment << "\")\n";
        }
        if (*GetParam().label != '\0') {
            tests << "set_tests_properties([=[Fixture.Varying]=] PROPERTIES LABELS " << GetParam().label << ")\n";
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_P(TestRunners, AnyFailureFailsTheRunUnlessForgiven) {
    const std::string command = std::string("bash \"") + GX_TEST_SOURCE_DIR + "/scripts/ctest.sh\" \"" +
                                folder.string() + "\" " + GetParam().arguments + " 2>&1";
    std::string output;
    FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, run)) > 0;) {
        output.append(buffer, read);
    }
    const int status = pclose(run);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), GetParam().status) << command << "\n" << output;
    EXPECT_NE(output.find(GetParam().says), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Cases, TestRunners, ::testing::ValuesIn(kRunnerCases),
                         [](const ::testing::TestParamInfo<RunnerCase>& info) { return info.param.name; });

}  // namespace
