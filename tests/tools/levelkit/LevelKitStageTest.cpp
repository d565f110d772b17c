// The level kit's stages: templates and filled grounds resolved, names checked against the bundle's
// sheet documents and images and against the stage itself, one line naming the stage and the missing
// name when one is missing.
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "platform/linux/PngWriter.h"
#include "tests/levels/FixtureDirectory.h"
#include "tools/levelkit/BundleCatalog.h"
#include "tools/levelkit/SheetWriter.h"
#include "tools/levelkit/StageWriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

using levels::test::FixtureDirectory;
using nlohmann::json;

// An animation frame that shows the named sprite for one delay unit.
json frameOf(const char* sprite) {
    return {{"sprite", sprite}, {"delay", 1}};
}

// A bundle of one sheet document and one plain image of 40 × 30 points.
class StageBundle : public ::testing::Test {
protected:
    // Writes the sheet document Things.sheet and a 40 × 30 image into the fixture directory, then
    // adds both files to the catalogue that stage writing checks names against. Every stage in
    // these tests is checked against this catalogue only.
    void SetUp() override {
        // The sheet "things" holds hero (48 × 60), box (32 × 32) and gem (16 × 16); the animations
        // are spin and atomend. With "once" set to true, the gem asks for moleculeend, which this
        // document lacks (see the ItemEnd fault), so the good stage keeps "once" false.
        const json sheet = {
            {"document", "Things.sheet"},
            {"sheets", {{{"name", "things"},
                         {"image", "things.png"},
                         {"sprites", {{{"name", "hero.png"}, {"size", {48, 60}}},
                                      {{"name", "box.png"}, {"size", {32, 32}}},
                                      {{"name", "gem.png"}, {"size", {16, 16}}}}}}}},
            {"animations", {{{"name", "spin"}, {"sheet", "things"}, {"delay", 0.1}, {"frames", {frameOf("gem.png")}}},
                            {{"name", "atomend"}, {"sheet", "things"}, {"delay", 0.1}, {"frames", {frameOf("gem.png")}}}}}};
        std::string error;
        ASSERT_TRUE(levelkit::writeSheetDocument(sheet, directory.path(), &error)) << error;
        // Every byte of the pixel data is 200, so the image is uniform whatever the row order.
        ASSERT_TRUE(gx::platform::writePngFromBottomUpRows(directory.file("sky.png"), 40, 30,
                                                           std::vector<std::uint8_t>(40 * 30 * 4, 200)));
        // Only these two files are in the bundle, so any other sheet document or image a stage
        // names counts as missing.
        levelkit::addBundleFile(bundle, directory.file("Things.sheet"));
        levelkit::addBundleFile(bundle, directory.file("sky.png"));
    }

