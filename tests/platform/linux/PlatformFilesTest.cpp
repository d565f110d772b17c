/*
 * Tests the Linux platform layer's file handling: where resources and the user's folders are
 * looked up, how files are replaced in one step, and how the settings store reads, saves, sets
 * aside or leaves alone its file. Each test works in its own scratch folder from freshDirectory.
 * Tests that change process-wide state (resource root, folder overrides, application name,
 * environment, umask, the standard store) set it back before they end, so the next test starts
 * from the defaults. ScopedEnvironment and ModeBitsHold undo their change when they go out of
 * scope, and several tests capture stderr to compare the exact log lines.
 */
#include "platform/linux/AtomicFile.h"
#include "platform/linux/DefaultsStore.h"
#include "platform/linux/Excerpt.h"
#include "platform/linux/PlatformDirectories.h"
#include "platform/linux/ResourceBundle.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace gx::platform;

// The process id in the name keeps concurrent runs apart, and the folder is removed first so files
// left by an earlier run cannot change a result. EXPECT rather than ASSERT because the function
// returns a value.
std::string freshDirectory(const std::string& name) {
    const std::string path = test_support::scratchFolder() + "gx_platform_" + name + "_" + std::to_string(getpid());
    std::system(("rm -rf '" + path + "'").c_str());
    EXPECT_TRUE(makeDirectories(path));
    return path;
}

