// What every fixture tool reads and writes with: JSON of bounded nesting, input files of bounded size,
// short excerpts of inputs for its messages and checked output files.
#include "tests/FileSizeCap.h"
#include "tests/levels/FixtureDirectory.h"
#include "tools/common/BoundedJson.h"
#include "tools/common/Excerpt.h"
#include "tools/common/InputFile.h"
#include "tools/common/OutputFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

using test_support::FileSizeCap;

using levels::test::FixtureDirectory;

// Gives depth n: nestedArrays(2) is [[]].
std::string nestedArrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// nestedObjects(2) is {"a":{"a":1}}, with depth 2 and a number at the bottom.
std::string nestedObjects(int levels) {
    std::string text;
    for (int level = 0; level < levels; ++level) {
        text += "{\"a\":";
    }
    return text + "1" + std::string(levels, '}');
}

// A file one byte over the bound, without writing its bytes.
void makeLargerThanAnInput(const std::string& path) {
    std::ofstream{path};
    // resize_file extends the empty file with zero bytes, so the test never writes them itself.
    std::filesystem::resize_file(path, tools::kMaxInputBytes + 1);
}

TEST(BoundedJson, ReadsNestingUpToTheBoundAndRefusesDeeper) {
    // Text exactly at the nesting bound round-trips through dump unchanged, while one level more
    // is refused.
    EXPECT_EQ(tools::parseBoundedJson(nestedArrays(tools::kMaxJsonNesting)).dump(),
              nestedArrays(tools::kMaxJsonNesting));
    EXPECT_NO_THROW(tools::parseBoundedJson(nestedObjects(tools::kMaxJsonNesting)));
    for (const std::string& deeper :
         {nestedArrays(tools::kMaxJsonNesting + 1), nestedObjects(tools::kMaxJsonNesting + 1), nestedArrays(100000)}) {
        // Only the first 80 characters are shown, to keep a failure's output short.
        EXPECT_THROW(tools::parseBoundedJson(deeper), tools::JsonRefused) << deeper.substr(0, 80);
    }
    EXPECT_THROW(tools::parseBoundedJson("{"), tools::JsonRefused);
}

TEST(BoundedJson, RefusesTextLargerThanAnInputMayBe) {
    // "{}" plus this padding is exactly kMaxInputBytes long and parses to an empty object; one
    // more space makes it kMaxInputBytes + 1 and brings the size refusal.
    const std::string padding(tools::kMaxInputBytes - 2, ' ');
    EXPECT_TRUE(tools::parseBoundedJson("{}" + padding).empty());
    try {
        tools::parseBoundedJson("{} " + padding);
        ADD_FAILURE() << "text larger than the bound was parsed";
    } catch (const tools::JsonRefused& refused) {
        EXPECT_STREQ(refused.what(), "larger than 64 MiB");
    }
}

