/*
 * Tests for GxUserDefault. It answers bool and integer settings from a DefaultsStore file in the
 * documents folder and moves keys out of an older XML file, UserDefault.xml in the caches folder,
 * as they are looked up or written. Each test gets fresh folders through the platform directory
 * overrides, a reset standard store and a new shared GxUserDefault. It then checks both what the
 * getters return and what is on disk, through storeOnDisk and the legacy text. Setters change only
 * memory until flush, while a migration flushes the store itself and drops the key from the XML
 * only once the store was saved. Other cases cover paths that cannot be read, integer clamping,
 * and a second process started through runWriter.
 */
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxUserDefault.h"
#include "platform/linux/DefaultsStore.h"
#include "platform/linux/PlatformDirectories.h"
#include "tests/engine/core/FileFixtures.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using gx::GxUserDefault;
using gx::platform::DefaultsStore;
using namespace gx::testing;

// The legacy file's place is fixed once per process, so every test of this process shares one folder,
// emptied before each test.
class UserDefaultTest : public ::testing::Test {
protected:
    // The folder name carries the process id so test processes running side by side do not share
    // it. The string is built once and reused.
    static const std::string& baseDirectory() {
        static const std::string base =
            test_support::scratchFolder() + "gx_core_userdefault_" + std::to_string(getpid());
        return base;
    }
    void SetUp() override {
        // The whole folder is removed first, then the overrides are set and the caches folder
        // made. Only after that are the store and the shared settings object rebuilt, so they see
        // these folders.
        std::system(("rm -rf '" + baseDirectory() + "'").c_str());
        documents_ = baseDirectory() + "/documents";
        caches_ = baseDirectory() + "/caches";
        gx::platform::setDocumentsDirectoryOverride(documents_);
        gx::platform::setCachesDirectoryOverride(caches_);
        gx::platform::makeDirectories(caches_);
        // Dropping the standard store and the shared settings object from any earlier test makes
        // sharedUserDefault below build a new one.
        DefaultsStore::resetStandard();
        GxUserDefault::purgeSharedUserDefault();
        settings_ = GxUserDefault::sharedUserDefault();
        ASSERT_EQ(GxUserDefault::getXMLFilePath(), caches_ + "/UserDefault.xml");
    }
    void TearDown() override {
        GxUserDefault::purgeSharedUserDefault();
        DefaultsStore::resetStandard();
        gx::GxFileUtils::purgeFileUtils();
        gx::platform::setDocumentsDirectoryOverride("");
        gx::platform::setCachesDirectoryOverride("");
    }
    std::string legacyPath() const { return caches_ + "/UserDefault.xml"; }
    // Wraps the given elements in the XML header and userDefaultRoot element the legacy reader
    // parses.
    void writeLegacy(const std::string& children) {
        writeFile(legacyPath(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>" + children +
                                    "</userDefaultRoot>\n");
    }
    std::string legacyText() const {
        const Bytes bytes = readFile(legacyPath());
        return std::string(bytes.begin(), bytes.end());
    }
    // What a new process would find in the store file.
    DefaultsStore storeOnDisk() const { return DefaultsStore(documents_ + "/" + DefaultsStore::kStoreFileName); }

    std::string documents_;
    std::string caches_;
    GxUserDefault* settings_ = nullptr;
};

TEST_F(UserDefaultTest, WithoutLegacyFileTheStoreAnswers) {
    EXPECT_FALSE(settings_->getBoolForKey("music"));
    EXPECT_TRUE(settings_->getBoolForKey("music", true));
    EXPECT_EQ(settings_->getIntegerForKey("level"), 0);
    EXPECT_EQ(settings_->getIntegerForKey("level", 3), 3);
    settings_->setBoolForKey("music", true);
    settings_->setIntegerForKey("level", 12);
    EXPECT_TRUE(settings_->getBoolForKey("music", false));
    EXPECT_EQ(settings_->getIntegerForKey("level"), 12);
    // A bool and an integer under one key read each other: true reads as 1, and 12 reads as true.
    EXPECT_EQ(settings_->getIntegerForKey("music"), 1);
    EXPECT_TRUE(settings_->getBoolForKey("level"));
    EXPECT_FALSE(storeOnDisk().boolForKey("music").has_value()) << "setting does not flush";
    settings_->flush();
    EXPECT_EQ(storeOnDisk().integerForKey("level"), 12);
    // A null key gives the default rather than failing.
    EXPECT_FALSE(settings_->getBoolForKey(nullptr, false));
}

TEST_F(UserDefaultTest, LegacyKeysMoveOneByOneUntilTheFileIsGone) {
    writeLegacy("<a>true</a><b>42</b>");
    // Each lookup moves only the key asked for. a is written to the store, the store is flushed
    // and <a> is removed from the XML, while <b> stays until it is read too.
    EXPECT_TRUE(settings_->getBoolForKey("a"));
    EXPECT_EQ(storeOnDisk().boolForKey("a"), true) << "moved and flushed";
    EXPECT_EQ(legacyText().find("<a>"), std::string::npos);
    EXPECT_NE(legacyText().find("<b>42</b>"), std::string::npos);

    EXPECT_EQ(settings_->getIntegerForKey("b"), 42);
    EXPECT_EQ(storeOnDisk().integerForKey("b"), 42);
    ASSERT_TRUE(fileExists(legacyPath())) << "an empty root stays until the next lookup";
    EXPECT_EQ(legacyText().find("<b>"), std::string::npos);

    // The next lookup of any key, even one never in the file, finds the empty root and deletes the
    // file.
    EXPECT_EQ(settings_->getIntegerForKey("anything", 5), 5);
    EXPECT_FALSE(fileExists(legacyPath()));
    EXPECT_TRUE(settings_->getBoolForKey("a")) << "the store keeps the moved values";
}

TEST_F(UserDefaultTest, LegacyValuesReadByTheirOwnRules) {
    writeLegacy("<yes>yes</yes><TRUE>TRUE</TRUE><n>-7x</n><empty></empty><keep>true</keep>");
    // Legacy bools follow their own rule: only the exact text "true" is true, so "yes" and "TRUE"
    // give false despite a default of true. The text "-7x" reads as -7 from its leading number.
    EXPECT_FALSE(settings_->getBoolForKey("yes", true)) << "only \"true\" is true";
    EXPECT_FALSE(settings_->getBoolForKey("TRUE", true));
    EXPECT_EQ(settings_->getIntegerForKey("n"), -7);
    EXPECT_EQ(settings_->getIntegerForKey("empty", 9), 9) << "an element without text is dropped";
    // Reading the empty element removed it from the file, while the untouched keep element is
    // still there.
    EXPECT_EQ(legacyText().find("<empty"), std::string::npos);
    EXPECT_NE(legacyText().find("<keep>true</keep>"), std::string::npos);
}

TEST_F(UserDefaultTest, WritingAKeyDropsItsLegacyValue) {
    writeLegacy("<score>100</score><other>1</other>");
    // Setting score removes its legacy element at once, so the old 100 cannot come back on a later
    // lookup. Other elements are left.
    settings_->setIntegerForKey("score", 5);
    EXPECT_EQ(legacyText().find("score"), std::string::npos);
    EXPECT_EQ(settings_->getIntegerForKey("score"), 5);
    EXPECT_NE(legacyText().find("<other>1</other>"), std::string::npos);
}

TEST_F(UserDefaultTest, EmptyOrBrokenLegacyFiles) {
    writeLegacy("");
    // A root with no children is deleted on the first lookup, and the default is returned.
    EXPECT_EQ(settings_->getIntegerForKey("x", 4), 4);
    EXPECT_FALSE(fileExists(legacyPath())) << "a root without children deletes the file";

    writeFile(legacyPath(), "no xml here");
    ::testing::internal::CaptureStderr();
    // Text that is not XML logs exactly one line to stderr and gives the default, and the file is
    // kept.
    EXPECT_EQ(settings_->getIntegerForKey("x", 4), 4);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "read root node error\n");
    EXPECT_TRUE(fileExists(legacyPath())) << "left alone";
}

