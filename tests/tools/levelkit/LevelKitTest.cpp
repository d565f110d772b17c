/*
 * Tests the level kit piece by piece: JSON values turned into property list text and objects,
 * sprites packed into sheet images, sheet documents written, level descriptions completed against
 * a sheet catalogue, the command-line program, and the headless window's size and scale. Sheet and
 * level checks read the written files back through the engine's own dictionary and image loaders,
 * so they see what the game would read. The helpers child, element and text walk those
 * dictionaries and yield nullptr or "no dictionary" instead of a value when a lookup fails.
 */
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxImage.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDirector.h"
#include "tests/levels/FixtureDirectory.h"
#include "tests/tools/levelkit/LevelKitExamples.h"
#include "tools/levelkit/HeadlessLevelWindow.h"
#include "tools/levelkit/LevelWriter.h"
#include "tools/levelkit/PropertyListValues.h"
#include "tools/levelkit/SheetLayout.h"
#include "tools/levelkit/SheetWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using levels::test::examplePath;
using levels::test::FixtureDirectory;
using levels::test::readJson;
using nlohmann::json;

// Gives nullptr when the key is absent or holds something other than a dictionary, since
// dynamic_cast of nullptr or another type yields nullptr.
gx::GxDictionary* child(gx::GxDictionary* dictionary, const std::string& key) {
    return dynamic_cast<gx::GxDictionary*>(dictionary->objectForKey(key));
}

// Gives nullptr when the key holds no array, the index is past the end, or the element is not a
// dictionary.
gx::GxDictionary* element(gx::GxDictionary* dictionary, const std::string& key, unsigned index) {
    auto* array = dynamic_cast<gx::GxArray*>(dictionary->objectForKey(key));
    return array != nullptr && index < array->count() ? dynamic_cast<gx::GxDictionary*>(array->objectAtIndex(index))
                                                      : nullptr;
}

// A null dictionary turns into the text "no dictionary", so a failed lookup shows up as a
// mismatched string in the expectation.
std::string text(gx::GxDictionary* dictionary, const std::string& key) {
    return dictionary != nullptr ? dictionary->valueForKey(key)->getString() : "no dictionary";
}

// Scalars become their plain text. A two-number list becomes "{a,b}", and a four-number list
// becomes two pairs, "{{1,2},{3,4}}". newPropertyListValue must give a string object with the same
// text for each. An object has no text form, and an array is not a dictionary, so both throw.
TEST(LevelKitValues, ScalarsAndNumberListsBecomeDocumentText) {
    const std::pair<json, std::string> cases[] = {
        {"hero", "hero"},
        {3, "3"},
        {-2, "-2"},
        {0.5, "0.5"},
        {true, "true"},
        {false, "false"},
        {{10, 20.5}, "{10,20.5}"},
        {{1, 2, 3, 4}, "{{1,2},{3,4}}"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(levelkit::documentText(value), expected);
        gx::GxObject* converted = levelkit::newPropertyListValue(value);
        auto* string = dynamic_cast<gx::GxString*>(converted);
        ASSERT_NE(string, nullptr);
        EXPECT_EQ(string->getString(), expected);
        // The converted value belongs to the test, which releases it.
        converted->release();
    }
    EXPECT_THROW(levelkit::documentText(json::object()), std::invalid_argument);
    EXPECT_THROW(levelkit::newPropertyListDictionary(json::array()), std::invalid_argument);
}

// Only two- and four-number lists become text. The three-number list stays an array of strings, a
// string list stays an array, and a nested object becomes a dictionary. The null value is left out
// entirely, so the dictionary holds 3 entries, not 4.
TEST(LevelKitValues, ObjectsAndOtherListsKeepTheirShapeAndNullsAreLeftOut) {
    gx::GxDictionary* dictionary = levelkit::newPropertyListDictionary(
        {{"triple", {1, 2, 3}}, {"names", {"a", "b"}}, {"nested", {{"flag", true}}}, {"gone", nullptr}});
    auto* triple = dynamic_cast<gx::GxArray*>(dictionary->objectForKey("triple"));
    ASSERT_NE(triple, nullptr);
    EXPECT_EQ(triple->count(), 3u);
    EXPECT_EQ(static_cast<gx::GxString*>(triple->objectAtIndex(2))->getString(), "3");
    auto* names = dynamic_cast<gx::GxArray*>(dictionary->objectForKey("names"));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->count(), 2u);
    EXPECT_EQ(text(child(dictionary, "nested"), "flag"), "true");
    EXPECT_EQ(dictionary->objectForKey("gone"), nullptr);
    EXPECT_EQ(dictionary->count(), 3u);
    dictionary->release();
}