    // A stage that names only what the bundle and the stage hold.
    static json goodStage() {
        // The template supplies node type, sheet document and sheet; each child naming it adds its
        // own keys, which win over the template's (the Position check below shows this).
        const json thing = {{"NodeType", "LVSprite"}, {"STSceneName", "Things.sheet"}, {"STSheetName", "things"}};
        // Child order matters because the fault pointers address children by index: 0 hero
        // "Acharacter", 1 box1, 2 box2 following the bezier "track", 3 gem with an animation and
        // item settings, 4 lever targeting box2, 5 the plain image sky, 6 the ground filled down
        // to 100, 7 the path "track".
        const json children = json::array({
            {{"Template", "thing"}, {"UniqueName", "Acharacter"}, {"STSpriteName", "hero.png"}, {"TextureProperties", {{"Tag", 1}}}},
            {{"Template", "thing"}, {"UniqueName", "box1"}, {"STSpriteName", "box.png"}, {"TextureProperties", {{"Position", {10, 20}}}}},
            {{"Template", "thing"}, {"UniqueName", "box2"}, {"STSpriteName", "box.png"}, {"PathProperties", {{"PathName", "track"}}}},
            {{"Template", "thing"}, {"UniqueName", "gem"}, {"STSpriteName", "gem.png"},
             {"AnimationsProperties", {{"STScene", "Things.sheet"}, {"AnimName", "spin"}}},
             {"CustomClassInfo", {{"ClassName", "LVItemInfo"}, {"ClassRepresentation", {{"once", false}}}}}},
            {{"Template", "thing"}, {"UniqueName", "lever"}, {"STSpriteName", "box.png"},
             {"CustomClassInfo", {{"ClassName", "LVPathInfo"}, {"ClassRepresentation", {{"targetName", "box2"}}}}}},
            {{"NodeType", "LVSprite"}, {"UniqueName", "sky"}, {"IsSTSprite", true}, {"SheetImage", "sky.png"}},
            {{"NodeType", "LVBezier"}, {"FillTo", 100},
             {"TextureProperties", {{"UniqueName", "ground"}, {"IsSimpleLine", true}, {"ImageFile", "sky.png"}}},
             {"Curves", {{{"StartPoint", {0, 50}}, {"EndPoint", {40, 60}}}, {{"StartPoint", {40, 60}}, {"EndPoint", {80, 50}}}}}},
            {{"NodeType", "LVBezier"}, {"TextureProperties", {{"UniqueName", "track"}, {"IsPath", true}, {"IsSimpleLine", true}}},
             {"Curves", {{{"StartPoint", {0, 0}}, {"EndPoint", {0, 40}}}}}},
        });
        // The joint "gearing" couples "hinge" and "slide", both listed before it; the GearJoint
        // fault shows that a coupled joint must come earlier. The parallax "back" moves the sprite
        // "sky".
        return {{"Templates", {{"thing", thing}}},
                {"NODES_INFO", {{{"NodeType", "LVLayer"}, {"Children", children}}}},
                {"JOINTS_INFO", {{{"UniqueName", "hinge"}, {"Type", 1}, {"ObjectA", "box1"}, {"ObjectB", "box2"}, {"AnchorA", {0, 0}}, {"AnchorB", {0, 0}}},
                                 {{"UniqueName", "slide"}, {"Type", 2}, {"ObjectA", "box1"}, {"ObjectB", "gem"}, {"AnchorA", {0, 0}}, {"AnchorB", {0, 0}}, {"Axis", {0, 1}}},
                                 {{"UniqueName", "gearing"}, {"Type", 4}, {"ObjectA", "box2"}, {"ObjectB", "gem"}, {"JointA", "hinge"}, {"JointB", "slide"}}}},
                {"PARALLAX_INFO", {{{"UniqueName", "back"}, {"Sprites", {{{"SpriteName", "sky"}, {"RatioX", -1}, {"RatioY", -1}}}}}}}};
    }

    FixtureDirectory directory;
    levelkit::BundleCatalog bundle;
};

TEST_F(StageBundle, GoodStageIsWrittenWithTemplatesFramesAndFilledGround) {
    const std::string output = directory.file("good.plist");
    std::string error;
    // Writing checks and writes the file; levelOfStageInBundle then gives the resolved level as
    // JSON from the same stage and bundle for the checks below.
    ASSERT_TRUE(levelkit::writeStageDocument(goodStage(), bundle, "good", output, &error)) << error;
    const json level = levelkit::levelOfStageInBundle(goodStage(), bundle);
    EXPECT_FALSE(level.contains("Templates"));
    const json& children = level["NODES_INFO"][0]["Children"];
    EXPECT_EQ(children[1]["STSceneName"], "Things.sheet") << "a template's keys";
    EXPECT_EQ(children[1]["TextureProperties"]["Position"], json({10, 20})) << "the node's own keys win";
    // The sky names no frame, so it takes the whole 40 × 30 of sky.png.
    EXPECT_EQ(children[5]["TextureProperties"]["Frame"], json({0, 0, 40, 30})) << "a plain image's whole size";
    // Two segments down to the fill's height, two triangles each.
    EXPECT_FALSE(children[6].contains("FillTo"));
    // Worked: the segment (0,50)–(40,60) filled to 100 gives triangles (0,50),(40,60),(40,100) and
    // (0,50),(40,100),(0,100); the second segment gives the same pattern from x 40 to 80. The
    // FillTo key itself is dropped.
    EXPECT_EQ(children[6]["PhysicsProperties"]["TileVertices"],
              json({{{0, 50}, {40, 60}, {40, 100}}, {{0, 50}, {40, 100}, {0, 100}},
                    {{40, 60}, {80, 50}, {80, 100}}, {{40, 60}, {80, 100}, {40, 100}}}));

    // Reads the written property list back through the engine's own loader. Child 0, the hero,
    // named no image, yet it carries the image of its sheet document.
    gx::GxDictionary* document = gx::GxDictionary::createWithContentsOfFileThreadSafe(output.c_str());
    ASSERT_NE(document, nullptr);
    auto* layer = dynamic_cast<gx::GxDictionary*>(dynamic_cast<gx::GxArray*>(document->objectForKey("NODES_INFO"))->objectAtIndex(0));
    auto* hero = dynamic_cast<gx::GxDictionary*>(dynamic_cast<gx::GxArray*>(layer->objectForKey("Children"))->objectAtIndex(0));
    EXPECT_EQ(hero->valueForKey("SheetImage")->getString(), "things.png") << "the sheet document's image";
    document->release();
}

