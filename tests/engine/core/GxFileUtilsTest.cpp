/*
 * Tests how the file utilities resolve names and read files against a fresh resource root. It
 * covers how search paths and resolution folders combine and are cached, how a lookup dictionary
 * renames files, how relative names are kept inside the search paths, and what getFileData and
 * getFileDataFromZip refuse. FileUtilsTest builds on ResourceRootTest, whose files_, root_ and
 * resource() point at that root, and put writes a file under it after creating its folders. The
 * zip tests write archives with writeZipArchive, then patch bytes of the result, using findHeaders
 * and putLittleEndian32 to reach the header fields.
 */
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPropertyList.h"
#include "engine/core/GxString.h"
#include "platform/linux/PlatformDirectories.h"
#include "tests/engine/core/FileFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

using gx::GxFileUtils;
using namespace gx::testing;

class FileUtilsTest : public ResourceRootTest {
protected:
    FileUtilsTest() : ResourceRootTest("") {}
    // makeDirectories must run first because writeFile is given only the file's path. Names
    // without a slash go straight into the root.
    void put(const std::string& relativePath, const std::string& contents = "x") {
        const std::size_t slash = relativePath.rfind('/');
        if (slash != std::string::npos) {
            gx::platform::makeDirectories(root_ + "/" + relativePath.substr(0, slash));
        }
        writeFile(root_ + "/" + relativePath, contents);
    }
};

TEST_F(FileUtilsTest, AbsoluteNamesComeBackUnchanged) {
    // An absolute name is returned as given, whether or not the file exists.
    EXPECT_EQ(files_->fullPathForFilename("/var/x.png"), "/var/x.png");
    put("a.png");
    EXPECT_EQ(files_->fullPathForFilename(resource("a.png").c_str()), resource("a.png"));
}

TEST_F(FileUtilsTest, DefaultsSearchTheResourceRoot) {
    EXPECT_EQ(files_->getSearchPaths(), std::vector<std::string>{""});
    EXPECT_EQ(files_->getSearchResolutionsOrder(), std::vector<std::string>{""});
    put("a.png");
    put("fonts/a.fnt");
    EXPECT_EQ(files_->fullPathForFilename("a.png"), resource("a.png"));
    EXPECT_EQ(files_->fullPathForFilename("fonts/a.fnt"), resource("fonts/a.fnt"));
    // A miss returns the name itself, not an empty string. A name climbing out of the root also
    // misses.
    EXPECT_EQ(files_->fullPathForFilename("missing.png"), "missing.png");
    EXPECT_EQ(files_->fullPathForFilename("../escape.png"), "../escape.png");
}

TEST_F(FileUtilsTest, SearchPathsAreTheOuterLoopAndResolutionDirectoriesTheInner) {
    files_->setSearchPaths({"UI", "sd"});
    files_->setSearchResolutionsOrder({"resources-iphone"});
    // Each entry gains a trailing '/', and an empty entry is appended so the root is searched
    // last.
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{"UI/", "sd/", ""}));
    EXPECT_EQ(files_->getSearchResolutionsOrder(), (std::vector<std::string>{"resources-iphone/", ""}));

    // The locations are listed in search order. For each search path, the resolution folder is
    // tried before the bare one, and the name's own folder, images, sits between the search path
    // and the resolution folder.
    const std::vector<std::string> expectedOrder = {
        "UI/images/resources-iphone/a.png", "UI/images/a.png", "sd/images/resources-iphone/a.png",
        "sd/images/a.png", "images/resources-iphone/a.png", "images/a.png"};
    for (const std::string& location : expectedOrder) {
        put(location);
    }
    // Each pass removes the current winner and purges the cache, so the next lookup must fall to
    // the following location. After all six are gone, the name misses.
    for (const std::string& location : expectedOrder) {
        EXPECT_EQ(files_->fullPathForFilename("images/a.png"), resource(location));
        std::remove(resource(location).c_str());
        files_->purgeCachedEntries();
    }
    EXPECT_EQ(files_->fullPathForFilename("images/a.png"), "images/a.png");
}

