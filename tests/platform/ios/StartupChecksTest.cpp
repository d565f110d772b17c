/*
 * Tests the shell's startup checks: how a resource folder given on the command line resolves to an
 * absolute path or is refused with one line, how a run is refused when the sound banks are
 * missing, damaged or too large, and how an unknown SOUNDKIT_OUTPUT is reported while the run goes
 * on. Each fixture test works inside a scratch folder made the working folder. The process's
 * resource root is cleared before and after each of them, so one run's root never reaches the
 * next.
 */
#include "engine/scene/GxApplication.h"
#include "platform/ios/Shell.h"
#include "platform/ios/StartupChecks.h"
#include "platform/linux/Excerpt.h"
#include "platform/linux/PlatformDirectories.h"
#include "tests/platform/ios/ShellTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

namespace shell::test {
namespace {

namespace fs = std::filesystem;

// A path as the program's lines name it.
std::string named(const fs::path& path) {
    // Expected messages are built with the same function the program uses to print paths, so they
    // match however it renders a path.
    return gx::platform::pathExcerpt(path.string());
}

// A scratch folder with a resource folder, an empty folder and a file, entered as the working folder
// so that relative names resolve inside it.
class ResourceFolderTest : public ::testing::Test {
protected:
    // The pid in the name keeps test processes running at once apart; "game" holds "fonts" so it
    // is not empty, and file.txt is the case of a name that is no folder.
    void SetUp() override {
        base_ = fs::path(test_support::scratchFolder()) / ("ResourceFolder_" + std::to_string(getpid()));
        fs::create_directories(base_ / "game" / "fonts");
        fs::create_directories(base_ / "empty");
        std::ofstream(base_ / "file.txt") << "not a folder";
        previous_ = fs::current_path();
        // Entered only after the folders exist, so relative names such as "game" resolve inside
        // base_.
        fs::current_path(base_);
        // An earlier run keeps the folder it resolved as the process's resource root, ahead of the environment.
        gx::platform::setResourceRoot("");
    }
    // The working folder is restored before base_ is removed, so the process is never left inside
    // a deleted folder.
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(base_);
        gx::platform::setResourceRoot("");
    }

