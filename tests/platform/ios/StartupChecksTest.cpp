#include "platform/ios/Shell.h"
#include "platform/ios/StartupChecks.h"
#include "platform/linux/PlatformDirectories.h"
#include "tests/platform/ios/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace shell::test {
namespace {

namespace fs = std::filesystem;

// A scratch folder with a resource folder, an empty folder and a file, entered as the working folder
// so that relative names resolve inside it.
class ResourceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::path(::testing::TempDir()) / ("ResourceFolder_" + std::to_string(getpid()));
        fs::create_directories(base_ / "game" / "fonts");
        fs::create_directories(base_ / "empty");
        std::ofstream(base_ / "file.txt") << "not a folder";
        previous_ = fs::current_path();
        fs::current_path(base_);
        // An earlier run keeps the folder it resolved as the process's resource root, ahead of the environment.
        gx::platform::setResourceRoot("");
    }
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
        std::string absolute = "unchanged";
        std::string error;
        EXPECT_FALSE(resolveResourceFolder(c.given, absolute, error)) << c.given;
        EXPECT_EQ(absolute, "unchanged") << c.given;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.given << " gave: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// The program refuses to start on a bad folder, from the command line or from the environment, and
// says why in one line.
TEST_F(ResourceFolderTest, TheProgramRefusesABadFolderFromEitherSource) {
    struct Case {
        const char* option;
        const char* environment;
        const char* expected;
    };
    const Case cases[] = {
        {"empty", nullptr, "oruk: the resource folder empty is empty\n"},
        {nullptr, "/nowhere", "oruk: the resource folder /nowhere does not exist\n"},
    };
    const std::string previousRoot = std::getenv("GX_RESOURCE_ROOT") ? std::getenv("GX_RESOURCE_ROOT") : "";
    for (const Case& c : cases) {
        ShellOptions options;
        options.headless = true;
        options.frames = 1;
        options.resources = c.option ? c.option : "";
        if (c.environment) {
            setenv("GX_RESOURCE_ROOT", c.environment, 1);
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(runDemo(options), kExitBadInput);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
        setenv("GX_RESOURCE_ROOT", previousRoot.c_str(), 1);
    }
}

// A relative folder on the command line becomes the absolute root the engine searches.
TEST_F(ResourceFolderTest, ARelativeFolderBecomesTheAbsoluteRoot) {
    ShellOptions options;
    options.headless = true;
    options.frames = 1;
    options.resources = "game";
    EXPECT_EQ(runDemo(options), 0);
    EXPECT_EQ(gx::platform::resourceRoot(), (base_ / "game").string());
}

TEST(SoundOutputSetting, UnknownValuesAreNamedWithTheAcceptedOnes) {
    for (const char* accepted : {static_cast<const char*>(nullptr), "", "wav", "silent"}) {
        EXPECT_EQ(soundOutputComplaint(accepted), "") << (accepted ? accepted : "unset");
    }
    for (const char* unknown : {"wave", "WAV", "null", " wav"}) {
        const std::string complaint = soundOutputComplaint(unknown);
        EXPECT_EQ(complaint.rfind(std::string("SOUNDKIT_OUTPUT=") + unknown + " is not known (accepted: wav, silent", 0),
                  0u)
            << complaint;
        EXPECT_EQ(complaint.find('\n'), std::string::npos) << complaint;
    }
}

TEST(SoundOutputSetting, TheProgramSaysSoInOneLineAndRunsOn) {
    setenv("SOUNDKIT_OUTPUT", "wave", 1);
    ShellOptions options;
    options.headless = true;
    options.frames = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runDemo(options), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    unsetenv("SOUNDKIT_OUTPUT");
    const std::string expected = "oruk: SOUNDKIT_OUTPUT=wave is not known (accepted: wav, silent";
    const std::size_t at = log.find(expected);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("SOUNDKIT_OUTPUT", at + expected.size()), std::string::npos) << "said once: " << log;
}

}  // namespace
}  // namespace shell::test