TEST_F(FileUtilsTest, ListSettersKeepOneEmptyEntry) {
    // An empty list still leaves the single empty entry, and an empty entry given by the caller is
    // not doubled.
    files_->setSearchPaths({});
    EXPECT_EQ(files_->getSearchPaths(), std::vector<std::string>{""});
    files_->setSearchResolutionsOrder({"hd", ""});
    EXPECT_EQ(files_->getSearchResolutionsOrder(), (std::vector<std::string>{"hd/", ""}));
    files_->setSearchPaths({"/abs/dir", "rel/"});
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{"/abs/dir/", "rel/", ""}));
    // Removing a path that is not listed changes nothing. Removing rel matches the stored rel/
    // entry.
    files_->removeSearchPath("not-there");
    EXPECT_EQ(files_->getSearchPaths().size(), 3u);
    files_->removeSearchPath("rel");
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{"/abs/dir/", ""}));
    files_->addSearchResolutionsOrder("sd");
    // Unlike setSearchResolutionsOrder, adding a single entry keeps it unchanged and places it
    // after the empty entry.
    EXPECT_EQ(files_->getSearchResolutionsOrder().back(), "sd") << "added unchanged, no \"/\"";
}

TEST_F(FileUtilsTest, AbsoluteSearchPathsLookOnDisk) {
    // An absolute search path is joined to the name and looked up on disk outside the resource
    // root.
    const std::string other = freshDirectory("absolute_search_path");
    writeFile(other + "/level.plist", "x");
    files_->setSearchPaths({other});
    EXPECT_EQ(files_->fullPathForFilename("level.plist"), other + "/level.plist");
}

TEST_F(FileUtilsTest, HitsAreCachedUntilPurgedOrPathsReset) {
    put("a.png");
    put("UI/a.png");
    EXPECT_EQ(files_->fullPathForFilename("a.png"), resource("a.png"));
    files_->setSearchPaths({"UI"});
    EXPECT_EQ(files_->fullPathForFilename("a.png"), resource("UI/a.png")) << "setSearchPaths empties the cache";

    std::remove(resource("UI/a.png").c_str());
    std::remove(resource("a.png").c_str());
    // addSearchPath does not clear the cache. Only purgeCachedEntries forces a new search, which
    // then finds sd/a.png.
    files_->addSearchPath("sd");
    put("sd/a.png");
    EXPECT_EQ(files_->fullPathForFilename("a.png"), resource("UI/a.png")) << "the cache still answers";
    files_->purgeCachedEntries();
    EXPECT_EQ(files_->fullPathForFilename("a.png"), resource("sd/a.png"));
}

TEST_F(FileUtilsTest, LookupDictionaryRenamesBeforeTheSearch) {
    put("b.png");
    put("sub/c.png");
    auto* lookup = gx::GxDictionary::create();
    // The dictionary maps a requested name to the name searched for, so sub/a.png is looked up as
    // b.png.
    lookup->setObject(gx::GxString::create("b.png"), "sub/a.png");
    lookup->setObject(gx::GxString::create(""), "sub/c.png");
    files_->setFilenameLookupDictionary(lookup);
    EXPECT_EQ(files_->getNewFilename("sub/a.png"), "b.png");
    EXPECT_EQ(files_->fullPathForFilename("sub/a.png"), resource("b.png"));
    EXPECT_EQ(files_->fullPathForFilename("sub/c.png"), resource("sub/c.png")) << "empty replacement ignored";

    std::remove(resource("b.png").c_str());
    EXPECT_EQ(files_->fullPathForFilename("sub/a.png"), resource("b.png")) << "cached under the requested name";
    // Installing a lookup dictionary, even a null one, drops the cached answer. The request now
    // misses because b.png was removed.
    files_->setFilenameLookupDictionary(nullptr);
    EXPECT_EQ(files_->fullPathForFilename("sub/a.png"), "sub/a.png");
}

TEST_F(FileUtilsTest, LookupFileIsInstalledOnlyForVersionOne) {
    put("real.png");
    // Version 2 is tried first, while no lookup dictionary is installed yet, so its miss shows
    // that the file was ignored.
    for (const int version : {2, 1}) {
        auto* file = gx::GxDictionary::create();
        auto* metadata = gx::GxDictionary::create();
        metadata->setObject(gx::GxString::create(std::to_string(version)), "version");
        auto* filenames = gx::GxDictionary::create();
        filenames->setObject(gx::GxString::create("real.png"), "asked.png");
        file->setObject(metadata, "metadata");
        file->setObject(filenames, "filenames");
        // The file holds a metadata dictionary with a version string and a filenames dictionary
        // that maps asked.png to real.png.
        ASSERT_TRUE(gx::GxPropertyList::writeDictionaryToFile(file, resource("lookup.plist")));
        files_->loadFilenameLookupDictionaryFromFile("lookup.plist");
        EXPECT_EQ(files_->fullPathForFilename("asked.png"), version == 1 ? resource("real.png") : "asked.png");
    }
}