// Wraps a sprite list into a one-sheet document "Layout.sheet" with the sheet "s".
json sheetWithSprites(const json& sprites) {
    const json sheet = {{"name", "s"}, {"image", "s.png"}, {"sprites", sprites}};
    return {{"document", "Layout.sheet"}, {"sheets", json::array({sheet})}};
}

json sprite(const char* name, int width, int height) {
    return {{"name", name}, {"size", {width, height}}};
}

// Sprites sit one pixel apart within the 1024 maximum width. OneRow places b at 500 + 1 = 501,
// giving width 1001 and height 20, the taller sprite. ExactlyFull fits 511 + 1 + 512 = 1024 on one
// row. In Wraps, 600 + 1 + 500 would exceed 1024, so b starts row 2 at y 10 + 1 = 11. c fits
// beside b at 501 + 500 ≤ 1024. The width is the widest row, 600, and the height is 11 + 20 = 31.
TEST(LevelKitSheetLayout, SpritesFillRowsLeftToRightAndWrapBeforeTheMaximumWidth) {
    struct LayoutCase {
        const char* name;
        json sprites;
        std::vector<std::pair<int, int>> places;
        int width;
        int height;
    };
    const LayoutCase cases[] = {
        {"OneRow", {sprite("a", 500, 10), sprite("b", 500, 20)}, {{0, 0}, {501, 0}}, 1001, 20},
        {"ExactlyFull", {sprite("a", 511, 10), sprite("b", 512, 5)}, {{0, 0}, {512, 0}}, 1024, 10},
        {"Wraps",
         {sprite("a", 600, 10), sprite("b", 500, 20), sprite("c", 8, 4)},
         {{0, 0}, {0, 11}, {501, 11}},
         600,
         31},
    };
    for (const LayoutCase& layout : cases) {
        SCOPED_TRACE(layout.name);
        const std::vector<levelkit::PackedSheet> sheets = levelkit::packSheets(sheetWithSprites(layout.sprites));
        ASSERT_EQ(sheets.size(), 1u);
        ASSERT_EQ(sheets[0].sprites.size(), layout.places.size());
        for (std::size_t index = 0; index < layout.places.size(); ++index) {
            EXPECT_EQ(sheets[0].sprites[index].x, layout.places[index].first);
            EXPECT_EQ(sheets[0].sprites[index].y, layout.places[index].second);
        }
        EXPECT_EQ(sheets[0].width, layout.width);
        EXPECT_EQ(sheets[0].height, layout.height);
    }
}

// Each bad description makes writing return false with exactly its reason. The cases are: a zero
// side, a width over 1024, a height over 4096, two 1024 × 2048 sprites that need 2048 + 1 + 2048
// rows, a colour channel of 300, and an empty sprite list.
TEST(LevelKitSheetLayout, MalformedDescriptionsAreRefusedWithTheirReason) {
    const std::pair<json, std::string> cases[] = {
        {sheetWithSprites(json::array({sprite("flat", 4, 0)})), "sprite \"flat\" has an unusable size [4,0]"},
        {sheetWithSprites(json::array({sprite("wide", 1025, 4)})), "sprite \"wide\" has an unusable size [1025,4]"},
        {sheetWithSprites(json::array({sprite("tall", 4, 4097)})), "sprite \"tall\" has an unusable size [4,4097]"},
        {sheetWithSprites(json::array({sprite("a", 1024, 2048), sprite("b", 1024, 2048)})),
         "the sprites of sheet \"s\" do not fit an image of 1024 x 4096"},
        {sheetWithSprites(json::array({{{"name", "red"}, {"size", {4, 4}}, {"color", {300, 0, 0, 255}}}})),
         "sprite \"red\" has an unusable colour [300,0,0,255]"},
        {sheetWithSprites(json::array()), "sheet \"s\" has no sprites"},
    };
    for (const auto& [description, reason] : cases) {
        SCOPED_TRACE(reason);
        FixtureDirectory directory;
        std::string error;
        EXPECT_FALSE(levelkit::writeSheetDocument(description, directory.path(), &error));
        EXPECT_EQ(error, reason);
    }
    // An animation frame naming a sprite the sheet lacks is refused in the same way.
    json unknownFrame = sheetWithSprites(json::array({sprite("a", 4, 4)}));
    const json frame = {{"sprite", "b"}};
    const json animation = {{"name", "run"}, {"sheet", "s"}, {"frames", json::array({frame})}};
    unknownFrame["animations"] = json::array({animation});
    FixtureDirectory directory;
    std::string error;
    EXPECT_FALSE(levelkit::writeSheetDocument(unknownFrame, directory.path(), &error));
    EXPECT_EQ(error, "sheet \"s\" has no sprite \"b\"");
}