// Binary mode writes the bytes unchanged; the stream is a temporary, so the file is closed by the
// end of the statement.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, because the closed buffer yields no
// characters.
std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// stat follows links, so a link to a folder also counts as a folder.
bool isDirectory(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Names come in readdir order, not sorted; a test comparing several names sorts them first. A
// folder that cannot be opened gives an empty list.
std::vector<std::string> entriesOf(const std::string& directory) {
    std::vector<std::string> names;
    if (DIR* handle = opendir(directory.c_str())) {
        while (dirent* entry = readdir(handle)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(handle);
    }
    return names;
}

// Restores an environment variable when the test ends.
class ScopedEnvironment {
public:
    // The old value is saved before it is changed; a null value unsets the variable instead of
    // setting it.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // name_ is only a pointer, so the name passed in must outlive this object; the tests pass
    // string literals.
    ~ScopedEnvironment() { hadOld_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// Root opens every file whatever its mode. While this lives, the calling thread is held to the mode bits as
// any other user is (its powers to override them are set aside), so a file without permissions is refused
// to it too; for other users it changes nothing.
class ModeBitsHold {
public:
    // The version 3 header takes two data blocks. If capget fails, restore_ stays false and
    // neither the constructor nor the destructor changes anything.
    ModeBitsHold() {
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct held[2] = {saved_[0], saved_[1]};
        // Both capabilities are below 32, so they sit in block 0. Only the effective set is
        // cleared; the permitted set keeps them, which is what lets the destructor put them back.
        held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        restore_ = syscall(SYS_capset, &header_, held) == 0;
    }
    ~ModeBitsHold() {
        if (restore_) {
            syscall(SYS_capset, &header_, saved_);
        }
    }
    ModeBitsHold(const ModeBitsHold&) = delete;
    ModeBitsHold& operator=(const ModeBitsHold&) = delete;

private:
    // Pid 0 means the calling thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool restore_ = false;
};

// Nothing of the build or source tree is a fallback: without a root given, there is none.
TEST(PlatformDirectories, ResourceRootPrefersProgramThenEnvironmentThenNone) {
    // Clears any root a previous test left, because a root set by the program would hide the
    // environment value checked here.
    setResourceRoot("");
    {
        ScopedEnvironment unset("GX_RESOURCE_ROOT", nullptr);
        EXPECT_EQ(resourceRoot(), "");
    }
    ScopedEnvironment fromEnvironment("GX_RESOURCE_ROOT", "/from/environment");
    EXPECT_EQ(resourceRoot(), "/from/environment");
    setResourceRoot("/from/program");
    EXPECT_EQ(resourceRoot(), "/from/program");
    setResourceRoot("");
}

TEST(PlatformDirectories, CommandLineResourcesOption) {
    struct Case {
        std::vector<const char*> arguments;
        bool accepted;
        std::string root;
    };
    // Accepts both "--resources VALUE" and "--resources=VALUE", ignores unknown options, and
    // rejects a missing or empty value.
    const Case cases[] = {
        {{"game", "--resources", "/a"}, true, "/a"},
        {{"game", "--other", "--resources=/b"}, true, "/b"},
        {{"game"}, true, ""},
        {{"game", "--resources"}, false, ""},
        {{"game", "--resources="}, false, ""},
    };
    for (const Case& testCase : cases) {
        setResourceRoot("");
        EXPECT_EQ(applyCommandLine(static_cast<int>(testCase.arguments.size()), testCase.arguments.data()),
                  testCase.accepted);
        // The variable is set after the command line is applied, so "/unset" shows only when the
        // command line set no root. For {"game"} the call is accepted with no root, and
        // resourceRoot() returns "/unset".
        ScopedEnvironment unset("GX_RESOURCE_ROOT", "/unset");
        EXPECT_EQ(resourceRoot(), testCase.root.empty() ? "/unset" : testCase.root);
    }
    setResourceRoot("");
}

TEST(PlatformDirectories, UserFoldersFollowXdgVariablesAndHome) {
    const std::string base = freshDirectory("xdg");
    setApplicationName("gxtest");
    {
        ScopedEnvironment data("XDG_DATA_HOME", (base + "/data").c_str());
        ScopedEnvironment cache("XDG_CACHE_HOME", (base + "/cache").c_str());
        // Each folder is the XDG folder plus the application name, and asking for it creates it,
        // as the isDirectory checks show.
        EXPECT_EQ(documentsDirectory(), base + "/data/gxtest");
        EXPECT_EQ(cachesDirectory(), base + "/cache/gxtest");
        EXPECT_TRUE(isDirectory(base + "/data/gxtest"));
        EXPECT_TRUE(isDirectory(base + "/cache/gxtest"));
    }
    {
        ScopedEnvironment home("HOME", (base + "/home").c_str());
        ScopedEnvironment data("XDG_DATA_HOME", nullptr);
        // A relative XDG_CACHE_HOME is ignored like an unset one, so both folders fall back to the
        // HOME paths.
        ScopedEnvironment cache("XDG_CACHE_HOME", "relative/is/ignored");
        EXPECT_EQ(documentsDirectory(), base + "/home/.local/share/gxtest");
        EXPECT_EQ(cachesDirectory(), base + "/home/.cache/gxtest");
    }
    // Overrides win over HOME and the XDG variables; setting them to "" removes them again.
    setDocumentsDirectoryOverride(base + "/documents");
    setCachesDirectoryOverride(base + "/caches");
    EXPECT_EQ(documentsDirectory(), base + "/documents");
    EXPECT_EQ(cachesDirectory(), base + "/caches");
    setDocumentsDirectoryOverride("");
    setCachesDirectoryOverride("");
    // An empty application name brings back the default name.
    setApplicationName("");
    EXPECT_EQ(applicationName(), "oruk");
}

TEST(ResourceBundle, FindsRegularFilesInsideTheRootOnly) {
    const std::string root = freshDirectory("bundle");
    makeDirectories(root + "/fonts");
    writeText(root + "/a.png", "a");
    writeText(root + "/fonts/a.fnt", "f");
    // Written in the parent of the root, so the lookups below that climb out with "../" must find
    // nothing.
    writeText(root + "/../outside.txt", "o");
    setResourceRoot(root);
    EXPECT_EQ(pathForResource("a.png", ""), root + "/a.png");
    // A file in a subfolder is found only when that subfolder is given as the prefix.
    EXPECT_EQ(pathForResource("a.fnt", "fonts/"), root + "/fonts/a.fnt");
    EXPECT_EQ(pathForResource("a.fnt", ""), "");
    EXPECT_EQ(pathForResource("fonts", ""), "") << "folders are not resources";
    EXPECT_EQ(pathForResource("outside.txt", "../"), "");
    EXPECT_EQ(pathForResource("outside.txt", "fonts/../../"), "");
    EXPECT_EQ(pathForResource("", ""), "");
    EXPECT_TRUE(fileExistsAtPath(root + "/fonts"));
    EXPECT_FALSE(isRegularFile(root + "/fonts"));
    EXPECT_FALSE(fileExistsAtPath(root + "/missing"));
    setResourceRoot("");
}

// Without a resource root a bare name is not looked up in the working folder.
TEST(ResourceBundle, WithoutARootNothingIsFound) {
    // The working folder holds a.png, so a lookup that fell back to it would find the file. The
    // previous folder is restored at the end, and no ASSERT stands in between.
    const std::string folder = freshDirectory("working");
    writeText(folder + "/a.png", "a");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    setResourceRoot("");
    {
        ScopedEnvironment unset("GX_RESOURCE_ROOT", nullptr);
        EXPECT_EQ(pathForResource("a.png", ""), "");
    }
    EXPECT_EQ(chdir(previous), 0);
}

TEST(AtomicFile, ReplacesContentsAndLeavesNoTemporaryFiles) {
    const std::string directory = freshDirectory("atomic");
    const std::string path = directory + "/settings.plist";
    writeText(path, "old");
    const std::string replacement = "new contents";
    ASSERT_TRUE(writeFileAtomically(path, replacement.data(), replacement.size()));
    EXPECT_EQ(readText(path), replacement);
    // A single entry shows that the write's temporary file did not survive it.
    EXPECT_EQ(entriesOf(directory), std::vector<std::string>{"settings.plist"});
}

TEST(AtomicFile, FailedWriteKeepsThePreviousFile) {
    const std::string directory = freshDirectory("atomic_fail");
    makeDirectories(directory + "/occupied");
    writeText(directory + "/occupied/inside", "x");
    // A folder at the target path and a missing parent folder both make the write fail, and
    // neither leaves a temporary file behind.
    EXPECT_FALSE(writeFileAtomically(directory + "/occupied", "y", 1)) << "a folder is in the way";
    EXPECT_TRUE(isDirectory(directory + "/occupied"));
    EXPECT_FALSE(writeFileAtomically(directory + "/missing/file", "y", 1));
    EXPECT_EQ(entriesOf(directory), std::vector<std::string>{"occupied"});
}

// A file written for anyone gets the usual mode under the umask, as any file the user makes, so a bundle
// built by one user can be read by another; the player's own settings stay private whatever the umask.
TEST(AtomicFile, TheModeIsTheUsualOneUnderTheUmaskOrTheOwnersOnly) {
    struct Case {
        FileReaders readers;
        mode_t umask;
        mode_t mode;
    };
    // For anyone, the mode is 0666 minus the umask: under 022 that is 0644, under 077 it is 0600.
    // Owner-only is 0600 under any umask, even 000.
    const Case cases[] = {
        {FileReaders::anyone, 022, 0644},     {FileReaders::anyone, 002, 0664},
        {FileReaders::anyone, 077, 0600},     {FileReaders::ownerOnly, 022, 0600},
        {FileReaders::ownerOnly, 000, 0600},
    };
    const std::string directory = freshDirectory("atomic_mode");
    // The umask is the whole process's: the caller's comes back however the test ends.
    const struct CallersUmask {
        mode_t mask;
        ~CallersUmask() { umask(mask); }
    } callersUmask{umask(022)};
    for (const Case& c : cases) {
        // Every case writes to the same path, so each write replaces the file of the case before
        // and the mode checked is the new file's.
        const std::string path = directory + "/written";
        umask(c.umask);
        ASSERT_TRUE(writeFileAtomically(path, "x", 1, c.readers));
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, c.mode)
            << (c.readers == FileReaders::anyone ? "anyone" : "owner only") << " under umask 0" << std::oct << c.umask;
    }
}

TEST(DefaultsStore, ValuesSurviveInAFreshStoreAfterSynchronize) {
    // The nested folder does not exist yet, so synchronize must create it.
    const std::string path = freshDirectory("defaults") + "/nested/UserDefaults.plist";
    {
        DefaultsStore store(path);
        store.setBool("music", true);
        store.setInteger("level", -42);
        store.setInteger("big", 5000000000LL);
        store.setBool("removed", true);
        store.removeValue("removed");
        ASSERT_TRUE(store.synchronize());
    }
    DefaultsStore reloaded(path);
    // A bool reads back as integer 1, and -42 reads back as true. 5000000000 needs more than 32
    // bits, so it checks that integers are kept at 64 bits.
    EXPECT_EQ(reloaded.boolForKey("music"), true);
    EXPECT_EQ(reloaded.integerForKey("music"), 1);
    EXPECT_EQ(reloaded.integerForKey("level"), -42);
    EXPECT_EQ(reloaded.boolForKey("level"), true);
    EXPECT_EQ(reloaded.integerForKey("big"), 5000000000LL);
    EXPECT_FALSE(reloaded.boolForKey("removed").has_value());
    EXPECT_FALSE(reloaded.integerForKey("absent").has_value());
}

TEST(DefaultsStore, UnsynchronizedChangesAreNotOnDisk) {
    const std::string path = freshDirectory("defaults_pending") + "/UserDefaults.plist";
    DefaultsStore store(path);
    // The value stays in memory until synchronize, so a second store on the same path reads
    // nothing.
    store.setInteger("score", 7);
    EXPECT_FALSE(fileExistsAtPath(path));
    DefaultsStore other(path);
    EXPECT_FALSE(other.integerForKey("score").has_value());
}

TEST(DefaultsStore, UnreadableStoreFileStartsEmptyAndFailedWriteIsReported) {
    const std::string directory = freshDirectory("defaults_bad");
    writeText(directory + "/UserDefaults.plist", "not a property list");
    // Content that is not a property list gives an empty store, not an error.
    DefaultsStore store(directory + "/UserDefaults.plist");
    EXPECT_FALSE(store.boolForKey("anything").has_value());

    writeText(directory + "/file", "x");
    // "file" is a regular file, so no folder can be made under it and the save must fail.
    DefaultsStore blocked(directory + "/file/UserDefaults.plist");
    blocked.setBool("a", true);
    EXPECT_FALSE(blocked.synchronize());
}

// A store file that a crash cut short, that something else scribbled over, or that is empty.
struct UnreadableStoreCase {
    const char* name;
    const char* contents;
};

void PrintTo(const UnreadableStoreCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class UnreadableStore : public ::testing::TestWithParam<UnreadableStoreCase> {};

TEST_P(UnreadableStore, IsKeptAsideUnderANameThatSaysSoBeforeANewStoreIsWritten) {
    const std::string directory = freshDirectory(std::string("defaults_unreadable_") + GetParam().name);
    const std::string path = directory + "/UserDefaults.plist";
    // Two rounds: in the second the ".unreadable" name is already taken by the first round, so the
    // aside copy must take ".unreadable.1".
    for (const std::string& aside : {path + ".unreadable", path + ".unreadable.1"}) {
        writeText(path, GetParam().contents);
        DefaultsStore store(path);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store.integerForKey("level").has_value());
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(pathExcerpt(aside)), std::string::npos) << log;
        store.setInteger("volume", 3);
        // The new store is written at the usual path only after the unreadable bytes were moved
        // aside.
        ASSERT_TRUE(store.synchronize());
        EXPECT_EQ(readText(aside), GetParam().contents) << "the user's settings are still there to recover";
        EXPECT_EQ(DefaultsStore(path).integerForKey("volume"), 3);
    }
}

// An empty file is handled as unreadable too, alongside cut-short and foreign content.
INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableStore,
                         ::testing::Values(UnreadableStoreCase{"CutShort", "<?xml version=\"1.0\"?><plist><dict><key>level</key><inte"},
                                           UnreadableStoreCase{"Malformed", "not a property list"},
                                           UnreadableStoreCase{"OtherDocument", "<html><dict/></html>"},
                                           UnreadableStoreCase{"Empty", ""}),
                         [](const ::testing::TestParamInfo<UnreadableStoreCase>& info) { return info.param.name; });

// A store that cannot be opened is not known to be damaged: it may hold the player's whole progress. It is
// left where it is, as it is, the run says so in one line, and nothing is saved over it.
TEST(DefaultsStore, AStoreThatCannotBeOpenedIsLeftAsItIs) {
    struct Case {
        const char* name;
        // Puts the thing in the store's place; false when it could not.
        std::function<bool(const std::string& path)> make;
        const char* reason;
    };
    const std::string contents =
        "<?xml version=\"1.0\"?><plist><dict><key>level</key><integer>7</integer></dict></plist>";
    const Case cases[] = {
        {"without permissions",
         [&](const std::string& path) {
             writeText(path, contents);
             // Mode 0 refuses the file only because ModeBitsHold below strips root's override;
             // without it a root run would open the file.
             return chmod(path.c_str(), 0) == 0;
         },
         "Permission denied"},
        {"a folder", [](const std::string& path) { return makeDirectories(path); }, "not a regular file"},
        {"a FIFO", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }, "not a regular file"},
        {"a link to nothing", [](const std::string& path) { return symlink("missing", path.c_str()) == 0; },
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        const std::string directory = freshDirectory("defaults_unopened");
        const std::string path = directory + "/UserDefaults.plist";
        ASSERT_TRUE(c.make(path)) << c.name;
        // lstat looks at the path itself, so the dangling link is examined rather than followed.
        struct stat before {};
        ASSERT_EQ(lstat(path.c_str(), &before), 0) << c.name;
        // The hold lasts until the end of the loop body and is in place before the store opens the
        // file.
        const ModeBitsHold heldToTheModeBits;
        DefaultsStore store(path);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store.integerForKey("level").has_value()) << c.name;
        store.setInteger("level", 1);
        EXPECT_FALSE(store.synchronize()) << c.name;
        // Exactly one line, with the system's reason for the "without permissions" and
        // dangling-link cases and the store's own wording for a folder or FIFO.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "settings store " + pathExcerpt(path) + " cannot be opened (" + c.reason +
                      "); it is left as it is: this run starts from the default settings and saves none\n")
            << c.name;
        // Nothing was added next to the store: no aside copy, no temporary file, no new store.
        EXPECT_EQ(entriesOf(directory), std::vector<std::string>{"UserDefaults.plist"}) << c.name;
        struct stat after {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0) << c.name;
        // Same inode and same mode: the thing in the store's place was neither replaced nor had
        // its permissions changed.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        // Only the regular file gets its permissions back, so that readText can check its contents
        // were kept.
        if (S_ISREG(before.st_mode)) {
            chmod(path.c_str(), 0600);
            EXPECT_EQ(readText(path), contents) << c.name;
        }
    }
}

