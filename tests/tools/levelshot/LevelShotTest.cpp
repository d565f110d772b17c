/*
 * Runs the levelshot program as a child process on a level written for each test, then checks its
 * exit status, its error text and the PNG it leaves behind. SetUp writes the example hero sheet's
 * files into a fresh fixture directory and writes the playground level with a catalog built from
 * that same sheet, so every test starts from the same level and images. runShot keeps only the
 * exit status and throws the program's output away, while the missing-image test uses runTool to
 * read standard error as well. pixelAt and expectColour compare one decoded pixel's red, green and
 * blue against expected values.
 */
#include "platform/linux/Excerpt.h"
#include "platform/linux/ImageDecoder.h"
#include "tests/levels/FixtureDirectory.h"
#include "tests/tools/ToolRun.h"
#include "tests/tools/levelkit/LevelKitExamples.h"
#include "tools/levelkit/LevelWriter.h"
#include "tools/levelkit/SheetWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using levels::test::examplePath;
using levels::test::FixtureDirectory;
using levels::test::readJson;
using nlohmann::json;

// Arguments are pasted into the shell command as they are, so callers must quote any paths
// themselves.
int runShot(const std::string& arguments) {
    const int status =
        std::system((std::string("\"") + LEVELSHOT_PROGRAM + "\" " + arguments + " >/dev/null 2>&1").c_str());
    // A child that did not exit normally gives -1, and no case expects that value.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::array<int, 3> pixelAt(const gx::platform::DecodedImage& image, int x, int y) {
    // The decoded image is read as four bytes per pixel, row after row from the top, and alpha is
    // ignored. For (10, 10) in a 480-wide image the offset is (10 * 480 + 10) * 4 = 19240. The
    // cast to size_t happens before the multiply so a large image cannot overflow int.
    const std::uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return {pixel[0], pixel[1], pixel[2]};
}

void expectColour(const std::array<int, 3>& pixel, int red, int green, int blue) {
    // Each channel may be off by one either way, so an expected 127 accepts anything from 126 to
    // 128.
    EXPECT_NEAR(pixel[0], red, 1);
    EXPECT_NEAR(pixel[1], green, 1);
    EXPECT_NEAR(pixel[2], blue, 1);
}

class LevelShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const json sheet = readJson(examplePath("hero.sheet.json"));
        ASSERT_TRUE(levelkit::writeSheetDocument(sheet, directory.path(), &error)) << error;
        levelkit::SheetCatalog catalog;
        // The level is written with a catalog filled from the same sheet that was just written to
        // disk.
        levelkit::addToCatalog(catalog, sheet);
        ASSERT_TRUE(levelkit::writeLevelDocument(readJson(examplePath("playground.level.json")), catalog,
                                                 directory.file("playground.plist"), &error))
            << error;
    }

    FixtureDirectory directory;
};

TEST_F(LevelShotTest, DrawsTheBackgroundSpritesAndBeziersOfALevel) {
    const std::string picture = directory.file("playground.png");
    // Only the level and the output path are given, and the picture comes out 480 by 320.
    ASSERT_EQ(runShot("\"" + directory.file("playground.plist") + "\" \"" + picture + "\""), 0);
    std::ifstream input(picture, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    const auto image = gx::platform::decodeImage(bytes.data(), bytes.size());
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 480u);
    ASSERT_EQ(image->height, 320u);
    // Rows run from the top, as level coordinates do.
    expectColour(pixelAt(*image, 10, 10), 127, 63, 255);
    expectColour(pixelAt(*image, 60, 250), 40, 120, 220);
    expectColour(pixelAt(*image, 240, 315), 51, 153, 51);
}