// Builds a 3 × 1-point sheet by hand. "drawn" sits at x 0 with a picture for scale 2; "plain" sits
// at x 2 with only a flat colour. At scale 2 the whole image is 6 × 2 pixels.
TEST(LevelKitSheetLayout, SpritesWithPicturesAreDrawnFromThemAtTheImageScale) {
    levelkit::PackedSheet sheet;
    sheet.width = 3;
    sheet.height = 1;
    levelkit::PackedSprite drawn;
    drawn.name = "drawn";
    drawn.width = 1;
    drawn.height = 1;
    // At scale 2 the sprite is 2 × 2 pixels: red, green on the top row, blue, white below.
    drawn.pictures[2] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    levelkit::PackedSprite plain = drawn;
    plain.name = "plain";
    plain.x = 2;
    plain.pictures.clear();
    plain.rgba = {9, 9, 9, 255};
    sheet.sprites = {drawn, plain};

    // 6 wide × 2 high × 4 bytes gives 48.
    const std::vector<std::uint8_t> pixels = sheet.bottomUpPixels(2);
    ASSERT_EQ(pixels.size(), 6u * 2u * 4u);
    const auto pixel = [&](int x, int yFromTop) {
        // Rows are stored bottom-up, so the top row (yFromTop 0) is stored second; offset = ((1 −
        // y) × 6 + x) × 4, e.g. pixel(1, 0) starts at (6 + 1) × 4 = 28.
        const std::size_t offset = (static_cast<std::size_t>(1 - yFromTop) * 6 + x) * 4;
        return std::vector<int>(pixels.begin() + offset, pixels.begin() + offset + 4);
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(1, 0), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(0, 1), (std::vector<int>{0, 0, 255, 255}));
    // Point x 1 (pixels 2 and 3) belongs to no sprite and stays transparent. plain's point x 2
    // covers pixels 4 and 5 and is filled with its colour.
    EXPECT_EQ(pixel(2, 1), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(pixel(5, 1), (std::vector<int>{9, 9, 9, 255}));

    // Four bytes no longer cover 2 × 2 pixels, so building the pixels throws, and writing the
    // image returns false with this reason.
    sheet.sprites[0].pictures[2].resize(4);
    EXPECT_THROW(sheet.bottomUpPixels(2), std::invalid_argument);
    FixtureDirectory directory;
    std::string error;
    EXPECT_FALSE(levelkit::writeSheetImage(sheet, 2, directory.file("s.png"), &error));
    EXPECT_EQ(error, "sprite \"drawn\" has a picture of the wrong size at scale 2");
}

// Writes the example hero description into a fresh directory and reads back its document
// Hero.sheet. TearDown releases the document only when SetUp got that far.
class SheetDocumentWriter : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(levelkit::writeSheetDocument(readJson(examplePath("hero.sheet.json")), directory.path(), &error))
            << error;
        document = gx::GxDictionary::createWithContentsOfFileThreadSafe(directory.file("Hero.sheet").c_str());
        ASSERT_NE(document, nullptr);
    }
    void TearDown() override {
        if (document != nullptr) {
            document->release();
        }
    }

    FixtureDirectory directory;
    gx::GxDictionary* document = nullptr;
};