// One broken name: "pointer" is a JSON pointer into goodStage, "value" replaces what is there, and
// "line" is the expected message after "stage bad: ".
struct Fault {
    const char* name;
    const char* pointer;
    json value;
    const char* line;
};

// Inherits StageBundle's fixture, so every fault runs against the same two-file bundle.
class StageFaults : public StageBundle, public ::testing::WithParamInterface<Fault> {};

// Each fault must make writing fail, leave exactly one line naming the stage, and leave no output
// file behind.
TEST_P(StageFaults, StopTheStageWithOneLineNamingIt) {
    json stage = goodStage();
    // Assigning through json_pointer replaces the value at that path; for example,
    // "/JOINTS_INFO/0/ObjectB" changes hinge's second sprite.
    stage[json::json_pointer(GetParam().pointer)] = GetParam().value;
    const std::string output = directory.file("bad.plist");
    std::string error;
    EXPECT_FALSE(levelkit::writeStageDocument(stage, bundle, "bad", output, &error));
    EXPECT_EQ(error, std::string("stage bad: ") + GetParam().line);
    EXPECT_FALSE(std::filesystem::exists(output));
}

// Hero renames child 0, so no "Acharacter" remains. ItemEnd sets once to true, and the gem then
// asks for moleculeend. FillAboveGround sets 55, which falls between the curve's y values 50 and
// 60, while the accepted 100 lies past both. The lambda names each case for test output.
INSTANTIATE_TEST_SUITE_P(
    Names, StageFaults,
    ::testing::Values(
        Fault{"SheetDocument", "/NODES_INFO/0/Children/1/STSceneName", "Missing.sheet",
              "sprite \"box1\" names the sheet document \"Missing.sheet\", which the bundle lacks"},
        Fault{"Sheet", "/NODES_INFO/0/Children/1/STSheetName", "stuff",
              "sprite \"box1\" names the sheet \"stuff\", which Things.sheet lacks"},
        Fault{"Sprite", "/NODES_INFO/0/Children/1/STSpriteName", "ghost.png",
              "sprite \"box1\" names the sprite \"ghost.png\", which sheet \"things\" of Things.sheet lacks"},
        Fault{"Animation", "/NODES_INFO/0/Children/3/AnimationsProperties/AnimName", "dance",
              "sprite \"gem\" names the animation \"dance\", which Things.sheet lacks"},
        Fault{"ItemEnd", "/NODES_INFO/0/Children/3/CustomClassInfo/ClassRepresentation/once", true,
              "sprite \"gem\" names the animation \"moleculeend\", which Things.sheet lacks"},
        Fault{"Image", "/NODES_INFO/0/Children/5/SheetImage", "moon.png",
              "sprite \"sky\" names the image \"moon.png\", which the bundle lacks"},
        Fault{"GroundImage", "/NODES_INFO/0/Children/6/TextureProperties/ImageFile", "moon.png",
              "bezier \"ground\" names the image \"moon.png\", which the bundle lacks"},
        Fault{"Target", "/NODES_INFO/0/Children/4/CustomClassInfo/ClassRepresentation/targetName", "nobody",
              "sprite \"lever\" names the sprite \"nobody\", which the stage lacks"},
        Fault{"Path", "/NODES_INFO/0/Children/2/PathProperties/PathName", "nowhere",
              "sprite \"box2\" moves along the bezier \"nowhere\", which the stage lacks"},
        Fault{"JointSprite", "/JOINTS_INFO/0/ObjectB", "nobody",
              "joint \"hinge\" names the sprite \"nobody\", which the stage lacks"},
        Fault{"GearJoint", "/JOINTS_INFO/2/JointB", "later",
              "joint \"gearing\" couples the joint \"later\", which no earlier joint of the stage is"},
        Fault{"ParallaxSprite", "/PARALLAX_INFO/0/Sprites/0/SpriteName", "clouds",
              "parallax \"back\" names the sprite \"clouds\", which the stage lacks"},
        Fault{"Hero", "/NODES_INFO/0/Children/0/UniqueName", "someone", "it has no hero \"Acharacter\""},
        Fault{"Template", "/NODES_INFO/0/Children/1/Template", "nothing", "no template \"nothing\""},
        Fault{"FillAboveGround", "/NODES_INFO/0/Children/6/FillTo", 55, "a fill must not lie above its curve"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

// addBundleFile throws invalid_argument for a file it cannot classify or read: an unknown
// extension, a sheet that is not a property list, a png that is not an image, or a file that does
// not exist. Each name gets a fresh catalogue.
TEST_F(StageBundle, BundleFilesThatAreNeitherSheetsNorImagesAreRefused) {
    std::ofstream(directory.file("notes.txt")) << "words";
    std::ofstream(directory.file("broken.sheet")) << "not a property list";
    std::ofstream(directory.file("broken.png")) << "not an image";
    for (const char* name : {"notes.txt", "broken.sheet", "broken.png", "missing.png"}) {
        SCOPED_TRACE(name);
        levelkit::BundleCatalog catalog;
        EXPECT_THROW(levelkit::addBundleFile(catalog, directory.file(name)), std::invalid_argument);
    }
}

// Runs the built level kit through the shell with stderr merged into stdout, collects all output,
// and reports the exit status. The status is -1 when popen failed or the program did not exit
// normally. The program path is quoted so spaces in it survive.
std::string runKit(const std::string& arguments, int* status) {
    FILE* pipe = popen((std::string("\"") + LEVELKIT_PROGRAM + "\" " + arguments + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[256];
    // fgets reads at most 255 characters per call, so a long line arrives in pieces; appending
    // keeps it whole.
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int result = pipe != nullptr ? pclose(pipe) : -1;
    *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

// The program takes "stage <description> <output> <bundle files…>". stage902 differs from the good
// stage only in hinge's ObjectA. The whole output must be that one line with the "levelkit: "
// prefix, using stage902, the stem both its file names share.
TEST_F(StageBundle, ProgramWritesAGoodStageAndNamesTheStageOfABadOne) {
    std::ofstream(directory.file("stage901.json")) << goodStage().dump();
    json bad = goodStage();
    bad["JOINTS_INFO"][0]["ObjectA"] = "nobody";
    std::ofstream(directory.file("stage902.json")) << bad.dump();
    // The same two bundle files as the fixture, each quoted.
    const std::string files = " \"" + directory.file("Things.sheet") + "\" \"" + directory.file("sky.png") + "\"";

    int status = -1;
    runKit("stage \"" + directory.file("stage901.json") + "\" \"" + directory.file("stage901.plist") + "\"" + files,
           &status);
    EXPECT_EQ(status, EXIT_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(directory.file("stage901.plist")));

    const std::string said = runKit(
        "stage \"" + directory.file("stage902.json") + "\" \"" + directory.file("stage902.plist") + "\"" + files, &status);
    EXPECT_NE(status, EXIT_SUCCESS);
    // Merged output means any extra text on stderr would break this exact match.
    EXPECT_EQ(said, "levelkit: stage stage902: joint \"hinge\" names the sprite \"nobody\", which the stage lacks\n");
    EXPECT_FALSE(std::filesystem::exists(directory.file("stage902.plist")));
}

}  // namespace