TEST(DefaultsStore, FailedSaveIsLogged) {
    const std::string directory = freshDirectory("defaults_unwritable");
    writeText(directory + "/file", "x");
    DefaultsStore blocked(directory + "/file/UserDefaults.plist");
    blocked.setBool("a", true);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(blocked.synchronize());
    // The whole message is compared, including its trailing newline.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "settings not saved: cannot write " + pathExcerpt(directory + "/file/UserDefaults.plist") + "\n");
}

// The game saves every change at once: a folder that stays unwritable is said once, and again only when a
// save went through in between and a later one fails.
TEST(DefaultsStore, AFailedSaveIsSaidOnceUntilASaveSucceeds) {
    struct Case {
        const char* name;
        // Whether the folder can be written at each save in turn.
        std::vector<bool> writable;
        int linesSaid;
    };
    // With fails, succeeds, fails, the first failure logs a line, the success resets that, and the
    // last failure logs a second line, so two lines in all.
    const Case cases[] = {
        {"fails, fails, fails", {false, false, false}, 1},
        {"fails, succeeds, fails", {false, true, false}, 2},
    };
    for (const Case& c : cases) {
        const std::string folder = freshDirectory("defaults_save_failures") + "/settings";
        const std::string path = folder + "/UserDefaults.plist";
        DefaultsStore store(path);
        ::testing::internal::CaptureStderr();
        int level = 0;
        for (const bool writable : c.writable) {
            // A file in the folder's place keeps the folder from being made.
            std::system(("rm -rf '" + folder + "'").c_str());
            if (!writable) {
                writeText(folder, "x");
            }
            // The level rises at every save, so each synchronize has a change to write.
            store.setInteger("level", ++level);
            EXPECT_EQ(store.synchronize(), writable) << c.name << ", save " << level;
        }
        std::string expected;
        for (int line = 0; line < c.linesSaid; ++line) {
            expected += "settings not saved: cannot write " + pathExcerpt(path) + "\n";
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected) << c.name;
    }
}