// idle is 24 × 32 at x 0, so jump starts at 24 + 1 = 25. Frames are written as "{{x,y},{w,h}}".
// PhysicProperties appears only for a sprite that has physics keys: jump has none, idle has
// FixedRot.
TEST_F(SheetDocumentWriter, SpritesCarryTheirFrameInTheSheetImageAndTheirOwnKeys) {
    gx::GxDictionary* sheet = element(document, "SHEETS_INFO", 0);
    EXPECT_EQ(text(sheet, "SheetName"), "hero");
    EXPECT_EQ(text(sheet, "SheetImage"), "hero.png");
    gx::GxDictionary* sprites = child(sheet, "Sheet_Sprites_Info");
    ASSERT_NE(sprites, nullptr);

    gx::GxDictionary* jump = child(child(sprites, "jump"), "TextureProperties");
    EXPECT_EQ(text(jump, "Frame"), "{{25,0},{24,28}}");
    EXPECT_EQ(text(jump, "SpriteSize"), "{24,28}");
    EXPECT_EQ(text(jump, "TextureOffset"), "{0,0}");
    EXPECT_EQ(text(jump, "IsRotated"), "false");
    EXPECT_EQ(text(jump, "Tag"), "1");
    EXPECT_EQ(child(child(sprites, "jump"), "PhysicProperties"), nullptr);
    EXPECT_EQ(text(child(child(sprites, "idle"), "PhysicProperties"), "FixedRot"), "true");
}

// Each animation frame repeats the frame rectangle of its sprite and carries its own delay count
// and offset; here the second frame has delay 2 and the first has delay 1.
TEST_F(SheetDocumentWriter, AnimationFramesRepeatTheirSpriteFrames) {
    gx::GxDictionary* run = element(document, "ST_ANIMATIONS_LIST", 0);
    EXPECT_EQ(text(run, "UniqueName"), "run");
    EXPECT_EQ(text(run, "SheetName"), "hero");
    EXPECT_EQ(text(run, "SheetImage"), "hero.png");
    EXPECT_EQ(text(run, "DelayPerUnit"), "0.1");
    EXPECT_EQ(text(run, "Loop"), "true");
    EXPECT_EQ(text(run, "Repetitions"), "0");
    EXPECT_EQ(text(run, "RestoreOriginalFrame"), "false");
    gx::GxDictionary* second = element(run, "Frames", 1);
    EXPECT_EQ(text(second, "spriteframe"), "jump");
    EXPECT_EQ(text(second, "Frame"), "{{25,0},{24,28}}");
    EXPECT_EQ(text(second, "delayPerUnit"), "2");
    EXPECT_EQ(text(second, "offset"), "{1,-1}");
    EXPECT_EQ(text(element(run, "Frames", 0), "delayPerUnit"), "1");
}

// The width is 24 + 1 + 24 = 49, and the height is the taller sprite, idle's 32. Column 24 is the
// gap between sprites. jump is only 28 high, so rows 28 and below under it stay transparent, as
// pixel (48, 28) shows.
TEST_F(SheetDocumentWriter, TheSheetImageHoldsEachSpriteInItsColourAndEmptyPadding) {
    auto* image = new gx::GxImage();
    ASSERT_TRUE(image->initWithImageFile(directory.file("hero.png").c_str()));
    ASSERT_EQ(image->getWidth(), 49);
    ASSERT_EQ(image->getHeight(), 32);
    const auto pixel = [&](int x, int y) {
        const unsigned char* rgba = image->getData() + (y * image->getWidth() + x) * 4;
        return std::vector<int>(rgba, rgba + 4);
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{40, 120, 220, 255}));
    EXPECT_EQ(pixel(23, 31), (std::vector<int>{40, 120, 220, 255}));
    EXPECT_EQ(pixel(24, 0), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(pixel(25, 0), (std::vector<int>{220, 120, 40, 255}));
    EXPECT_EQ(pixel(48, 27), (std::vector<int>{220, 120, 40, 255}));
    EXPECT_EQ(pixel(48, 28), (std::vector<int>{0, 0, 0, 0}));
    image->release();
}

// Builds the catalogue straight from the example description; no files are written.
levelkit::SheetCatalog heroCatalog() {
    levelkit::SheetCatalog catalog;
    levelkit::addToCatalog(catalog, readJson(examplePath("hero.sheet.json")));
    return catalog;
}

