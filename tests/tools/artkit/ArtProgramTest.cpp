/*
 * Runs the built artkit program as a child process through the shell and checks its exit code and
 * what it writes to standard error. runKit builds the command line, sends the child's standard
 * error into a file in the fixture, and returns the exit code together with that file's bytes. The
 * tests cover a group build followed by contact sheets, unreadable or oversized sources, bad
 * usage, and a contact sheet that cannot be written. They expect exit 0 on success, 1 when a file
 * fails and 2 for bad usage, with errors written as one line.
 */
#include "tests/tools/artkit/ArtFixtures.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace artkit::test {

namespace {

struct ProgramRun {
    int exitCode;
    std::string errors;
};

ProgramRun runKit(const FixtureDirectory& fixture, const std::string& arguments) {
    const std::string errors = fixture.file("stderr.txt");
    // The program path is quoted and standard error is redirected into stderr.txt, so each run
    // replaces that file and the test reads only that run's output.
    const int status =
        std::system((std::string("\"") + ARTKIT_PROGRAM + "\" " + arguments + " 2>\"" + errors + "\"").c_str());
    // A child killed by a signal has no exit status, so it reports -1, which none of the expected
    // codes 0, 1 or 2 can match.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(errors)};
}

TEST(ArtProgram, DrawsAGroupAndWritesContactSheets) {
    FixtureDirectory fixture;
    const std::string folder = makeGroup(fixture, "ui", R"({"kind": "frames"})");
    writeFile(folder + "/a.svg", rectangleSvg(8, 8, "#FFD166"));
    const ProgramRun group = runKit(fixture, "group \"" + folder + "\" \"" + fixture.file("bundle") + "\"");
    EXPECT_EQ(group.exitCode, 0) << group.errors;
    // A successful group run has to leave a non-empty ui.plist in the bundle's ipadhd folder.
    EXPECT_FALSE(readBytes(fixture.file("bundle/ipadhd/ui.plist")).empty());
    // A bundle named relative to the working folder, as a person types it.
    const std::string relativeBundle = std::filesystem::relative(fixture.file("bundle")).string();
    const ProgramRun contact = runKit(fixture, "contact \"" + relativeBundle + "\" \"" + fixture.file("sheets") + "\"");
    EXPECT_EQ(contact.exitCode, 0) << contact.errors;
    // Only the sd contact sheet is checked; it is named after the group, ui, with the class name
    // as suffix.
    EXPECT_FALSE(readBytes(fixture.file("sheets/ui-sd.png")).empty());
}

TEST(ArtProgram, BadSourcesStopItWithOneLineNamingTheFileAndTheProblem) {
    const std::pair<std::string, std::string> cases[] = {
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect", "not a readable SVG"},
        {rectangleSvg(600, 8, "#FFFFFF"), "the frame is 2400x32 px at 4x, larger than a 2048x2048 sheet"},
    };
    // Each case gets a fresh fixture with one good and one bad source, so the error has to name
    // bad.svg with the matching problem.
    for (const auto& [source, problem] : cases) {
        SCOPED_TRACE(problem);
        FixtureDirectory fixture;
        const std::string folder = makeGroup(fixture, "ui", R"({"kind": "frames"})");
        writeFile(folder + "/good.svg", rectangleSvg(8, 8, "#FFD166"));
        writeFile(folder + "/bad.svg", source);
        const ProgramRun run = runKit(fixture, "group \"" + folder + "\" \"" + fixture.file("bundle") + "\"");
        EXPECT_EQ(run.exitCode, 1);
        // rfind with position 0 only matches at the start, so this checks that the output begins
        // with the program name, the file and the problem.
        EXPECT_EQ(run.errors.rfind("artkit: " + named(folder + "/bad.svg") + ": " + problem, 0), 0u) << run.errors;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    }
}

TEST(ArtProgram, BadUsageShowsTheUsageLine) {
    FixtureDirectory fixture;
    // The four argument lists are none, group with one operand, an unknown command, and contact
    // with three operands; each has to exit with 2.
    for (const char* arguments : {"", "group only-one", "paint a b", "contact a b c"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = runKit(fixture, arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors.rfind("usage: artkit group", 0), 0u) << run.errors;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    }
}

// Contact sheets are written by the tools' PNG writer, which reports a full disk as such.
TEST(ArtProgram, AContactSheetOnAFullDiskFailsNamingTheFile) {
    FixtureDirectory fixture;
    const std::string folder = makeGroup(fixture, "ui", R"({"kind": "frames"})");
    writeFile(folder + "/a.svg", rectangleSvg(8, 8, "#FFD166"));
    // The group has to be built first so that contact has a bundle to read.
    ASSERT_EQ(runKit(fixture, "group \"" + folder + "\" \"" + fixture.file("bundle") + "\"").exitCode, 0);
    const std::string sheet = fixture.file("sheets/ui-sd.png");
    std::filesystem::create_directories(fixture.file("sheets"));
    // Writing through this link into /dev/full fails with a full-disk error, so the contact
    // command cannot write ui-sd.png.
    ASSERT_EQ(symlink("/dev/full", sheet.c_str()), 0);
    const ProgramRun run =
        runKit(fixture, "contact \"" + fixture.file("bundle") + "\" \"" + fixture.file("sheets") + "\"");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "artkit: " + named(sheet) + ": No space left on device\n");
}

}  // namespace

}  // namespace artkit::test
