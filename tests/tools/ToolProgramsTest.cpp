// What every tool promises on its command line: one usage line and the shared exit statuses in its help,
// the same status for the same kind of failure with one line naming the file, a failed write reported as
// such, and bad input ended with one line instead of a crash.
#include "tests/levels/FixtureDirectory.h"
#include "tests/support/UnusualText.h"
#include "tests/tools/ToolRun.h"
#include "tests/tools/artkit/ArtFixtures.h"
#include "tests/tools/levelkit/LevelKitExamples.h"
#include "tools/common/ToolProgram.h"
#include "tools/levelkit/LevelWriter.h"
#include "tools/levelkit/SheetWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using levels::test::examplePath;
using levels::test::FixtureDirectory;
using levels::test::readJson;
using test_support::kBell;
using test_support::kCarriageReturn;
using test_support::kEscapeSequence;
using test_support::kLongText;
using test_support::UnusualText;
using tools::test::quoted;
using tools::test::runTool;

// Maps a tool's short name to its built program, given by the macro with its name in capitals, and
// quotes the path for the shell. A name missing from the table makes at() throw std::out_of_range.
std::string program(const std::string& name) {
    // Built once, on the first call, and shared by every later call.
    static const std::map<std::string, std::string> programs = {
        {"artkit", ARTKIT_PROGRAM},         {"bankwriter", BANKWRITER_PROGRAM},
        {"bmfontwriter", BMFONTWRITER_PROGRAM}, {"guiwriter", GUIWRITER_PROGRAM},
        {"levelkit", LEVELKIT_PROGRAM},     {"levelshot", LEVELSHOT_PROGRAM},
        {"scenesfile", SCENESFILE_PROGRAM}, {"synth", SYNTH_PROGRAM},
    };
    return quoted(programs.at(name));
}

// A path under the source tree, quoted so the shell keeps it as one word.
std::string sourceFile(const std::string& relative) { return quoted(std::string(GX_TEST_SOURCE_DIR) + "/" + relative); }

// Arguments in which "{DIR}/" stands for the case's fixture folder.
std::string inFolder(std::string arguments, const std::string& folder) {
    // Each search restarts from the beginning after a replacement, so every "{DIR}" is replaced.
    // For example, "group {DIR}/art {DIR}/bundle" with folder /tmp/f becomes "group /tmp/f/art
    // /tmp/f/bundle".
    for (std::size_t at = arguments.find("{DIR}"); at != std::string::npos; at = arguments.find("{DIR}")) {
        // 5 is the length of "{DIR}".
        arguments.replace(at, 5, folder);
    }
    return arguments;
}

// Relative to the source tree; the cases pass it through sourceFile.
const std::string kFont = "resources/fonts/DejaVuSans.ttf";
const std::string kHeroSheet = "tools/levelkit/examples/hero.sheet.json";

// Gives each case a fresh fixture folder, filled by SetUp before the tool runs. The folder path is
// put into the arguments unquoted.
class ToolProgramTest : public ::testing::Test {
protected:
    // The inputs the cases name: a small bank description, a folder of one sound description, a level
    // drawn from the hero sheet in level/, an art group of one image in art/.
    void SetUp() override {
        // Used by the artkit full-disk case "group {DIR}/art {DIR}/bundle", whose only output
        // image is dot.png.
        artkit::test::writeFile(directory.file("art/group.json"), R"({"kind": "images"})");
        artkit::test::writeFile(directory.file("art/dot.svg"), artkit::test::rectangleSvg(4, 4, "#FFD166"));
        // An empty JSON object for the bankwriter full-disk case.
        std::ofstream(directory.file("empty.json")) << "{}";
        std::filesystem::create_directories(directory.file("sounds"));
        // One sound description from the project's resources, so that "--game-set {DIR}
        // {DIR}/sounds" has something to write.
        std::filesystem::copy_file(std::string(GX_TEST_SOURCE_DIR) + "/resources/sounds/General/click.json",
                                   directory.file("sounds/click.json"));
        std::filesystem::create_directories(directory.file("level"));
        std::string error;
        // The sheet document is written into level/ first. The catalog is then filled from the
        // same sheet, so the level document can resolve the sprites it draws. levelshot reads
        // level/first.plist in its cases.
        const nlohmann::json sheet = readJson(examplePath("hero.sheet.json"));
        // An ASSERT in SetUp ends the case before any tool runs if a fixture cannot be written.
        ASSERT_TRUE(levelkit::writeSheetDocument(sheet, directory.file("level"), &error)) << error;
        levelkit::SheetCatalog catalog;
        levelkit::addToCatalog(catalog, sheet);
        ASSERT_TRUE(levelkit::writeLevelDocument(readJson(examplePath("first.level.json")), catalog,
                                                 directory.file("level/first.plist"), &error))
            << error;
    }