TEST(DefaultsStore, OpeningRemovesTemporaryFilesOfKilledWritesOnly) {
    const std::string directory = freshDirectory("defaults_stale");
    const std::string path = directory + "/UserDefaults.plist";
    // Named as the store plus a six-character suffix and an hour old: the shape of a temporary
    // file from a write that was killed.
    const std::vector<std::string> stale = {"UserDefaults.plist.a1B2c3", "UserDefaults.plist.zzzzzz"};
    // Kept: "Young1" has the same shape but was just written; the other two store-named files have
    // suffixes of another length; the last belongs to another store.
    const std::vector<std::string> kept = {"UserDefaults.plist.Young1", "UserDefaults.plist.unreadable",
                                           "UserDefaults.plist.notes", "Other.plist.a1B2c3"};
    // The same time is used for both last access and last change.
    const timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    for (const std::string& name : stale) {
        writeText(directory + "/" + name, "partial");
        ASSERT_EQ(utimensat(AT_FDCWD, (directory + "/" + name).c_str(), anHourAgo, 0), 0);
    }
    for (const std::string& name : kept) {
        writeText(directory + "/" + name, "keep");
        if (name != "UserDefaults.plist.Young1") {
            utimensat(AT_FDCWD, (directory + "/" + name).c_str(), anHourAgo, 0);
        }
    }
    DefaultsStore store(path);
    EXPECT_FALSE(store.boolForKey("x").has_value());
    std::vector<std::string> left = entriesOf(directory);
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

TEST(DefaultsStore, StandardStoreLivesInTheDocumentsFolder) {
    const std::string directory = freshDirectory("defaults_standard");
    setDocumentsDirectoryOverride(directory);
    // The standard store is rebuilt so it picks up the new documents folder.
    DefaultsStore::resetStandard();
    EXPECT_EQ(DefaultsStore::standard().filePath(), directory + "/" + DefaultsStore::kStoreFileName);
    DefaultsStore::standard().setInteger("x", 3);
    ASSERT_TRUE(DefaultsStore::standard().synchronize());
    // Dropping the store in memory makes the next read come from the saved file.
    DefaultsStore::resetStandard();
    EXPECT_EQ(DefaultsStore::standard().integerForKey("x"), 3);
    // Reset again so later tests do not get a store tied to this scratch folder.
    DefaultsStore::resetStandard();
    setDocumentsDirectoryOverride("");
}

}  // namespace