// An empty catalogue still fills in every root default and every sprite default. A sprite that
// names no sheet gets no SheetImage.
TEST(LevelKitLevel, MissingRootKeysAndSpriteKeysGetTheirNeutralValues) {
    const json level = levelkit::completedLevelDescription(
        {{"NODES_INFO", {{{"NodeType", "LVLayer"}, {"Children", {{{"NodeType", "LVSprite"}}}}}}}}, {});
    EXPECT_EQ(level["Author"], "noxvale team");
    EXPECT_EQ(level["CreatedWith"], "LevelEditor");
    EXPECT_EQ(level["ScenePreference"]["SafeFrame"], json({480, 320}));
    EXPECT_EQ(level["JOINTS_INFO"], json::array());
    EXPECT_EQ(level["PARALLAX_INFO"], json::array());
    EXPECT_EQ(level["Gravity"], json({0, -10}));
    const json& node = level["NODES_INFO"][0]["Children"][0];
    EXPECT_EQ(node["TextureProperties"],
              json({{"Position", {0, 0}}, {"Scale", {1, 1}}, {"TextureOffset", {0, 0}}, {"IsDrawable", true},
                    {"Opacity", 1}, {"Color", {1, 1, 1, 1}}}));
    EXPECT_EQ(node["PhysicProperties"], json::object());
    EXPECT_FALSE(node.contains("SheetImage"));
}

// The sprite takes jump's image, frame and size from the catalogue and keeps its own Position, and
// the level keeps its own gravity. The batch takes the sheet's image, while its child keeps its
// own "own.png" yet still gets idle's frame, 0,0,24,32.
TEST(LevelKitLevel, SpritesAndBatchesOfCataloguedSheetsTakeFramesAndImages) {
    const json ownSprite = {{"NodeType", "LVSprite"},
                            {"STSceneName", "Hero.sheet"},
                            {"STSheetName", "hero"},
                            {"STSpriteName", "jump"},
                            {"TextureProperties", {{"Position", {5, 6}}}}};
    const json batchedSprite = {{"NodeType", "LVSprite"},
                                {"STSceneName", "Hero.sheet"},
                                {"STSheetName", "hero"},
                                {"STSpriteName", "idle"},
                                {"SheetImage", "own.png"}};
    const json batch = {{"NodeType", "LVBatch"},
                        {"STScene", "Hero.sheet"},
                        {"SheetName", "hero"},
                        {"Children", json::array({batchedSprite})}};
    const json layer = {{"NodeType", "LVLayer"}, {"Children", json::array({ownSprite, batch})}};
    const json description = {{"Gravity", {0, -4}}, {"NODES_INFO", json::array({layer})}};
    const json level = levelkit::completedLevelDescription(description, heroCatalog());
    EXPECT_EQ(level["Gravity"], json({0, -4}));
    const json& sprite = level["NODES_INFO"][0]["Children"][0];
    EXPECT_EQ(sprite["SheetImage"], "hero.png");
    EXPECT_EQ(sprite["TextureProperties"]["Frame"], json({25, 0, 24, 28}));
    EXPECT_EQ(sprite["TextureProperties"]["SpriteSize"], json({24, 28}));
    EXPECT_EQ(sprite["TextureProperties"]["Position"], json({5, 6}));
    const json& completedBatch = level["NODES_INFO"][0]["Children"][1];
    EXPECT_EQ(completedBatch["SheetImage"], "hero.png");
    EXPECT_EQ(completedBatch["Children"][0]["SheetImage"], "own.png");
    EXPECT_EQ(completedBatch["Children"][0]["TextureProperties"]["Frame"], json({0, 0, 24, 32}));
}

// An unknown sprite, an unknown sheet in a sprite, and an unknown sheet in a batch each throw. A
// sprite of a document the catalogue does not hold is not checked at all.
TEST(LevelKitLevel, NamesMissingFromACataloguedSheetDocumentAreRefused) {
    const json strangers[] = {
        {{"NodeType", "LVSprite"}, {"STSceneName", "Hero.sheet"}, {"STSheetName", "hero"}, {"STSpriteName", "fly"}},
        {{"NodeType", "LVSprite"}, {"STSceneName", "Hero.sheet"}, {"STSheetName", "ghost"}, {"STSpriteName", "idle"}},
        {{"NodeType", "LVBatch"}, {"STScene", "Hero.sheet"}, {"SheetName", "ghost"}},
    };
    for (const json& stranger : strangers) {
        SCOPED_TRACE(stranger.dump());
        EXPECT_THROW(levelkit::completedLevelDescription({{"NODES_INFO", json::array({stranger})}}, heroCatalog()),
                     std::invalid_argument);
    }
    const json elsewhere = {{"NodeType", "LVSprite"}, {"STSceneName", "Other.sheet"}, {"STSpriteName", "fly"}};
    EXPECT_NO_THROW(levelkit::completedLevelDescription({{"NODES_INFO", json::array({elsewhere})}}, heroCatalog()));
}

