/*
 * Tests scenesfile::writeScenesFile, which reads every .json description in a folder and writes
 * one merged property list. Each test gets its own scratch folder named after the test, emptied
 * before and after, with the descriptions in its "en" subfolder and the output file beside that
 * subfolder. describe drops a description into "en". readBack parses the written file with
 * GxPropertyList. textAt and dictionaryAt walk the parsed result. The tests check the merged
 * content, and for each refusal they check for a one-line error and that no file was written.
 */
#include "tools/scenesfile/ScenesFile.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxPropertyList.h"
#include "engine/core/GxString.h"
#include "tests/support/ScratchFolder.h"
#include "tools/common/BoundedJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class ScenesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(test_support::scratchFolder()) /
                 ("scenesfile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is removed first so files left from an earlier run of the same test cannot
        // join the input.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "en");
        output = (folder / "oruk.plist").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void describe(const std::string& name, const std::string& text) {
        std::ofstream(folder / "en" / name) << text;
    }

    // The written file read back; null when there is none.
    gx::GxDictionary* readBack() {
        std::ifstream input(output, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        // A missing output file reads as no bytes, which is how a null return means "nothing
        // written".
        if (bytes.empty()) {
            return nullptr;
        }
        gx::GxDictionary* root = gx::GxPropertyList::createDictionaryWithData(bytes.data(), bytes.size());
        // The root is autoreleased, so tests only borrow it and never release it themselves.
        root->autorelease();
        return root;
    }

    std::filesystem::path folder;
    std::string output;
    // Filled by writeScenesFile when it refuses.
    std::string error;
};

std::string textAt(gx::GxDictionary* dictionary, const std::string& key) {
    // The cast gives null both when the key is absent and when the value is not a string.
    // Returning "(none)" then makes a failing comparison readable. The dictionary passed in must
    // not be null.
    auto* value = dynamic_cast<gx::GxString*>(dictionary->objectForKey(key));
    return value != nullptr ? value->getCString() : "(none)";
}

gx::GxDictionary* dictionaryAt(gx::GxDictionary* dictionary, const std::string& key) {
    return dynamic_cast<gx::GxDictionary*>(dictionary->objectForKey(key));
}

// The two scene files each bring a key under "scenes", and these must end up side by side in one
// dictionary.
TEST_F(ScenesFileTest, DescriptionsMergeIntoOneScenesDictionary) {
    describe("story.json", R"({"scenes": {"story": {"filename": "story", "messages": {"label01": "Once"}}}})");
    describe("welcome.json", R"({"scenes": {"welcome": {"filename": "welcome"}}})");
    describe("worlds.json", R"({"worlds": [{"name": "Caves", "badges": 3, "stages": [{"time": 90.5}]}]})");
    ASSERT_TRUE(scenesfile::writeScenesFile((folder / "en").string(), output, &error)) << error;

    gx::GxDictionary* root = readBack();
    ASSERT_NE(root, nullptr);
    gx::GxDictionary* scenes = dictionaryAt(root, "scenes");
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(textAt(dictionaryAt(dictionaryAt(scenes, "story"), "messages"), "label01"), "Once");
    EXPECT_EQ(textAt(dictionaryAt(scenes, "welcome"), "filename"), "welcome");
    auto* worlds = dynamic_cast<gx::GxArray*>(root->objectForKey(std::string("worlds")));
    ASSERT_NE(worlds, nullptr);
    auto* world = dynamic_cast<gx::GxDictionary*>(worlds->objectAtIndex(0));
    // Numbers come back as strings, because textAt reads only GxString values: badges 3 becomes
    // "3" and time 90.5 becomes "90.5".
    EXPECT_EQ(textAt(world, "badges"), "3");
    auto* stages = dynamic_cast<gx::GxArray*>(world->objectForKey(std::string("stages")));
    EXPECT_EQ(textAt(dynamic_cast<gx::GxDictionary*>(stages->objectAtIndex(0)), "time"), "90.5");
}

struct BadCase {
    // The case's first and second texts are written as a.json and b.json, and expected must appear
    // somewhere in the error.
    const char* name;
    const char* first;
    const char* second;
    const char* expected;
};

// One level deeper than the tools' bound.
const std::string kTooDeep = [] {
    std::string text;
    // The loop runs kMaxJsonNesting + 1 times. With the bound of 64 named in the TooDeep message,
    // this gives 65 nested objects around the 1, closed by 65 braces.
    for (int level = 0; level <= tools::kMaxJsonNesting; ++level) {
        text += "{\"a\":";
    }
    return text + "1" + std::string(tools::kMaxJsonNesting + 1, '}');
}();

// The fixture and the parameter are combined, so each case gets its own scratch folder, named
// after its parameterised test name.
class BadDescriptionTest : public ScenesFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadDescriptionTest, StopsWithOneLineNamingTheFileAndWritesNothing) {
    describe("a.json", GetParam().first);
    describe("b.json", GetParam().second);
    EXPECT_FALSE(scenesfile::writeScenesFile((folder / "en").string(), output, &error));
    // For Conflict the error names b.json as the second file to set the path and a.json as the
    // first.
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // This holds even when one of the two files is valid: a refusal writes nothing at all.
    EXPECT_FALSE(std::filesystem::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDescriptionTest,
    ::testing::Values(
        BadCase{"Conflict", R"({"scenes": {"story": {"filename": "a"}}})", R"({"scenes": {"story": {"filename": "b"}}})",
                "b.json: /scenes/story/filename is also set by a.json"},
        BadCase{"MalformedJson", R"({"scenes": {})", R"({})", "a.json: not JSON"},
        BadCase{"NotAnObject", R"([1, 2])", R"({})", "a.json: the description must be a JSON object"},
        BadCase{"TooDeep", kTooDeep.c_str(), R"({})", "a.json: arrays and objects nested deeper than 64 levels"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(ScenesFileTest, AnEmptyFolderIsRefused) {
    // The "en" folder exists but holds no files.
    EXPECT_FALSE(scenesfile::writeScenesFile((folder / "en").string(), output, &error));
    EXPECT_NE(error.find("holds no .json description"), std::string::npos) << error;
}

TEST_F(ScenesFileTest, AnUnwritableOutputIsReported) {
    describe("a.json", R"({"scenes": {}})");
    // The output's parent folder "missing" is never created, so the write must fail and be
    // reported.
    output = (folder / "missing" / "oruk.plist").string();
    EXPECT_FALSE(scenesfile::writeScenesFile((folder / "en").string(), output, &error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

}  // namespace
