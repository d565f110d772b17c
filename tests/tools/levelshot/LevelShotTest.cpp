#include "platform/linux/ImageDecoder.h"
#include "tests/levels/FixtureDirectory.h"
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

int runShot(const std::string& arguments) {
    const int status =
        std::system((std::string("\"") + LEVELSHOT_PROGRAM + "\" " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::array<int, 3> pixelAt(const gx::platform::DecodedImage& image, int x, int y) {
    const std::uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return {pixel[0], pixel[1], pixel[2]};
}

void expectColour(const std::array<int, 3>& pixel, int red, int green, int blue) {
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
        levelkit::addToCatalog(catalog, sheet);
        ASSERT_TRUE(levelkit::writeLevelDocument(readJson(examplePath("playground.level.json")), catalog,
                                                 directory.file("playground.plist"), &error))
            << error;
    }

    FixtureDirectory directory;
};

TEST_F(LevelShotTest, DrawsTheBackgroundSpritesAndBeziersOfALevel) {
    const std::string picture = directory.file("playground.png");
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
    std::filesystem::create_directories(directory.file("sd"));
    std::filesystem::rename(directory.file("hero.png"), directory.file("sd/hero.png"));
    const std::string picture = directory.file("playground-sd.png");
    ASSERT_EQ(runShot("\"" + directory.file("playground.plist") + "\" \"" + picture + "\""), 0);
    std::ifstream input(picture, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    const auto image = gx::platform::decodeImage(bytes.data(), bytes.size());
    ASSERT_TRUE(image.has_value());
    expectColour(pixelAt(*image, 60, 250), 40, 120, 220);
}

TEST_F(LevelShotTest, RefusesBadUsageAndLevelsThatDoNotLoad) {
    std::ofstream(directory.file("broken.plist")) << "not a level";
    const std::string output = "\"" + directory.file("out.png") + "\"";
    const std::string level = "\"" + directory.file("playground.plist") + "\"";
    const std::string cases[] = {
        "",
        level,
        level + " " + output + " 0 320",
        level + " " + output + " 480",
        level + " " + output + " wide 320",
        "\"" + directory.file("missing.plist") + "\" " + output,
        "\"" + directory.file("broken.plist") + "\" " + output,
        level + " \"" + directory.file("no/such/folder/out.png") + "\"",
    };
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(runShot(arguments), EXIT_FAILURE);
    }
    EXPECT_EQ(runShot(level + " " + output + " 240 160"), EXIT_SUCCESS);
}

}  // namespace