// A bundle keeps its 1x art in "sd" beside its level documents, as the game's first resolution class
// finds it.
TEST_F(LevelShotTest, FindsTheImagesOfALevelInTheFolderOfTheFirstResolutionClass) {
    // Moving hero.png into "sd" leaves no copy of it beside the level, so this test passes only if
    // the program also looks in that folder.
    std::filesystem::create_directories(directory.file("sd"));
    std::filesystem::rename(directory.file("hero.png"), directory.file("sd/hero.png"));
    const std::string picture = directory.file("playground-sd.png");
    ASSERT_EQ(runShot("\"" + directory.file("playground.plist") + "\" \"" + picture + "\""), 0);
    std::ifstream input(picture, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    const auto image = gx::platform::decodeImage(bytes.data(), bytes.size());
    ASSERT_TRUE(image.has_value());
    // This is the same pixel and colour as in the first test, so moving the file changes nothing
    // at this point.
    expectColour(pixelAt(*image, 60, 250), 40, 120, 220);
}

TEST_F(LevelShotTest, RefusesBadUsageAndLevelsThatDoNotLoad) {
    std::ofstream(directory.file("broken.plist")) << "not a level";
    const std::string output = "\"" + directory.file("out.png") + "\"";
    const std::string level = "\"" + directory.file("playground.plist") + "\"";
    // Exit 2 is expected for usage errors: no arguments, a level with no output, a zero size, a
    // width with no height, and a width that is not a number. Exit 1 is expected for a missing
    // level, a file that is not a level, and an output folder that does not exist.
    const std::pair<std::string, int> cases[] = {
        {"", 2},
        {level, 2},
        {level + " " + output + " 0 320", 2},
        {level + " " + output + " 480", 2},
        {level + " " + output + " wide 320", 2},
        {"\"" + directory.file("missing.plist") + "\" " + output, 1},
        {"\"" + directory.file("broken.plist") + "\" " + output, 1},
        {level + " \"" + directory.file("no/such/folder/out.png") + "\"", 1},
    };
    for (const auto& [arguments, exitStatus] : cases) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(runShot(arguments), exitStatus);
    }
    // A numeric width and height after the output path are accepted.
    EXPECT_EQ(runShot(level + " " + output + " 240 160"), EXIT_SUCCESS);
}

// The loader leaves out a sprite or batch whose image does not load; a picture without it would
// look like the level.
TEST_F(LevelShotTest, RefusesALevelWhoseSpriteOrBatchImageDoesNotLoad) {
    const json sprite = {{"NodeType", "LVSprite"}, {"UniqueName", "ghost"}, {"SheetImage", "gone.png"}};
    const json batch = {{"NodeType", "LVBatch"}, {"UniqueName", "crates"}, {"SheetImage", "absent.png"},
                        {"Children", json::array()}};
    const json innerLayer = {{"NodeType", "LVLayer"}, {"Children", json::array({sprite})}};
    const struct {
        const char* name;
        json node;
        const char* message;
    } cases[] = {
        {"sprite", sprite, "sprite \"ghost\" names the image \"gone.png\", which cannot be loaded"},
        {"batch", batch, "batch \"crates\" names the image \"absent.png\", which cannot be loaded"},
        {"sprite_in_an_inner_layer", innerLayer, "sprite \"ghost\" names the image \"gone.png\""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const json layer = {{"NodeType", "LVLayer"}, {"Children", json::array({test.node})}};
        const std::string level = directory.file(std::string(test.name) + ".plist");
        std::string error;
        // The level is written with an empty catalog, and the image names it uses are not present
        // in the directory.
        ASSERT_TRUE(levelkit::writeLevelDocument({{"NODES_INFO", json::array({layer})}}, {}, level, &error)) << error;
        const std::string picture = directory.file(std::string(test.name) + ".png");
        const tools::test::ToolRun run =
            tools::test::runTool(tools::test::quoted(LEVELSHOT_PROGRAM) + " \"" + level + "\" \"" + picture + "\"");
        EXPECT_EQ(run.exitStatus, 1);
        // The error must start with the program's name and the shortened level path. This is why
        // find has to return 0 and not just any position.
        EXPECT_EQ(run.errorText.find("levelshot: " + gx::platform::pathExcerpt(level) + ": "), 0u) << run.errorText;
        EXPECT_NE(run.errorText.find(test.message), std::string::npos) << run.errorText;
        EXPECT_TRUE(tools::test::isOneLine(run.errorText)) << run.errorText;
        // A refused level must leave no picture behind.
        EXPECT_FALSE(std::ifstream(picture).good());
    }
}

}  // namespace