// A thing in the legacy file's place that is not a file to read.
struct LegacyFileInTheWayCase {
    // Shown in test names and in failure output.
    const char* name;
    // Puts the thing at the path; false when it could not.
    bool (*make)(const std::string& path);
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const LegacyFileInTheWayCase& example, std::ostream* out) {
    *out << example.name;
}

class LegacyFileInTheWay : public UserDefaultTest, public ::testing::WithParamInterface<LegacyFileInTheWayCase> {};

// It is left there as it is, said in one line however many keys are asked, and the store answers them all. A
// FIFO is held open at its other end by the test, so an open that waited for a writer goes through and is
// caught by what it says rather than hanging.
TEST_P(LegacyFileInTheWay, IsSaidOnceAndLeftAsItIs) {
    ASSERT_TRUE(GetParam().make(legacyPath()));
    // On a FIFO, O_RDWR | O_NONBLOCK opens at once and keeps a writer on the other end. On a
    // folder the open fails and gives -1, which is why the close below is guarded.
    const int otherEnd = open(legacyPath().c_str(), O_RDWR | O_NONBLOCK);
    struct stat before {};
    // lstat records the inode and type without following links, so the checks at the end show the
    // same thing is still there, neither replaced nor removed.
    ASSERT_EQ(lstat(legacyPath().c_str(), &before), 0);
    // The value is put straight into the store, so the getter must fall through to it when the
    // legacy path cannot be read.
    DefaultsStore::standard().setInteger("level", 4);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(settings_->getIntegerForKey("level"), 4);
    EXPECT_TRUE(settings_->getBoolForKey("music", true));
    settings_->setBoolForKey("music", false);
    EXPECT_FALSE(settings_->getBoolForKey("music", true));
    settings_->flush();
    // Four calls and a flush give exactly one line naming the path, so the refusal is reported
    // once rather than per key.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "legacy settings file " + legacyPath() +
                  " cannot be opened (not a regular file); it is left as it is and not read\n");
    // The write still reached the store file on disk.
    EXPECT_EQ(storeOnDisk().boolForKey("music"), false);
    struct stat after {};
    ASSERT_EQ(lstat(legacyPath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (otherEnd >= 0) {
        close(otherEnd);
    }
}

// Runs the test once for a FIFO and once for a folder. The last lambda uses each case's name as
// the test-name suffix.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LegacyFileInTheWay,
    ::testing::Values(
        LegacyFileInTheWayCase{"FIFO", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }},
        LegacyFileInTheWayCase{"Folder",
                               [](const std::string& path) { return gx::platform::makeDirectories(path); }}),
    [](const ::testing::TestParamInfo<LegacyFileInTheWayCase>& info) { return std::string(info.param.name); });

