/*
 * Runs the GUI writer program through the shell and holds it to the library. Its output file must
 * equal, byte for byte, what compileGuiDocumentText makes from the same description. Descriptions
 * the writer refuses must end with exit status 1 and leave no output file.
 */
#include "tools/guiwriter/GuiDocumentWriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string outputPath(const std::string& name) { return std::string(GUIWRITER_OUTPUT_FOLDER) + "/" + name; }

int runWriter(const std::string& description, const std::string& output) {
    const std::string command =
        std::string("\"") + GUIWRITER_PROGRAM + "\" \"" + description + "\" \"" + output + "\" 2>/dev/null";
    const int status = std::system(command.c_str());
    // -1 stands for a child that did not exit normally, such as one killed by a signal, so it
    // never equals 0 or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(GuiWriterCliTest, ProgramWritesWhatTheLibraryCompiles) {
    const std::string example = std::string(GX_TEST_SOURCE_DIR) + "/tools/guiwriter/examples/screen.json";
    ASSERT_EQ(runWriter(example, outputPath("screen.gui")), 0);
    std::ifstream description(example);
    const std::string text((std::istreambuf_iterator<char>(description)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> expected;
    std::string error;
    ASSERT_TRUE(guiwriter::compileGuiDocumentText(text, &expected, &error)) << error;
    EXPECT_EQ(fileBytes(outputPath("screen.gui")), expected);
}

TEST(GuiWriterCliTest, DescriptionsThatCannotBeWrittenAreRefusedWithNothingWritten) {
    // These range from text that is not JSON to roots whose property or member the writer cannot
    // write; all must fail in the same way.
    const std::vector<std::string> refused = {
        "not json",
        "[]",
        R"({"sequences": []})",
        R"({"root": {"class": "GxNode", "properties": [{"type": "Nonsense", "name": "x"}]}})",
        R"({"root": {"class": "GxNode", "properties": [{"type": "Position", "name": "p", "value": [1, 2]}]}})",
        R"({"root": {"class": "GxNode", "properties": [{"type": "Check", "name": "v", "value": 1}]}})",
        R"({"root": {"class": "GxNode", "member": {"target": "parent", "name": "m"}}})",
    };
    for (size_t index = 0; index < refused.size(); ++index) {
        const std::string description = outputPath("refused-" + std::to_string(index) + ".json");
        const std::string output = outputPath("refused-" + std::to_string(index) + ".gui");
        std::ofstream(description) << refused[index];
        // Removing first means any output present after the run could only be this run's.
        std::remove(output.c_str());
        EXPECT_EQ(runWriter(description, output), 1) << refused[index];
        EXPECT_FALSE(std::ifstream(output).good()) << refused[index];
    }
}

}  // namespace