    // The program for the tool, then the arguments with every {DIR} replaced by this case's
    // fixture folder.
    std::string command(const char* tool, const std::string& arguments) const {
        return program(tool) + " " + inFolder(arguments, directory.path());
    }

    FixtureDirectory directory;
};

// name is the suffix of the generated test's name; tool is the key into program().
struct ToolCase {
    const char* name;
    const char* tool;
};

// Lets gtest show a failing parameter by its name instead of its raw bytes.
void PrintTo(const ToolCase& toolCase, std::ostream* out) { *out << toolCase.name; }

class EveryTool : public ::testing::TestWithParam<ToolCase> {};

TEST_P(EveryTool, SaysItsUsageInOneLineAndEndsItsHelpWithTheSharedExitStatuses) {
    const std::string tool = GetParam().tool;
    // Without arguments the tool must refuse its command line with status 2 and one line on
    // standard error that starts with "usage: <tool> ". rfind(prefix, 0) == 0 is a starts-with
    // test.
    const tools::test::ToolRun bare = runTool(program(GetParam().tool));
    EXPECT_EQ(bare.exitStatus, 2);
    EXPECT_TRUE(tools::test::isOneLine(bare.errorText)) << bare.errorText;
    EXPECT_EQ(bare.errorText.rfind("usage: " + tool + " ", 0), 0u) << bare.errorText;

    // --help must succeed with nothing on standard error, and its output must begin with the very
    // usage line the bare run printed.
    const tools::test::ToolRun help = runTool(program(GetParam().tool) + " --help");
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.errorText.empty()) << help.errorText;
    EXPECT_EQ(help.outputText.rfind(bare.errorText, 0), 0u) << help.outputText;
    // The shared exit-status text must end the help output exactly.
    const std::string statuses = tools::kExitStatusHelp;
    // Keeps the substr below from throwing when the help is shorter than the shared text.
    ASSERT_GE(help.outputText.size(), statuses.size()) << help.outputText;
    EXPECT_EQ(help.outputText.substr(help.outputText.size() - statuses.size()), statuses) << help.outputText;
    // The first "exit status" must be where the shared text starts. This holds only if that text
    // begins with the phrase and no earlier part of the help uses it.
    EXPECT_EQ(help.outputText.find("exit status"), help.outputText.size() - statuses.size()) << help.outputText;
}

// An argument that looks like an option and is none of the tool's refuses the command line, wherever it
// stands and whatever follows it; --help among other arguments does too. Nothing is taken for a file.
TEST_P(EveryTool, RefusesAnUnknownOptionAndHelpAmongOtherArguments) {
    // A refused command line and the word its error line must quote.
    struct RefusedLine {
        const char* arguments;
        const char* named;
    };
    // An unknown long option before or after a word, an unknown short option, and --help followed
    // by another argument.
    for (const RefusedLine& line : {RefusedLine{"--bogus x", "--bogus"}, RefusedLine{"x --bogus", "--bogus"},
                                    RefusedLine{"x -b", "-b"}, RefusedLine{"--help x", "--help"}}) {
        const tools::test::ToolRun run = runTool(program(GetParam().tool) + " " + line.arguments);
        EXPECT_EQ(run.exitStatus, 2) << line.arguments;
        EXPECT_TRUE(tools::test::isOneLine(run.errorText)) << line.arguments << ": " << run.errorText;
        EXPECT_NE(run.errorText.find(line.named), std::string::npos) << line.arguments << ": " << run.errorText;
        // Empty standard output shows nothing was done before the refusal.
        EXPECT_TRUE(run.outputText.empty()) << line.arguments << ": " << run.outputText;
    }
}