TEST_F(UserDefaultTest, MigratedValueStaysInTheLegacyFileWhenTheStoreCannotBeSaved) {
    // The documents "folder" is a file: the store cannot be written there.
    writeFile(baseDirectory() + "/blocked", "x");
    // A path under a regular file cannot be made into a folder, so saving the store fails.
    // resetStandard is called after the override so the standard store is rebuilt for the new
    // path.
    gx::platform::setDocumentsDirectoryOverride(baseDirectory() + "/blocked/documents");
    DefaultsStore::resetStandard();
    writeLegacy("<music>true</music><level>12</level>");
    ::testing::internal::CaptureStderr();
    // Lookups still return the legacy values. Because the store was not saved, the elements stay
    // in the file and the failure is logged.
    EXPECT_TRUE(settings_->getBoolForKey("music"));
    EXPECT_EQ(settings_->getIntegerForKey("level"), 12);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("settings not saved"), std::string::npos) << log;
    EXPECT_NE(legacyText().find("<music>true</music>"), std::string::npos) << "still there for the next run";
    EXPECT_NE(legacyText().find("<level>12</level>"), std::string::npos);

    // Once the store can be saved, the values move for good.
    gx::platform::setDocumentsDirectoryOverride(documents_);
    // The shared settings object is kept and only the store is rebuilt, so the next lookup of
    // music moves it for good.
    DefaultsStore::resetStandard();
    EXPECT_TRUE(settings_->getBoolForKey("music"));
    EXPECT_EQ(storeOnDisk().boolForKey("music"), true);
    EXPECT_EQ(legacyText().find("music"), std::string::npos);
}