TEST_F(FileUtilsTest, FullPathFromRelativeFileUsesTheOtherFilesFolder) {
    // The folder of the second argument, up to and including its last '/', is put before the first
    // argument. With no '/' or a null second argument, the first comes back alone; a null first
    // argument gives just the folder.
    EXPECT_STREQ(files_->fullPathFromRelativeFile("b.png", "dir/sub/a.plist"), "dir/sub/b.png");
    EXPECT_STREQ(files_->fullPathFromRelativeFile("b.png", "a.plist"), "b.png");
    EXPECT_STREQ(files_->fullPathFromRelativeFile(nullptr, "dir/a.plist"), "dir/");
    EXPECT_STREQ(files_->fullPathFromRelativeFile("b.png", nullptr), "b.png");
}

TEST_F(FileUtilsTest, GetFileDataReadsWholeFilesAndRefusesTheRest) {
    // The embedded zero byte checks that the data and size cover the whole file rather than
    // stopping like a C string.
    put("data.bin", std::string("a\0b", 3));
    put("empty.bin", "");
    put("folder/inner.bin");
    // size starts at 99, so each refusal below must reset it to 0.
    unsigned long size = 99;
    std::unique_ptr<unsigned char[]> data(files_->getFileData("data.bin", "rb", &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data.get(), data.get() + size), bytesOf(std::string("a\0b", 3)));

    size = 99;
    std::unique_ptr<unsigned char[]> empty(files_->getFileData("empty.bin", "rb", &size));
    // An empty file still gives a non-null buffer; only that and size 0 tell it apart from a
    // failure.
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(size, 0u);

    // A missing name and a folder, with or without a trailing '/', are refused.
    for (const std::string& refused : {std::string("missing.bin"), resource("folder"), resource("folder/")}) {
        size = 99;
        EXPECT_EQ(files_->getFileData(refused.c_str(), "rb", &size), nullptr) << refused;
        EXPECT_EQ(size, 0u) << refused;
    }
}