    fs::path base_;
    fs::path previous_;
};

TEST_F(ResourceFolderTest, AFolderThatHoldsFilesIsMadeAbsolute) {
    struct Case {
        std::string given;
        fs::path expected;
    };
    // A relative name, a trailing slash, "." and ".." segments, and an absolute name all give the
    // same absolute path, with no trailing slash.
    const Case cases[] = {
        {"game", base_ / "game"},
        {"game/", base_ / "game"},
        {"./game/fonts/..", base_ / "game"},
        {(base_ / "game").string(), base_ / "game"},
    };
    for (const Case& c : cases) {
        std::string absolute;
        std::string error;
        ASSERT_TRUE(resolveResourceFolder(c.given, absolute, error)) << c.given << ": " << error;
        EXPECT_EQ(absolute, c.expected.string()) << c.given;
    }
}

TEST_F(ResourceFolderTest, AMissingFileOrEmptyFolderIsRefusedWithOneLine) {
    struct Case {
        std::string given;
        std::string expected;
    };
    const Case cases[] = {
        {"/nonexistent", "the resource folder /nonexistent does not exist"},
        {"missing/dir", "the resource folder missing/dir does not exist"},
        {"", "does not exist"},
        {"file.txt", "the resource folder file.txt is not a folder"},
        {"empty", "the resource folder empty is empty"},
    };
    for (const Case& c : cases) {
        // Seeded so the test can show that a refusal leaves the output untouched; for the empty
        // name only "does not exist" is checked, not how the name is printed.
        std::string absolute = "unchanged";
        std::string error;
        EXPECT_FALSE(resolveResourceFolder(c.given, absolute, error)) << c.given;
        EXPECT_EQ(absolute, "unchanged") << c.given;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.given << " gave: " << error;
        // The error must fit on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// The resource folder given is the whole set: the program refuses to start without the game's sound
// banks in it, or with a damaged one or one larger than any resource may be, and says why in one line,
// with the resources' status.
TEST_F(ResourceFolderTest, AFolderWithoutSoundBanksOrWithADamagedOneIsRefused) {
    const fs::path bundle = gameBundle();
    // An empty content leaves that bank file out entirely. Returning the name lets each folder be
    // made inside the cases table, so every folder exists before the loop runs.
    const auto folderWith = [&](const std::string& name, const std::string& masterBank, const std::string& strings) {
        fs::create_directories(base_ / name / "fonts");
        if (!masterBank.empty()) {
            std::ofstream(base_ / name / "Master Bank.bank", std::ios::binary) << masterBank;
        }
        if (!strings.empty()) {
            std::ofstream(base_ / name / "Master Bank.bank.strings", std::ios::binary) << strings;
        }
        return name;
    };
    const auto contentOf = [](const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    const std::string masterBank = contentOf(bundle / "Master Bank.bank");
    const std::string strings = contentOf(bundle / "Master Bank.bank.strings");
    ASSERT_FALSE(masterBank.empty());
    ASSERT_FALSE(strings.empty());
    // A whole bank followed by a hole of zeros up to the size: a sparse file, nothing large on the disk.
    const auto grownTo = [&](const std::string& name, std::uintmax_t size) {
        folderWith(name, masterBank, strings);
        fs::resize_file(base_ / name / "Master Bank.bank", size);
        return name;
    };
    // This message is the whole line, so it ends with a newline; the "damaged" cases end before it
    // because the line may continue with the resources' status.
    const auto tooLarge = [&](const std::string& name, const std::string& bytes) {
        return "oruk: the sound bank " + named(base_ / name / "Master Bank.bank") + " is " + bytes +
               " bytes, larger than any resource may be (32 MiB)\n";
    };
    struct Case {
        std::string folder;
        std::string expected;
    };
    const Case cases[] = {
        {"empty", "oruk: the resource folder empty is empty\n"},
        {folderWith("fonts-only", "", ""),
         "oruk: the sound bank \"Master Bank.bank\" is not in the resource folder " + named(base_ / "fonts-only") +
             "\n"},
        {folderWith("no-strings", masterBank, ""),
         "oruk: the sound bank \"Master Bank.bank.strings\" is not in the resource folder " +
             named(base_ / "no-strings") + "\n"},
        {folderWith("cut-bank", masterBank.substr(0, masterBank.size() / 2), strings),
         "oruk: the sound bank " + named(base_ / "cut-bank" / "Master Bank.bank") + " is damaged"},
        {folderWith("garbage-strings", masterBank, "not a bank"),
         "oruk: the sound bank " + named(base_ / "garbage-strings" / "Master Bank.bank.strings") + " is damaged"},
        {grownTo("bank-of-40-MiB", std::uintmax_t{40} << 20), tooLarge("bank-of-40-MiB", "41943040")},
        {grownTo("bank-of-2-GiB", std::uintmax_t{2} << 30), tooLarge("bank-of-2-GiB", "2147483648")},
    };
    // One headless frame is enough, since the checks run before any frame.
    for (const Case& c : cases) {
        ShellOptions options;
        options.headless = true;
        options.frames = 1;
        options.resources = c.folder;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runGame(options), kExitBadResources) << c.folder;
        const std::string log = testing::internal::GetCapturedStderr();
        // rfind at position 0 is a starts-with test; the next check makes the only newline the
        // last character.
        EXPECT_EQ(log.rfind(c.expected, 0), 0u) << log;
        EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line: " << log;
    }
}

// Records the resource root the application finds when it starts.
class RootProbeApplication : public gx::GxApplication {
public:
    // The caller's string must outlive the application, because the root is written through this
    // reference at launch.
    explicit RootProbeApplication(std::string& root) : root_(root) {}
    bool applicationDidFinishLaunching() override {
        // Read at launch, because runProgram clears the resource root once the run ends.
        root_ = gx::platform::resourceRoot();
        return false;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    std::string& root_;
};

// A relative folder on the command line becomes the absolute root the engine searches.
TEST_F(ResourceFolderTest, ARelativeFolderBecomesTheAbsoluteRoot) {
    // Both banks are copied so the startup checks accept "game", which already holds "fonts".
    for (const char* bank : {"Master Bank.bank", "Master Bank.bank.strings"}) {
        fs::copy_file(fs::path(gameBundle()) / bank, base_ / "game" / bank);
    }
    ShellOptions options;
    options.headless = true;
    options.frames = 1;
    options.resources = "game";
    std::string root;
    EXPECT_EQ(runProgram(options, [&root] { return std::make_unique<RootProbeApplication>(root); }), kExitDone);
    // The root is the absolute folder under the working folder, not the relative "game".
    EXPECT_EQ(root, (base_ / "game").string());
}

TEST(SoundOutputSetting, UnknownValuesAreNamedWithTheAcceptedOnes) {
    // nullptr stands for an unset variable; it and the empty value are accepted like the two named
    // outputs.
    for (const char* accepted : {static_cast<const char*>(nullptr), "", "wav", "silent"}) {
        EXPECT_EQ(soundOutputComplaint(accepted), "") << (accepted ? accepted : "unset");
    }
    // Matching is exact: a different case, a leading space or another word is refused.
    for (const char* unknown : {"wave", "WAV", "null", " wav"}) {
        const std::string complaint = soundOutputComplaint(unknown);
        // Only the start is checked, so the accepted list may go on after "silent".
        EXPECT_EQ(complaint.rfind(std::string("SOUNDKIT_OUTPUT=") + unknown + " is not known (accepted: wav, silent", 0),
                  0u)
            << complaint;
        EXPECT_EQ(complaint.find('\n'), std::string::npos) << complaint;
    }
}

TEST(SoundOutputSetting, TheProgramSaysSoInOneLineAndRunsOn) {
    // The value is set for the process before the run, then removed after the log is read so later
    // tests start without it.
    setenv("SOUNDKIT_OUTPUT", "wave", 1);
    ShellOptions options;
    options.headless = true;
    options.frames = 1;
    testing::internal::CaptureStderr();
    // An unknown sound output does not stop the run: the status is 0, unlike the refusals above.
    EXPECT_EQ(runGame(options), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    unsetenv("SOUNDKIT_OUTPUT");
    const std::string expected = "oruk: SOUNDKIT_OUTPUT=wave is not known (accepted: wav, silent";
    const std::size_t at = log.find(expected);
    ASSERT_NE(at, std::string::npos) << log;
    // The complaint appears once: nothing after the first occurrence names the variable again.
    EXPECT_EQ(log.find("SOUNDKIT_OUTPUT", at + expected.size()), std::string::npos) << "said once: " << log;
}

}  // namespace
}  // namespace shell::test