TEST_F(UserDefaultTest, IntegersBeyondThirtyTwoBitsSaturate) {
    const struct {
        long long stored;
        int read;
    } cases[] = {{4294967297LL, INT_MAX}, {-4294967297LL, INT_MIN}, {2147483648LL, INT_MAX},
                 {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {-5, -5}};
    // Each case goes through the store and through the legacy file, and both clamp to the int
    // range: 4294967297 and 2147483648 read as INT_MAX. The legacy file is rewritten each pass
    // under the same key, and the lookup returns that value, not the one moved into the store on
    // the pass before.
    for (const auto& testCase : cases) {
        DefaultsStore::standard().setInteger("stored", testCase.stored);
        EXPECT_EQ(settings_->getIntegerForKey("stored"), testCase.read) << testCase.stored;
        writeLegacy("<legacy>" + std::to_string(testCase.stored) + "</legacy>");
        EXPECT_EQ(settings_->getIntegerForKey("legacy"), testCase.read) << "legacy " << testCase.stored;
    }
}

// Runs the helper program named by GX_USERDEFAULT_WRITER with the two folders and a
// space-separated list of operations, and returns its stdout. As the expectations below show, each
// get prints one key=value line. A failed start or a non-zero exit fails the calling test.
std::string runWriter(const std::string& documents, const std::string& caches, const std::string& operations) {
    const std::string command = std::string(GX_USERDEFAULT_WRITER) + " '" + documents + "' '" + caches + "' " + operations;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof(buffer), pipe)) {
        output += buffer;
    }
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << command;
    return output;
}

TEST_F(UserDefaultTest, SettingsSurviveARestartOfTheProcess) {
    writeLegacy("<legacy>77</legacy>");
    // The other process migrates legacy while reading it, then flushes. This process then rebuilds
    // its store and shared object so it reads only what is on disk.
    runWriter(documents_, caches_, "setBool:sound:1 setInteger:stage:203 getInteger:legacy flush");
    DefaultsStore::resetStandard();
    GxUserDefault::purgeSharedUserDefault();
    settings_ = GxUserDefault::sharedUserDefault();
    EXPECT_TRUE(settings_->getBoolForKey("sound"));
    EXPECT_EQ(settings_->getIntegerForKey("stage"), 203);
    EXPECT_EQ(settings_->getIntegerForKey("legacy"), 77) << "migrated by the earlier process";

    settings_->setIntegerForKey("stage", 204);
    settings_->setBoolForKey("unflushed", true);
    // 204 and unflushed are still only in this process's memory, so a new process reads the 203 it
    // flushed earlier.
    EXPECT_EQ(runWriter(documents_, caches_, "getInteger:stage"), "stage=203\n") << "not flushed yet";
    settings_->flush();
    // After flush the other process sees all three keys, including the one that was only set here.
    EXPECT_EQ(runWriter(documents_, caches_, "getInteger:stage getBool:unflushed getBool:sound"),
              "stage=204\nunflushed=1\nsound=1\n");
}

}  // namespace