// A damaged or hostile file may claim any size: none larger than a resource can be is read into memory.
TEST_F(FileUtilsTest, GetFileDataRefusesAFileLargerThanAnyResource) {
    put("largest.bin", "x");
    put("larger.bin", "x");
    // truncate grows each file to the needed length without writing its bytes. larger.bin is one
    // byte over the limit, 33554432 + 1 = 33554433 bytes, the number the log must show.
    ASSERT_EQ(truncate(resource("largest.bin").c_str(), GxFileUtils::kMaxResourceFileSize), 0);
    ASSERT_EQ(truncate(resource("larger.bin").c_str(), GxFileUtils::kMaxResourceFileSize + 1), 0);
    unsigned long size = 0;
    const std::unique_ptr<unsigned char[]> largest(files_->getFileData("largest.bin", "rb", &size));
    EXPECT_NE(largest, nullptr);
    EXPECT_EQ(size, GxFileUtils::kMaxResourceFileSize);
    size = 99;
    testing::internal::CaptureStdout();
    const std::unique_ptr<unsigned char[]> larger(files_->getFileData("larger.bin", "rb", &size));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(larger, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_NE(log.find(resource("larger.bin") + " is 33554433 bytes"), std::string::npos) << log;
}

// What a message about a file that gives no data says after its name.
TEST_F(FileUtilsTest, TheProblemOfAFileThatGivesNoDataIsNamed) {
    put("readable.bin");
    put("empty.bin", "");
    put("folder/inner.bin");
    put("larger.bin");
    ASSERT_EQ(truncate(resource("larger.bin").c_str(), GxFileUtils::kMaxResourceFileSize + 1), 0);
    // An empty string means the file gives data. A path through a regular file,
    // readable.bin/inner, counts as missing, and the size message names the limit as 32 MiB.
    const std::pair<std::string, std::string> cases[] = {
        {"readable.bin", ""},
        {"empty.bin", ""},
        {"missing.bin", "is missing"},
        {resource("missing.bin"), "is missing"},
        {resource("readable.bin/inner"), "is missing"},
        {resource("folder"), "is not a regular file"},
        {"larger.bin", "is 33554433 bytes, larger than any resource may be (32 MiB)"},
    };
    for (const auto& [name, problem] : cases) {
        EXPECT_EQ(files_->fileDataProblem(name.c_str()), problem) << name;
    }
}

TEST_F(FileUtilsTest, RelativeNamesNeverLeaveTheSearchPaths) {
    // A file beside the resource root and one in the working folder: neither is a resource.
    writeFile(root_ + "/../outside_" + std::to_string(getpid()) + ".txt", "secret");
    const std::string workingFolderFile = "gx_core_working_folder_" + std::to_string(getpid()) + ".txt";
    // The name is relative to the working folder, which is not a search path, so it must not be
    // found by this name.
    writeFile(workingFolderFile, "secret");
    const std::string searchPath = freshDirectory("search_path_" + std::to_string(getpid()));
    writeFile(searchPath + "/../beside_search_path.txt", "secret");
    gx::platform::makeDirectories(searchPath + "/inner");
    writeFile(searchPath + "/inner/a.txt", "resource");
    // The empty entry keeps the resource root searchable alongside searchPath.
    files_->setSearchPaths({searchPath, ""});

    const std::string outside = "../outside_" + std::to_string(getpid()) + ".txt";
    // Each name escapes through '..': from the root, by climbing two levels from inner, to
    // searchPath's parent, or after a leading './'. The working-folder name is simply not under
    // any search path.
    for (const std::string& name : {outside, workingFolderFile, std::string("inner/../../") + outside.substr(3),
                                    std::string("../beside_search_path.txt"), std::string("./../x.txt")}) {
        unsigned long size = 99;
        testing::internal::CaptureStdout();
        const std::unique_ptr<unsigned char[]> data(files_->getFileData(name.c_str(), "rb", &size));
        EXPECT_EQ(data, nullptr) << name;
        // Each refusal logs one line that names the requested file as given.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Gx: Get data from file(" + name + ") failed!\n") << name;
        EXPECT_EQ(size, 0u) << name;
        EXPECT_EQ(files_->fullPathForFilename(name.c_str()), name) << "a miss: " << name;
    }
    std::remove(workingFolderFile.c_str());

    unsigned long size = 0;
    // Here '..' only returns to inner and never leaves searchPath, so the file is read.
    std::unique_ptr<unsigned char[]> staysInside(files_->getFileData("inner/../inner/a.txt", "rb", &size));
    ASSERT_NE(staysInside, nullptr) << "\"..\" that stays inside the search path is allowed";
    EXPECT_EQ(std::string(staysInside.get(), staysInside.get() + size), "resource");
    std::unique_ptr<unsigned char[]> absolute(files_->getFileData((searchPath + "/inner/a.txt").c_str(), "rb", &size));
    EXPECT_NE(absolute, nullptr) << "the program reads its own files by absolute path";
}

TEST_F(FileUtilsTest, GetFileDataRefusesFifosAndDevicesWithoutWaiting) {
    // Opening a fifo for reading would block until a writer appears, so it has to be refused
    // before any read. /dev/null is a device and is refused as well.
    ASSERT_EQ(mkfifo(resource("pipe").c_str(), 0600), 0);
    for (const std::string& name : {std::string("pipe"), resource("pipe"), std::string("/dev/null")}) {
        unsigned long size = 99;
        const std::unique_ptr<unsigned char[]> data(files_->getFileData(name.c_str(), "rb", &size));
        EXPECT_EQ(data, nullptr) << name;
        EXPECT_EQ(size, 0u) << name;
    }
}

TEST_F(FileUtilsTest, TypeTagIsTheHashOfTheTypeName) {
    // The expected tag comes from the same hash function applied to the fixed string, so the test
    // pins both the function and the string getClassTypeInfo hashes.
    EXPECT_EQ(files_->getClassTypeInfo(), gx::getHashCodeByString("N2gx11GxFileUtilsE"));
}

class ZipEntryTest : public FileUtilsTest {
protected:
    // size is set to 99 before each call, so the checks for 0 catch a failure that leaves it
    // unset.
    unsigned char* read(const std::string& archive, const char* entry, unsigned long& size) {
        size = 99;
        return files_->getFileDataFromZip(archive.c_str(), entry, &size);
    }
};

TEST_F(ZipEntryTest, ReadsEntriesByCaseSensitiveName) {
    // 70000 patterned bytes, more than 64 KiB, are expected back byte for byte.
    const Bytes level = patternedBytes(70000);
    writeZipArchive(resource("pack.zip"), {{"levels/level1.plist", level}, {"Readme", bytesOf("hello")}});
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(read(resource("pack.zip"), "levels/level1.plist", size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data.get(), data.get() + size), level);

    data.reset(read(resource("pack.zip"), "Readme", size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data.get(), data.get() + size), bytesOf("hello"));

    // Names match exactly: readme differs from Readme only by case and misses, as do an absent
    // entry and an empty name.
    for (const char* missing : {"readme", "levels/level2.plist", ""}) {
        EXPECT_EQ(read(resource("pack.zip"), missing, size), nullptr) << missing;
        EXPECT_EQ(size, 0u);
    }
    // A missing archive, an empty archive path and null arguments all give null.
    EXPECT_EQ(read(resource("nothing.zip"), "Readme", size), nullptr);
    EXPECT_EQ(read("", "Readme", size), nullptr);
    EXPECT_EQ(files_->getFileDataFromZip(nullptr, "Readme", &size), nullptr);
    EXPECT_EQ(files_->getFileDataFromZip(resource("pack.zip").c_str(), nullptr, &size), nullptr);
}

// Offsets of the size fields in the local and central headers of the archive's only entry.
struct EntryHeaders {
    std::size_t localHeader;
    std::size_t centralHeader;
};

// Scans every byte position for the ZIP local file header signature 0x04034b50 and the central
// directory header signature 0x02014b50, read little-endian, and keeps the first of each. A header
// that is not found stays npos.
EntryHeaders findHeaders(const Bytes& archive) {
    EntryHeaders headers{std::string::npos, std::string::npos};
    for (std::size_t offset = 0; offset + 4 <= archive.size(); ++offset) {
        // The last byte is widened to uint32_t before the shift by 24, so a byte of 0x80 or more
        // does not overflow the int that the other bytes are promoted to.
        const uint32_t signature = archive[offset] | archive[offset + 1] << 8 | archive[offset + 2] << 16 |
                                   static_cast<uint32_t>(archive[offset + 3]) << 24;
        if (signature == 0x04034b50u && headers.localHeader == std::string::npos) {
            headers.localHeader = offset;
        } else if (signature == 0x02014b50u && headers.centralHeader == std::string::npos) {
            headers.centralHeader = offset;
        }
    }
    return headers;
}

// Writes the value least significant byte first, the byte order of ZIP header fields.
void putLittleEndian32(Bytes& bytes, std::size_t offset, uint32_t value) {
    for (int index = 0; index < 4; ++index) {
        bytes[offset + index] = static_cast<unsigned char>(value >> (8 * index));
    }
}

TEST_F(ZipEntryTest, EntriesThatYieldOtherThanTheirClaimedSizeFail) {
    const Bytes contents = patternedBytes(5000);
    struct Case {
        const char* name;
        // true writes the entry with deflate, false stores it uncompressed.
        bool compressed;
        uint32_t claimedSize;  // 0: leave as written
        bool flipDataByte;
    };
    // Each case lies in a different way: a deflate stream with more or fewer bytes than claimed, a
    // claim of 0x7FFFFFFF bytes far beyond what this stream can produce, a stored entry claiming
    // more than it holds, or a stored byte changed so the CRC-32 check value no longer matches.
    const Case cases[] = {
        {"claims more than the stream holds", true, 5100, false},
        {"claims less than the stream holds", true, 4000, false},
        {"claims more than deflate can produce", true, 0x7FFFFFFF, false},
        {"stored entry claims more than stored", false, 6000, false},
        {"stored entry with a damaged byte fails its check value", false, 0, true},
    };
    for (const Case& testCase : cases) {
        writeZipArchive(resource("bad.zip"), {{"entry", contents}}, testCase.compressed);
        Bytes archive = readFile(resource("bad.zip"));
        const EntryHeaders headers = findHeaders(archive);
        ASSERT_NE(headers.centralHeader, std::string::npos);
        if (testCase.claimedSize != 0) {
            // The uncompressed size lies 22 bytes into the local header and 24 into the central
            // header. Both are patched, so the two headers agree on the false size.
            putLittleEndian32(archive, headers.localHeader + 22, testCase.claimedSize);
            putLittleEndian32(archive, headers.centralHeader + 24, testCase.claimedSize);
        }
        if (testCase.flipDataByte) {
            // XOR with 0x55 changes the 101st data byte without changing any length.
            archive[headers.localHeader + 30 + 5 + 100] ^= 0x55;  // header, the name "entry", then data
        }
        writeFile(resource("bad.zip"), archive);
        unsigned long size = 0;
        // Every lie must end in null and size 0 rather than a buffer of the wrong length or
        // content.
        EXPECT_EQ(read(resource("bad.zip"), "entry", size), nullptr) << testCase.name;
        EXPECT_EQ(size, 0u) << testCase.name;
    }
}

}  // namespace