// Every JSON file a tool reads comes through here: each refusal is one line naming the file.
TEST(BoundedJson, ReadsAFileWithinBothBoundsOrNamesTheFileAndTheProblem) {
    // Each refusal must begin with pathExcerpt(path), ": " and the problem; rfind at position 0
    // tests for that prefix, and the parser may add its own detail after "not JSON: ".
    FixtureDirectory directory;
    std::ofstream(directory.file("deep.json")) << nestedObjects(tools::kMaxJsonNesting + 1);
    std::ofstream(directory.file("broken.json")) << "{\"a\": \n";
    makeLargerThanAnInput(directory.file("large.json"));
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {directory.file("missing.json"), "No such file or directory"},
        {directory.file("large.json"), "larger than 64 MiB"},
        {directory.file("deep.json"), "arrays and objects nested deeper than 64 levels"},
        {directory.file("broken.json"), "not JSON: "},
    };
    for (const auto& test : cases) {
        nlohmann::json json;
        std::string error;
        EXPECT_FALSE(tools::readJsonFile(test.path, &json, &error)) << test.path;
        EXPECT_EQ(error.rfind(tools::pathExcerpt(test.path) + ": " + test.problem, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // A file right at the nesting bound reads back identical to what was written.
    std::ofstream(directory.file("small.json")) << nestedObjects(tools::kMaxJsonNesting);
    nlohmann::json json;
    std::string error;
    ASSERT_TRUE(tools::readJsonFile(directory.file("small.json"), &json, &error)) << error;
    EXPECT_EQ(json.dump(), nestedObjects(tools::kMaxJsonNesting));
}

// The parser's message quotes what it read last, which may be the rest of the input.
TEST(BoundedJson, QuotesAnExcerptOfWhatItReadLast) {
    try {
        // The string opened after {" never closes, so the parser reads all 100000 characters.
        tools::parseBoundedJson("{\"" + std::string(100000, 'a'));
        ADD_FAILURE() << "an unfinished text was parsed";
    } catch (const tools::JsonRefused& refused) {
        const std::string message = refused.what();
        // The quote plus kLongestExcerpt - 1 letters makes kLongestExcerpt characters of what was
        // read, before the ellipsis.
        EXPECT_NE(message.find("; last read: '\"" + std::string(tools::kLongestExcerpt - 1, 'a') + "...'"),
                  std::string::npos)
            << message;
        EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
    }
}

// A JSON value is quoted as the JSON text it is, shortened as any text.
TEST(Excerpt, QuotesAJsonValueAsItsText) {
    const std::string longest(tools::kLongestExcerpt, 'a');
    EXPECT_EQ(tools::excerpt(nlohmann::json{{"a", 1}}), R"({"a":1})");
    // The text ["aaa… keeps its first kLongestExcerpt characters, the bracket, the quote and
    // kLongestExcerpt - 2 letters, then the ellipsis.
    EXPECT_EQ(tools::excerpt(nlohmann::json::array({longest})), "[\"" + longest.substr(2) + "...");
}

TEST(InputFile, RefusesWhatCannotBeReadWholeNamingTheFile) {
    FixtureDirectory directory;
    makeLargerThanAnInput(directory.file("large.json"));
    // The FIFO, the folder and the character device /dev/zero are all non-regular kinds, and each
    // gets the same message.
    ASSERT_EQ(mkfifo(directory.file("pipe.json").c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {directory.file("missing.json"), "No such file or directory"},
        {directory.path(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {directory.file("pipe.json"), "not a regular file"},
        {directory.file("large.json"), "larger than 64 MiB"},
    };
    for (const auto& test : cases) {
        std::string text;
        std::string error;
        EXPECT_FALSE(tools::readInputFile(test.path, &text, &error)) << test.path;
        // Here the whole message must match exactly, unlike the prefix check for readJsonFile.
        EXPECT_EQ(error, tools::pathExcerpt(test.path) + ": " + test.problem);
    }
    std::ofstream(directory.file("small.json")) << "{\"a\": 1}";
    std::string text;
    std::string error;
    ASSERT_TRUE(tools::readInputFile(directory.file("small.json"), &text, &error)) << error;
    EXPECT_EQ(text, "{\"a\": 1}");
}

TEST(OutputFile, WritesEveryByteOrNamesTheFileAndTheProblem) {
    FixtureDirectory directory;
    const std::string written = directory.file("written.bin");
    std::string error;
    // The length of 10 keeps the embedded NUL and the "kept" after it, and all 10 bytes must reach
    // the file.
    ASSERT_TRUE(tools::writeOutputFile(written, std::string("bytes\0kept", 10), &error)) << error;
    std::ifstream file(written, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
              std::string("bytes\0kept", 10));

    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {directory.file("absent/out.bin"),
         "the folder " + tools::pathExcerpt(directory.file("absent")) + " does not exist"},
        {directory.path(), "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& test : cases) {
        // The same error string is reused, so each failing call must overwrite it.
        EXPECT_FALSE(tools::writeOutputFile(test.path, std::string("x"), &error)) << test.path;
        EXPECT_EQ(error, tools::pathExcerpt(test.path) + ": " + test.problem);
    }
}

TEST(OutputFile, AWriteThatFailsLeavesTheEarlierFileAsItWasAndNoOther) {
    FixtureDirectory directory;
    const std::string path = directory.file("kept.txt");
    std::ofstream(path) << "earlier";
    std::string error;
    {
        // The cap lives only for this block, so the checks below run without it.
        FileSizeCap limit(4);
        EXPECT_FALSE(tools::writeOutputFile(path, std::string("a longer text"), &error));
    }
    EXPECT_EQ(error, tools::pathExcerpt(path) + ": File too large");
    std::ifstream file(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), "earlier");
    // Exactly one entry remains, so the failed write left no partial or extra file beside the old
    // one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), std::filesystem::directory_iterator()),
              1);
}

}  // namespace
