// The test runners (scripts/ctest.sh, alone and with --whole) over a small build folder of a test
// program that fails on demand: a failure fails the run even when the test passes when run again,
// unless the run forgives those with --allow-intermittent; a label picks tests; a ThreadSanitizer
// pattern that names none of its program's tests fails the labelled run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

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

struct RunnerRun {
    int status = -1;
    std::string output;
};

// scripts/ctest.sh over the folder, with the arguments after it.
RunnerRun runTests(const std::filesystem::path& folder, const std::string& arguments) {
    const std::string command = std::string("bash \"") + GX_TEST_SOURCE_DIR + "/scripts/ctest.sh\" \"" +
                                folder.string() + "\" " + arguments + " 2>&1";
    RunnerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.output.append(buffer, read);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = command + "\n" + run.output;
    return run;
}

class TestRunners : public ::testing::TestWithParam<RunnerCase> {
protected:
    void SetUp() override {
        folder = std::filesystem::path(test_support::scratchFolder()) /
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
    const RunnerRun run = runTests(folder, GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.output;
    EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, TestRunners, ::testing::ValuesIn(kRunnerCases),
                         [](const ::testing::TestParamInfo<RunnerCase>& info) { return info.param.name; });

struct PatternCase {
    const char* name;
    // A program's THREAD_SANITIZER_TESTS filter, over its tests Fixture.Passes and Fixture.Varying.
    const char* filter;
    int status;
    // A line the run prints, when not empty.
    const char* says;
};

const PatternCase kPatternCases[] = {
    {"Everything", "*", 0, ""},
    {"ASuite", "Fixture.*", 0, ""},
    {"OneTestByItsName", "Fixture.Passes", 0, ""},
    {"AnyOneCharacter", "Fixture.Pas?es", 0, ""},
    {"AFilterThatOnlyLeavesTestsOut", "-Fixture.Varying", 0, ""},
    {"ARenamedSuite", "Renamed.*", 1, "pattern Renamed.* matches none of its tests"},
    {"ARenamedSuiteBesideOneThatMatches", "Fixture.*:Renamed.*", 1, "pattern Renamed.* matches none"},
    {"ADotIsADot", "Fixture.Pa.ses", 1, "pattern Fixture.Pa.ses matches none"},
    {"APatternMatchesAWholeName", "Fixture.Pass", 1, "pattern Fixture.Pass matches none"},
};

// The check CTest makes after listing a ThreadSanitizer build's tests (cmake/GxThreadSanitizerPatterns.cmake),
// in a folder whose two tests pass: only a pattern that names neither fails the labelled run.
class ThreadSanitizerPatterns : public ::testing::TestWithParam<PatternCase> {
protected:
    void SetUp() override {
        folder = std::filesystem::path(test_support::scratchFolder()) /
                 ("patterns-" + std::to_string(getpid()) + "-" + GetParam().name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream tests(folder / "CTestTestfile.cmake");
        for (const char* test : {"Fixture.Passes", "Fixture.Varying"}) {
            tests << "add_test([=[" << test << "]=] \"" << RUNNER_FIXTURE_PROGRAM << "\" \"--gtest_filter=" << test
                  << "\")\n"
                  << "set_tests_properties([=[" << test << "]=] PROPERTIES WORKING_DIRECTORY \"" << folder.string()
                  << "\" LABELS thread-sanitizer)\n";
        }
        tests << "set(gx_program runner_fixture)\n"
              << "set(gx_filter [=[" << GetParam().filter << "]=])\n"
              << "set(gx_tests Fixture.Passes Fixture.Varying)\n"
              << "set(gx_label thread-sanitizer)\n"
              << "include([=[" << GX_TEST_SOURCE_DIR << "/cmake/GxThreadSanitizerPatterns.cmake]=])\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_P(ThreadSanitizerPatterns, APatternThatNamesNoTestFailsTheRun) {
    const RunnerRun run = runTests(folder, "--whole -L thread-sanitizer");
    EXPECT_EQ(run.status, GetParam().status) << run.output;
    EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreadSanitizerPatterns, ::testing::ValuesIn(kPatternCases),
                         [](const ::testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

}  // namespace