// Each tool once, with a test name ending in its name, e.g. Tools/EveryTool.SaysItsUsage…/artkit.
INSTANTIATE_TEST_SUITE_P(Tools, EveryTool,
                         ::testing::Values(ToolCase{"artkit", "artkit"}, ToolCase{"bankwriter", "bankwriter"},
                                           ToolCase{"bmfontwriter", "bmfontwriter"}, ToolCase{"guiwriter", "guiwriter"},
                                           ToolCase{"levelkit", "levelkit"}, ToolCase{"levelshot", "levelshot"},
                                           ToolCase{"scenesfile", "scenesfile"}, ToolCase{"synth", "synth"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One tool run whose named output is a link to the full-disk device.
struct FullDiskCase {
    const char* name;
    const char* tool;
    // A std::string because some arguments are built at run time from sourceFile.
    std::string arguments;
    // The file, in the fixture folder, that lands on a full disk.
    const char* output;
};

void PrintTo(const FullDiskCase& fullDiskCase, std::ostream* out) { *out << fullDiskCase.name; }

class ToolOnAFullDisk : public ToolProgramTest, public ::testing::WithParamInterface<FullDiskCase> {};

// Small outputs sit in a buffer until the file is closed: the write that fails is the last one.
TEST_P(ToolOnAFullDisk, FailsNamingTheFileAndLeavesTheDeviceAlone) {
    const FullDiskCase& test = GetParam();
    const std::string output = directory.file(test.output);
    // The parent folder must exist before the link can be made, e.g. bundle/hd for
    // bundle/hd/dot.png.
    std::filesystem::create_directories(std::filesystem::path(output).parent_path());
    // Writes to the link then fail with ENOSPC, as on a full disk.
    ASSERT_TRUE(tools::test::makeFullDiskLink(output));
    const tools::test::ToolRun run = runTool(command(test.tool, test.arguments));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(tools::test::isOneLine(run.errorText)) << run.errorText;
    // The leading "/" makes the quoted path end at a folder boundary, so "out.bank" cannot match
    // inside a longer file name.
    EXPECT_NE(run.errorText.find("/" + std::string(test.output) + ": No space left on device"), std::string::npos)
        << run.errorText;
    // The link must still be there, pointing at the device, after the failed run.
    EXPECT_TRUE(tools::test::isLinkToFullDisk(output));
}

// bmfontwriter and levelkit sheet each appear twice with the same command line and a different
// file on the full disk, so the failure of each output is checked on its own.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolOnAFullDisk,
    ::testing::Values(
        FullDiskCase{"art_image", "artkit", "group {DIR}/art {DIR}/bundle", "bundle/hd/dot.png"},
        FullDiskCase{"bank", "bankwriter", "{DIR}/empty.json {DIR}/out.bank", "out.bank"},
        FullDiskCase{"bank_strings_of_the_game_set", "bankwriter", "--game-set {DIR} {DIR}/sounds",
                     "Master Bank.bank.strings"},
        FullDiskCase{"ui_document", "guiwriter", sourceFile("tools/guiwriter/examples/minimal.json") + " {DIR}/out.gui",
                     "out.gui"},
        FullDiskCase{"level", "levelkit",
                     "level " + sourceFile("tools/levelkit/examples/first.level.json") + " {DIR}/out.plist " +
                         sourceFile(kHeroSheet),
                     "out.plist"},
        FullDiskCase{"sheet_document", "levelkit", "sheet " + sourceFile(kHeroSheet) + " {DIR}", "Hero.sheet"},
        FullDiskCase{"sheet_image", "levelkit", "sheet " + sourceFile(kHeroSheet) + " {DIR}", "hero.png"},
        FullDiskCase{"level_picture", "levelshot", "{DIR}/level/first.plist {DIR}/shot.png", "shot.png"},
        FullDiskCase{"font_page", "bmfontwriter", sourceFile(kFont) + " 16 {DIR}/font.fnt --chars AB", "font.png"},
        FullDiskCase{"font_description", "bmfontwriter", sourceFile(kFont) + " 16 {DIR}/font.fnt --chars AB",
                     "font.fnt"}),
    [](const auto& info) { return std::string(info.param.name); });

// before, then levels copies of open, then levels copies of close, then after. For example,
// nested("", "[", "]", "", 3) gives "[[[]]]".
std::string nested(const std::string& before, const std::string& open, const std::string& close,
                   const std::string& after, int levels) {
    std::string text = before;
    for (int level = 0; level < levels; ++level) {
        text += open;
    }
    for (int level = 0; level < levels; ++level) {
        text += close;
    }
    return text + after;
}

// One tool run expected to fail with a given status and a line that contains message.
struct BadInputCase {
    const char* name;
    const char* tool;
    // Written to {DIR}/inputFile when not empty.
    std::string input;
    std::string arguments;
    // The status the run must end with: kFailed or kRefusedCommandLine.
    int exitStatus;
    // Part of the one line; {DIR} stands for the fixture folder, whose paths the line shows by their end.
    std::string message;
    // Changed for tools that read a file inside a folder argument, e.g. "group/group.json" for
    // "group {DIR}/group".
    const char* inputFile = "input.json";
    // The input is a level description, written as the level document inputFile.
    bool levelDocument = false;
};

void PrintTo(const BadInputCase& badInputCase, std::ostream* out) { *out << badInputCase.name; }

class ToolGivenBadInput : public ToolProgramTest, public ::testing::WithParamInterface<BadInputCase> {};

// A line says what is wrong in a few words and quotes at most a short excerpt of the input, however long
// the text it quotes, and of the path it names.
constexpr std::size_t kShortLine = 400;

// What a line shows of a message in which "{DIR}" stands for the fixture folder: a path is shown by its
// end, so the text after the last folder's name.
std::string afterTheFolder(const std::string& message) {
    // rfind finds the last placeholder, and 5 skips it. For example, "{DIR}/absent.json: No such
    // file or directory" gives "/absent.json: No such file or directory"; a message without {DIR}
    // is returned whole.
    const std::size_t folder = message.rfind("{DIR}");
    return folder == std::string::npos ? message : message.substr(folder + 5);
}

TEST_P(ToolGivenBadInput, EndsWithItsExitStatusAndOneLineAndWritesNothing) {
    const BadInputCase& test = GetParam();
    // An empty input writes nothing, which is how the missing-input and command-line cases leave
    // their file absent.
    if (!test.input.empty()) {
        const std::string input = directory.file(test.inputFile);
        // Creates folders such as group/ and scenes/ for inputFile values that sit inside a folder
        // argument.
        std::filesystem::create_directories(std::filesystem::path(input).parent_path());
        if (test.levelDocument) {
            std::string error;
            ASSERT_TRUE(levelkit::writeLevelDocument(nlohmann::json::parse(test.input), {}, input, &error)) << error;
        } else {
            std::ofstream(input) << test.input;
        }
    }
    const tools::test::ToolRun run = runTool(command(test.tool, test.arguments));
    EXPECT_EQ(run.exitStatus, test.exitStatus);
    EXPECT_TRUE(tools::test::isOneLine(run.errorText)) << run.errorText;
    // A failure prints only the first kShortLine bytes, so a quoted 60000-byte text cannot flood
    // the log.
    EXPECT_NE(run.errorText.find(afterTheFolder(test.message)), std::string::npos)
        << run.errorText.substr(0, kShortLine);
    // The kLong cases pass only if the tool quotes an excerpt instead of the whole text.
    EXPECT_LE(run.errorText.size(), kShortLine) << run.errorText.substr(0, kShortLine);
    // Every case names {DIR}/out, or a folder below it, or a sheet document called "out", as its
    // output; finding nothing there shows the tool wrote nothing.
    EXPECT_FALSE(std::filesystem::exists(directory.file("out")));
}

// The exit statuses every tool shares.
constexpr int kFailed = 1;
// The same status a bare run without arguments must give.
constexpr int kRefusedCommandLine = 2;

// Far deeper than the 64 levels that kDeeper names as the limit.
constexpr int kLevels = 100000;
const std::string kDeeper = "nested deeper than 64 levels";
// An object cut off after its first key's colon.
const std::string kNotJson = "{\"a\": ";
// Longer than any line may be, short enough for a command line.
const std::string kLong(60000, 'a');

// Every tool given a command line it refuses, an input file that is not there and an input it cannot
// take; then the bounds and refusals particular to some.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolGivenBadInput,
    ::testing::Values(
        BadInputCase{"artkit_command_line", "artkit", "", "paint {DIR}/group {DIR}/out", kRefusedCommandLine,
                     "usage: artkit "},
        BadInputCase{"artkit_missing_input", "artkit", "", "group {DIR}/absent {DIR}/out", kFailed,
                     "{DIR}/absent/group.json: No such file or directory"},
        BadInputCase{"artkit_bad_input", "artkit", kNotJson, "group {DIR}/group {DIR}/out", kFailed,
                     "{DIR}/group/group.json: not JSON", "group/group.json"},
        BadInputCase{"bankwriter_command_line", "bankwriter", "", "{DIR}/input.json", kRefusedCommandLine,
                     "usage: bankwriter "},
        BadInputCase{"bankwriter_missing_input", "bankwriter", "", "{DIR}/absent.json {DIR}/out", kFailed,
                     "{DIR}/absent.json: No such file or directory"},
        BadInputCase{"bankwriter_bad_input", "bankwriter", kNotJson, "{DIR}/input.json {DIR}/out", kFailed,
                     "{DIR}/input.json: not JSON"},
        BadInputCase{"bmfontwriter_command_line", "bmfontwriter", "", sourceFile(kFont) + " 16px {DIR}/out",
                     kRefusedCommandLine, "PIXEL_SIZE"},
        BadInputCase{"bmfontwriter_missing_input", "bmfontwriter", "", "{DIR}/absent.ttf 16 {DIR}/out", kFailed,
                     "{DIR}/absent.ttf: cannot be read as a font"},
        BadInputCase{"bmfontwriter_bad_input", "bmfontwriter", "not a font", "{DIR}/input.ttf 16 {DIR}/out", kFailed,
                     "{DIR}/input.ttf: cannot be read as a font", "input.ttf"},
        BadInputCase{"guiwriter_command_line", "guiwriter", "", "{DIR}/input.json", kRefusedCommandLine,
                     "usage: guiwriter "},
        BadInputCase{"guiwriter_missing_input", "guiwriter", "", "{DIR}/absent.json {DIR}/out", kFailed,
                     "{DIR}/absent.json: No such file or directory"},
        BadInputCase{"guiwriter_bad_input", "guiwriter", kNotJson, "{DIR}/input.json {DIR}/out", kFailed,
                     "{DIR}/input.json: not JSON"},
        BadInputCase{"levelkit_command_line", "levelkit", "", "draw {DIR}/input.json {DIR}/out", kRefusedCommandLine,
                     "usage: levelkit "},
        BadInputCase{"levelkit_missing_input", "levelkit", "", "level {DIR}/absent.json {DIR}/out", kFailed,
                     "{DIR}/absent.json: No such file or directory"},
        BadInputCase{"levelkit_bad_input", "levelkit", kNotJson, "level {DIR}/input.json {DIR}/out", kFailed,
                     "{DIR}/input.json: not JSON"},
        BadInputCase{"levelshot_command_line", "levelshot", "", "{DIR}/level/first.plist {DIR}/out 0 320",
                     kRefusedCommandLine, "usage: levelshot "},
        BadInputCase{"levelshot_missing_input", "levelshot", "", "{DIR}/absent.plist {DIR}/out", kFailed,
                     "{DIR}/absent.plist: cannot load the level document"},
        BadInputCase{"levelshot_bad_input", "levelshot", "not a level", "{DIR}/input.plist {DIR}/out", kFailed,
                     "{DIR}/input.plist: cannot load the level document", "input.plist"},
        BadInputCase{"scenesfile_command_line", "scenesfile", "", "{DIR}/scenes", kRefusedCommandLine,
                     "usage: scenesfile "},
        BadInputCase{"scenesfile_missing_input", "scenesfile", "", "{DIR}/absent {DIR}/out", kFailed,
                     "{DIR}/absent: No such file or directory"},
        BadInputCase{"scenesfile_bad_input", "scenesfile", kNotJson, "{DIR}/scenes {DIR}/out", kFailed,
                     "{DIR}/scenes/input.json: not JSON", "scenes/input.json"},
        BadInputCase{"synth_command_line", "synth", "", "{DIR}/input.json", kRefusedCommandLine, "usage: synth "},
        BadInputCase{"synth_missing_input", "synth", "", "{DIR}/absent.json {DIR}/out", kFailed,
                     "{DIR}/absent.json: No such file or directory"},
        BadInputCase{"synth_bad_input", "synth", kNotJson, "{DIR}/input.json {DIR}/out", kFailed,
                     "{DIR}/input.json: not JSON"},
        BadInputCase{"art_group_nested_objects", "artkit", nested("", R"({"a": )", "}", "", kLevels),
                     "group {DIR}/group {DIR}/out", kFailed, kDeeper, "group/group.json"},
        BadInputCase{"bank_nested_arrays", "bankwriter", nested("", "[", "]", "", kLevels), "{DIR}/input.json {DIR}/out",
                     kFailed, kDeeper},
        BadInputCase{"ui_nested_nodes", "guiwriter",
                     nested(R"({"root": {"class": "GxNode", "children": [)", R"({"class": "GxNode", "children": [)",
                            "]}", "]}}", kLevels),
                     "{DIR}/input.json {DIR}/out", kFailed, kDeeper},
        BadInputCase{"level_nested_layers", "levelkit",
                     nested(R"({"NODES_INFO": [)", R"({"NodeType": "LVLayer", "Children": [)", "]}", "]}", kLevels),
                     "level {DIR}/input.json {DIR}/out", kFailed, kDeeper},
        BadInputCase{"scenes_nested_objects", "scenesfile", nested("", R"({"a": )", "}", "", kLevels),
                     "{DIR}/scenes {DIR}/out", kFailed, kDeeper, "scenes/input.json"},
        BadInputCase{"sound_nested_voices", "synth",
                     nested(R"({"bus": "bus:/bruitage", "loop": false, "seconds": 0.1, "voices": )", "[", "]", "}",
                            kLevels),
                     "{DIR}/input.json {DIR}/out", kFailed, kDeeper},
        BadInputCase{"sheet_sprite_beyond_the_largest_image", "levelkit",
                     R"({"document": "out", "sheets": [{"name": "s", "image": "s.png",
                         "sprites": [{"name": "tall", "size": [1, 2000000000]}]}]})",
                     "sheet {DIR}/input.json {DIR}", kFailed, "sprite \"tall\" has an unusable size"},
        BadInputCase{"sheet_in_a_missing_folder", "levelkit", "", "sheet " + sourceFile(kHeroSheet) + " {DIR}/out/sub",
                     kFailed, "the folder {DIR}/out/sub does not exist"},
        BadInputCase{"level_in_a_missing_folder", "levelkit", "",
                     "level " + sourceFile("tools/levelkit/examples/first.level.json") + " {DIR}/out/first.plist",
                     kFailed, "the folder {DIR}/out does not exist"},
        BadInputCase{"font_page_beyond_the_largest", "bmfontwriter", "",
                     sourceFile(kFont) + " 16 {DIR}/out --page-width 2000000000", kRefusedCommandLine, "--page-width"},
        BadInputCase{"font_unknown_option", "bmfontwriter", "", sourceFile(kFont) + " 16 {DIR}/out --bold",
                     kRefusedCommandLine, "unknown option --bold"},
        BadInputCase{"bank_version_not_a_number", "bankwriter", "", "{DIR}/absent.json {DIR}/out --version 8x",
                     kRefusedCommandLine, "--version"},
        BadInputCase{"art_long_kind", "artkit", R"({"kind": ")" + kLong + R"("})", "group {DIR}/group {DIR}/out",
                     kFailed, "unknown kind \"aaaa", "group/group.json"},
        BadInputCase{"bank_long_key", "bankwriter", R"({")" + kLong + R"(": 1})", "{DIR}/input.json {DIR}/out",
                     kFailed, "unknown key \"aaaa"},
        BadInputCase{"font_long_pixel_size", "bmfontwriter", "", sourceFile(kFont) + " " + kLong + " {DIR}/out",
                     kRefusedCommandLine, "PIXEL_SIZE"},
        BadInputCase{"ui_long_class", "guiwriter", R"({"root": {"class": [")" + kLong + R"("]}})",
                     "{DIR}/input.json {DIR}/out", kFailed, "expected a text, found [\"aaaa"},
        BadInputCase{"sheet_long_sprite_name", "levelkit",
                     R"({"document": "out", "sheets": [{"name": "s", "image": "s.png",
                         "sprites": [{"name": ")" + kLong + R"(", "size": [1, 2000000000]}]}]})",
                     "sheet {DIR}/input.json {DIR}", kFailed, "sprite \"aaaa"},
        BadInputCase{"level_long_image_name", "levelshot",
                     R"({"NODES_INFO": [{"NodeType": "LVLayer", "UniqueName": "layer", "Children": [
                         {"NodeType": "LVSprite", "UniqueName": "sprite", "SheetImage": ")" + kLong + R"("}]}]})",
                     "{DIR}/input.plist {DIR}/out", kFailed, "names the image \"aaaa", "input.plist", true},
        BadInputCase{"scenes_long_unfinished_text", "scenesfile", R"({")" + kLong, "{DIR}/scenes {DIR}/out", kFailed,
                     "{DIR}/scenes/input.json: not JSON", "scenes/input.json"},
        BadInputCase{"sound_long_wave", "synth",
                     R"({"bus": "bus:/bruitage", "loop": false, "seconds": 0.1, "voices": [{"wave": [")" + kLong +
                         R"("]}]})",
                     "{DIR}/input.json {DIR}/out", kFailed, "voices[0].wave: expected a text, found [\"aaaa"}),
    [](const auto& info) { return std::string(info.param.name); });