// Runs the program through the shell with stderr discarded. It returns the exit code, or -1 when
// the program did not exit normally.
int runKit(const std::string& arguments) {
    const int status = std::system((std::string("\"") + LEVELKIT_PROGRAM + "\" " + arguments + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// "sheet" writes Hero.sheet and hero.png into the directory. "level" takes the description, the
// output file and the sheet descriptions to complete against. The checks read the values of the
// example files back from the written level.
TEST(LevelKitProgram, WritesTheExampleSheetAndLevel) {
    FixtureDirectory directory;
    ASSERT_EQ(runKit("sheet \"" + examplePath("hero.sheet.json") + "\" \"" + directory.path() + "\""), 0);
    ASSERT_EQ(runKit("level \"" + examplePath("first.level.json") + "\" \"" + directory.file("first.plist") + "\" \"" +
                     examplePath("hero.sheet.json") + "\""),
              0);

    const std::string levelPath = directory.file("first.plist");
    gx::GxDictionary* level = gx::GxDictionary::createWithContentsOfFileThreadSafe(levelPath.c_str());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(text(level, "CreatedWith"), "LevelEditor");
    // Four numbers are written in the rectangle form, as two pairs.
    EXPECT_EQ(text(child(level, "ScenePreference"), "BackgroundColor"), "{{0.5,0.25},{1,0}}");
    gx::GxDictionary* hero = element(element(level, "NODES_INFO", 0), "Children", 0);
    EXPECT_EQ(text(hero, "SheetImage"), "hero.png");
    EXPECT_EQ(text(child(hero, "TextureProperties"), "Frame"), "{{0,0},{24,32}}");
    EXPECT_EQ(text(child(child(hero, "CustomClassInfo"), "ClassRepresentation"), "life"), "3");
    level->release();
    EXPECT_TRUE(std::ifstream(directory.file("Hero.sheet")).good());
    EXPECT_TRUE(std::ifstream(directory.file("hero.png")).good());
}

// Usage errors exit with 2: no arguments, a missing argument, or the unknown command "draw".
// Missing or unparsable input exits with 1. A level whose sheet description is broken leaves no
// x.plist.
TEST(LevelKitProgram, RefusesBadUsageAndUnreadableDescriptions) {
    FixtureDirectory directory;
    std::ofstream(directory.file("broken.json")) << "{ not json";
    const std::pair<std::string, int> cases[] = {
        {"", 2},
        {"sheet only-one-argument", 2},
        {"draw \"" + examplePath("hero.sheet.json") + "\" \"" + directory.path() + "\"", 2},
        {"sheet \"" + directory.file("missing.json") + "\" \"" + directory.path() + "\"", 1},
        {"sheet \"" + directory.file("broken.json") + "\" \"" + directory.path() + "\"", 1},
        {"level \"" + examplePath("first.level.json") + "\" \"" + directory.file("x.plist") + "\" \"" +
             directory.file("broken.json") + "\"",
         1},
    };
    for (const auto& [arguments, exitStatus] : cases) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(runKit(arguments), exitStatus);
    }
    EXPECT_FALSE(std::ifstream(directory.file("x.plist")).good());
}

// The window size in pixels is points × scale; for example, 568 × 320 at scale 4 gives 2272 ×
// 1280.
TEST(HeadlessLevelWindow, TakesTheChosenWindowSizeAndContentScale) {
    struct WindowCase {
        gx::GxSize points;
        float contentScale;
    };
    levelkit::HeadlessLevelWindow window;
    for (const WindowCase& chosen : {WindowCase{gx::GxSize(1024, 768), 2.0f}, WindowCase{gx::GxSize(480, 320), 1.0f},
                                     WindowCase{gx::GxSize(568, 320), 4.0f}}) {
        SCOPED_TRACE(chosen.contentScale);
        // open is called again on the same window for each case, and close comes only once, after
        // the last case.
        ASSERT_TRUE(window.open(chosen.points, chosen.contentScale));
        gx::GxDirector* director = window.director();
        EXPECT_TRUE(director->getWinSize().equals(chosen.points));
        EXPECT_FLOAT_EQ(director->getContentScaleFactor(), chosen.contentScale);
        EXPECT_TRUE(director->getWinSizeInPixels().equals(
            gx::GxSize(chosen.points.width * chosen.contentScale, chosen.points.height * chosen.contentScale)));
        window.tick();
    }
    window.close();
    EXPECT_FALSE(window.isOpen());
}

}  // namespace