// One failing run whose error line must quote an unusual text as the tool is expected to show it.
struct QuotingCase {
    // A std::string because quotingCases builds names at run time.
    std::string name;
    const char* tool;
    // Written to {DIR}/input.json when not empty.
    std::string input;
    std::string arguments;
    // Part of the one line.
    std::string named;
};

// Lets gtest show a failing parameter by its name.
void PrintTo(const QuotingCase& quotingCase, std::ostream* out) {
    *out << quotingCase.name;
}

// Every tool given an input file whose name holds the text, as a path of the command line; a key of a
// JSON description that holds it; a number of 5000 digits, which the JSON parser quotes when it refuses it.
std::vector<QuotingCase> quotingCases() {
    // How one tool takes a path on its command line.
    struct PathArgument {
        const char* tool;
        // {NAME} stands for the file's name, which holds the text.
        const char* arguments;
        // What follows the name in the path the line names.
        const char* after;
    };
    // One entry per tool. The single quotes make the shell pass a name with control bytes as one
    // argument. artkit's line names the group.json inside the folder, and scenesfile names the
    // folder itself.
    const PathArgument paths[] = {
        {"artkit", "group '{DIR}/{NAME}' {DIR}/out", "/group.json: "},
        {"bankwriter", "'{DIR}/{NAME}.json' {DIR}/out", ".json: "},
        {"bmfontwriter", "'{DIR}/{NAME}.ttf' 16 {DIR}/out", ".ttf: "},
        {"guiwriter", "'{DIR}/{NAME}.json' {DIR}/out", ".json: "},
        {"levelkit", "level '{DIR}/{NAME}.json' {DIR}/out", ".json: "},
        {"levelshot", "'{DIR}/{NAME}.plist' {DIR}/out", ".plist: "},
        {"scenesfile", "'{DIR}/{NAME}' {DIR}/out", ": "},
        {"synth", "'{DIR}/{NAME}.json' {DIR}/out", ".json: "},
    };
    std::vector<QuotingCase> cases;
    // Four texts for eight tools give 32 path cases.
    for (const UnusualText& unusual : {kEscapeSequence, kBell, kCarriageReturn, kLongText}) {
        for (const PathArgument& path : paths) {
            std::string arguments = path.arguments;
            // The file is named "absent" plus the text, so it does not exist. The line must then
            // show the text in its shown form followed by the path's tail, e.g. ".json: ".
            arguments.replace(arguments.find("{NAME}"), 6, "absent" + unusual.text);
            cases.push_back({std::string(path.tool) + "_path_" + unusual.name, path.tool, "", arguments,
                             unusual.shown + path.after});
        }
    }
    // A long key is quoted as any long text (bank_long_key above).
    for (const UnusualText& unusual : {kEscapeSequence, kBell, kCarriageReturn}) {
        // dump() writes the key in JSON's escaped form, and the tool must show it in its shown
        // form inside "unknown key \"…\"".
        cases.push_back({std::string("bank_key_") + unusual.name, "bankwriter",
                         nlohmann::json{{unusual.text, 1}}.dump(), "{DIR}/input.json {DIR}/out",
                         "unknown key \"" + unusual.shown + "\""});
    }
    // 5000 ones as "seconds". The line must contain the start of the parser's refusal, which
    // quotes the digits.
    cases.push_back({"sound_number_of_5000_digits", "synth", R"({"seconds": )" + std::string(5000, '1') + "}",
                     "{DIR}/input.json {DIR}/out", "number overflow parsing '1111"});
    // 32 path cases, 3 key cases and the long number give 36 cases.
    return cases;
}

class ToolQuotingAnInput : public ToolProgramTest, public ::testing::WithParamInterface<QuotingCase> {};

// The line names the input it refuses, with every control byte of it escaped and at most an excerpt of a
// long text; whatever else the tool printed holds no control byte either.
TEST_P(ToolQuotingAnInput, ShowsItEscapedAndShortInOneLine) {
    const QuotingCase& test = GetParam();
    if (!test.input.empty()) {
        // Only the key and number cases write input.json; the path cases rely on the file being
        // absent.
        std::ofstream(directory.file("input.json")) << test.input;
    }
    const tools::test::ToolRun run = runTool(command(test.tool, test.arguments));
    EXPECT_EQ(run.exitStatus, kFailed);
    EXPECT_TRUE(tools::test::isOneLine(run.errorText)) << run.errorText.substr(0, kShortLine);
    // The line must begin with the tool's name and ": ".
    EXPECT_EQ(run.errorText.rfind(std::string(test.tool) + ": ", 0), 0u) << run.errorText.substr(0, kShortLine);
    EXPECT_NE(run.errorText.find(test.named), std::string::npos) << run.errorText.substr(0, kShortLine);
    EXPECT_LE(run.errorText.size(), kShortLine) << run.errorText.substr(0, kShortLine);
    // controlBytesIn returns an empty text when there is no control byte.
    EXPECT_EQ(test_support::controlBytesIn(run.errorText), "") << run.errorText.substr(0, kShortLine);
    // Standard output is held to the same rule as the error line.
    EXPECT_EQ(test_support::controlBytesIn(run.outputText), "") << run.outputText.substr(0, kShortLine);
}

// quotingCases() runs once, when the suite is registered, and each case's name becomes its test
// name.
INSTANTIATE_TEST_SUITE_P(Tools, ToolQuotingAnInput, ::testing::ValuesIn(quotingCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
