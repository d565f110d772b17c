/*
 * Exercises the artkit library directly, without running the tool. planSheet is checked for
 * packing, order independence and its limits. SvgSource is checked for reading a design size and
 * drawing it at each scale, and readGroup for how it refuses malformed group descriptions.
 * buildGroup is checked for the sheets, frame lists, documents and images it writes per
 * resolution, for byte-identical output from repeated builds, and for the contact sheets made from
 * its results. Every expected failure is caught as an ArtError through failureOf and compared by
 * its message, which names the file or group at fault.
 */
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxImage.h"
#include "engine/core/GxString.h"
#include "tests/tools/artkit/ArtFixtures.h"
#include "tools/artkit/ArtError.h"
#include "tools/artkit/ArtGroup.h"
#include "tools/artkit/ContactSheet.h"
#include "tools/artkit/GroupBuilder.h"
#include "tools/artkit/SheetPlan.h"
#include "tools/artkit/SvgRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>

namespace artkit::test {

namespace {

namespace fs = std::filesystem;

// Returns the message of the ArtError that the action throws, or "no failure" when it returns
// normally, so a missing refusal shows up as a mismatched string. Exceptions of any other type are
// not caught here, so they fail the test.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ArtError& failure) {
        return failure.what();
    }
    return "no failure";
}

// Reads the RGBA bytes at (x, y), with four bytes per pixel in rows of getWidth() pixels. If the
// image file cannot be read, it returns {-1, -1, -1, -1}, which no expected colour equals.
std::array<int, 4> pixelAt(const std::string& imagePath, int x, int y) {
    auto* image = new gx::GxImage();
    std::array<int, 4> rgba{-1, -1, -1, -1};
    if (image->initWithImageFile(imagePath.c_str())) {
        // Byte offset worked through: in an image 40 pixels wide, pixel (3, 2) starts at (2 * 40 +
        // 3) * 4 = 332.
        const unsigned char* pixel = image->getData() + (y * image->getWidth() + x) * 4;
        rgba = {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
    image->release();
    return rgba;
}

// A null dictionary gives "no dictionary" instead of a dereference, so a chain of child() lookups
// that finds nothing ends in a failed comparison.
std::string text(gx::GxDictionary* dictionary, const std::string& key) {
    return dictionary != nullptr ? dictionary->valueForKey(key)->getString() : "no dictionary";
}

// The dynamic_cast turns an entry that is not a dictionary into null, which the next child() or
// text() call passes on as a miss.
gx::GxDictionary* child(gx::GxDictionary* dictionary, const std::string& key) {
    return dictionary != nullptr ? dynamic_cast<gx::GxDictionary*>(dictionary->objectForKey(key)) : nullptr;
}

// Each rectangle is grown by kFramePadding on its right and bottom before the usual interval test,
// so frames closer than the padding count as overlapping. For example, with a at x 0 and width 10,
// b must start at x 10 + kFramePadding or further to the right.
bool overlap(const PlacedFrame& a, const PlacedFrame& b) {
    return a.x < b.x + b.box.width + kFramePadding && b.x < a.x + a.box.width + kFramePadding &&
           a.y < b.y + b.box.height + kFramePadding && b.y < a.y + a.box.height + kFramePadding;
}

// 40 boxes with mixed sizes: widths 8 to 97 and heights 6 to 75, e.g. index 1 is 15 × 19. The plan
// must return them in input order, each inside the sheet and padded apart from every earlier one.
TEST(ArtSheetPlan, FramesGetPaddedPlacesInsideTheSmallestSheetWhateverTheirOrder) {
    std::vector<FrameBox> boxes;
    for (int index = 0; index < 40; ++index) {
        boxes.push_back({"f" + std::to_string(index), "f.svg", 8 + (index * 7) % 90, 6 + (index * 13) % 70});
    }
    const SheetPlan plan = planSheet(boxes, "group");
    ASSERT_EQ(plan.frames.size(), boxes.size());
    long area = 0;
    for (std::size_t index = 0; index < plan.frames.size(); ++index) {
        const PlacedFrame& frame = plan.frames[index];
        EXPECT_EQ(frame.box.name, boxes[index].name);
        EXPECT_LE(frame.x + frame.box.width, plan.width);
        EXPECT_LE(frame.y + frame.box.height, plan.height);
        area += static_cast<long>(frame.box.width) * frame.box.height;
        for (std::size_t other = 0; other < index; ++other) {
            EXPECT_FALSE(overlap(frame, plan.frames[other])) << frame.box.name << " " << plan.frames[other].box.name;
        }
    }
    EXPECT_LE(plan.width, kLargestSheetPoints);
    EXPECT_LE(plan.height, kLargestSheetPoints);
    // Shelves waste some room, but not most of it.
    EXPECT_GT(static_cast<double>(area) / (static_cast<double>(plan.width) * plan.height), 0.6);

    // Planning the same boxes in reverse must give the same sheet size and put the first box (now
    // last) at the same place, so placement cannot depend on input order.
    std::vector<FrameBox> reversed(boxes.rbegin(), boxes.rend());
    const SheetPlan again = planSheet(reversed, "group");
    EXPECT_EQ(again.width, plan.width);
    EXPECT_EQ(again.height, plan.height);
    EXPECT_EQ(again.frames.back().x, plan.frames.front().x);
    EXPECT_EQ(again.frames.back().y, plan.frames.front().y);
}

TEST(ArtSheetPlan, AFrameTooLargeOrTooManyFramesStopWithTheFileOrGroupNamed) {
    // The expected message implies side is 512 points: side + 1 = 513 points is 2052 px at 4x, and
    // 4 points is 16 px, against a 2048 px limit.
    const int side = kLargestSheetPoints;
    EXPECT_EQ(failureOf([&] { planSheet({{"huge.png", "art/huge.svg", side + 1, 4}}, "art"); }),
              "art/huge.svg: the frame is 2052x16 px at 4x, larger than a 2048x2048 sheet");
    // A single frame exactly as large as the sheet is still accepted.
    EXPECT_NO_THROW(planSheet({{"full.png", "art/full.svg", side, side}}, "art"));
    // Two frames of side × side/2 together cover the whole sheet before any padding, so the
    // failure names the group instead of one file.
    EXPECT_EQ(failureOf([&] {
                  planSheet({{"a.png", "art/a.svg", side, side / 2}, {"b.png", "art/b.svg", side, side / 2}}, "art");
              }),
              "art: its frames do not fit one 2048x2048 sheet at 4x; split the group");
}

// The design size comes from the svg element's width and height. render(scale) must give exactly
// width × scale by height × scale pixels, and the last pixel (bottom-right) must be the opaque
// fill colour.
TEST(ArtSvgSource, ReadsTheDesignSizeAndDrawsEachScale) {
    FixtureDirectory fixture;
    writeFile(fixture.file("box.svg"), rectangleSvg(6, 3, "#E5484D"));
    SvgSource source(fixture.file("box.svg"));
    EXPECT_EQ(source.size().width, 6);
    EXPECT_EQ(source.size().height, 3);
    for (int scale : {1, 2, 4}) {
        const Picture picture = source.render(scale);
        ASSERT_EQ(picture.width, 6 * scale);
        ASSERT_EQ(picture.height, 3 * scale);
        const std::size_t last = picture.rgba.size() - 4;
        EXPECT_EQ(std::vector<int>(picture.rgba.begin() + last, picture.rgba.end()),
                  (std::vector<int>{0xE5, 0x48, 0x4D, 255}));
    }
}

// Each source must be refused with a message that starts with the file, as named() shows it,
// followed by the problem, all on one line. The cases are: a cut-off element, a missing width, a
// width with a unit, a fractional width, and a viewBox whose size differs.
TEST(ArtSvgSource, BadSourcesAreRefusedInOneLineNamingTheFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\"", "not a readable SVG"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"/>", "the svg element needs a width in px"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4mm\" height=\"4\"/>", "the svg element needs a width in px"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4.5\" height=\"4\"/>", "the width must be a whole number"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\" viewBox=\"0 0 8 8\"/>",
         "the viewBox size differs"},
    };
    FixtureDirectory fixture;
    for (const auto& [source, problem] : cases) {
        SCOPED_TRACE(source);
        writeFile(fixture.file("bad.svg"), source);
        const std::string message = failureOf([&] { SvgSource bad(fixture.file("bad.svg")); });
        EXPECT_EQ(message.rfind(named(fixture.file("bad.svg")) + ": " + problem, 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// Each description gets a fresh fixture and a valid a.svg, so the only fault is in group.json, and
// the message must start with that file's name.
TEST(ArtGroups, MalformedDescriptionsAreRefusedNamingTheirFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"kind\": ", "not JSON: "},
        {"[\"frames\"]", "is not a JSON object"},
        {"{}", "needs a \"kind\""},
        {"{\"kind\": \"movie\"}", "unknown kind \"movie\""},
        {"{\"kind\": \"sheet\"}", "a sheet group needs a \"document\" name"},
        {"{\"kind\": \"sheet\", \"document\": \"../Escape.sheet\"}", "is not a plain file name"},
    };
    for (const auto& [description, problem] : cases) {
        SCOPED_TRACE(description);
        FixtureDirectory fixture;
        const std::string folder = makeGroup(fixture, "g", description);
        writeFile(folder + "/a.svg", rectangleSvg(4, 4, "#FFFFFF"));
        const std::string message = failureOf([&] { readGroup(folder); });
        EXPECT_EQ(message.rfind(named(folder + "/group.json") + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(problem), std::string::npos) << message;
    }
    // A well-formed frames group without any SVG is refused naming the folder, not its group.json.
    FixtureDirectory fixture;
    const std::string empty = makeGroup(fixture, "empty", "{\"kind\": \"frames\"}");
    EXPECT_EQ(failureOf([&] { readGroup(empty); }), named(empty) + ": the group has no SVG sources");
}

class ArtGroupBuild : public ::testing::Test {
protected:
    // Two frames: a red 10 × 6 and a cyan 4 × 4.
    std::string groupOf(const std::string& name, const std::string& description) {
        const std::string folder = makeGroup(fixture, name, description);
        writeFile(folder + "/red.svg", rectangleSvg(10, 6, "#E5484D"));
        writeFile(folder + "/cyan.svg", rectangleSvg(4, 4, "#6FE3E1"));
        return folder;
    }
    // With the default empty path this gives the bundle folder itself, with a trailing slash.
    std::string bundle(const std::string& path = "") const { return fixture.file("bundle/" + path); }

    FixtureDirectory fixture;
};

// For each resolution, the frame list must have format 2, point at buttons.png, and give red a
// frame and sourceSize of 10 × 6 times the scale, unrotated. The pixel at red's bottom-right
// corner and the one at cyan's origin must carry their colours in the sheet image.
TEST_F(ArtGroupBuild, AFramesGroupWritesOneSheetAndFrameListPerResolution) {
    const ArtGroup group = readGroup(groupOf("buttons", "{\"kind\": \"frames\"}"));
    buildGroup(group, bundle());
    for (const Resolution& resolution : kResolutions) {
        SCOPED_TRACE(resolution.folder);
        const std::string folder = std::string(resolution.folder) + "/";
        gx::GxDictionary* list =
            gx::GxDictionary::createWithContentsOfFileThreadSafe(bundle(folder + "buttons.plist").c_str());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(text(child(list, "metadata"), "format"), "2");
        EXPECT_EQ(text(child(list, "metadata"), "textureFileName"), "buttons.png");
        gx::GxDictionary* red = child(child(list, "frames"), "red.png");
        const gx::GxRect frame = gx::GxRectFromString(text(red, "frame").c_str());
        const int scale = resolution.scale;
        EXPECT_EQ(frame.size.width, 10 * scale);
        EXPECT_EQ(frame.size.height, 6 * scale);
        EXPECT_EQ(text(red, "sourceSize"), "{" + std::to_string(10 * scale) + "," + std::to_string(6 * scale) + "}");
        EXPECT_EQ(text(red, "rotated"), "false");
        EXPECT_EQ(pixelAt(bundle(folder + "buttons.png"), static_cast<int>(frame.origin.x + frame.size.width - 1),
                          static_cast<int>(frame.origin.y + frame.size.height - 1)),
                  (std::array<int, 4>{0xE5, 0x48, 0x4D, 255}));
        const gx::GxRect cyan =
            gx::GxRectFromString(text(child(child(list, "frames"), "cyan.png"), "frame").c_str());
        EXPECT_EQ(pixelAt(bundle(folder + "buttons.png"), static_cast<int>(cyan.origin.x), static_cast<int>(cyan.origin.y)),
                  (std::array<int, 4>{0x6F, 0xE3, 0xE1, 255}));
        list->release();
    }
}

// The sheet document is written once, in points, so red's frame is 10 × 6 whatever the scale. The
// per-sprite "physics" and "texture" entries reappear under PhysicProperties and
// TextureProperties, and the animation is kept by its name.
TEST_F(ArtGroupBuild, ASheetGroupWritesOneDocumentInPointsAndItsImageAtEachScale) {
    const ArtGroup group = readGroup(groupOf("hero", R"({"kind": "sheet", "document": "Hero.sheet",
        "sprites": {"red.png": {"physics": {"HandledByST": true}, "texture": {"Tag": 3}}},
        "animations": [{"name": "blink", "sheet": "hero", "frames": [{"sprite": "red.png"}, {"sprite": "cyan.png"}]}]})"));
    buildGroup(group, bundle());
    gx::GxDictionary* document = gx::GxDictionary::createWithContentsOfFileThreadSafe(bundle("Hero.sheet").c_str());
    ASSERT_NE(document, nullptr);
    auto* sheets = dynamic_cast<gx::GxArray*>(document->objectForKey("SHEETS_INFO"));
    ASSERT_NE(sheets, nullptr);
    auto* sheet = dynamic_cast<gx::GxDictionary*>(sheets->objectAtIndex(0));
    EXPECT_EQ(text(sheet, "SheetName"), "hero");
    EXPECT_EQ(text(sheet, "SheetImage"), "hero.png");
    gx::GxDictionary* red = child(child(sheet, "Sheet_Sprites_Info"), "red.png");
    EXPECT_EQ(text(child(red, "PhysicProperties"), "HandledByST"), "true");
    EXPECT_EQ(text(child(red, "TextureProperties"), "Tag"), "3");
    const gx::GxRect frame = gx::GxRectFromString(text(child(red, "TextureProperties"), "Frame").c_str());
    EXPECT_EQ(frame.size.width, 10);
    EXPECT_EQ(frame.size.height, 6);
    auto* animations = dynamic_cast<gx::GxArray*>(document->objectForKey("ST_ANIMATIONS_LIST"));
    ASSERT_NE(animations, nullptr);
    EXPECT_EQ(text(dynamic_cast<gx::GxDictionary*>(animations->objectAtIndex(0)), "UniqueName"), "blink");
    document->release();
    for (const Resolution& resolution : kResolutions) {
        const std::string image = bundle(std::string(resolution.folder) + "/hero.png");
        // The frame's point origin times the resolution's scale must land on a red pixel in that
        // resolution's image.
        const int x = static_cast<int>(frame.origin.x) * resolution.scale;
        const int y = static_cast<int>(frame.origin.y) * resolution.scale;
        EXPECT_EQ(pixelAt(image, x, y), (std::array<int, 4>{0xE5, 0x48, 0x4D, 255})) << resolution.folder;
    }
}

// The repeat list names one image with its extension and one without; both forms are accepted for
// the sizes 32 × 16 and 8 × 8.
TEST_F(ArtGroupBuild, ImagesAreWrittenPerResolutionAndRepeatingOnesMustBePowersOfTwo) {
    const std::string folder = makeGroup(fixture, "tiles", R"({"kind": "images", "repeat": ["ground.png", "grass"]})");
    writeFile(folder + "/ground.svg", rectangleSvg(32, 16, "#5B4636"));
    writeFile(folder + "/grass.svg", rectangleSvg(8, 8, "#6DBE45"));
    writeFile(folder + "/sky.svg", rectangleSvg(30, 20, "#1B1F3B"));
    buildGroup(readGroup(folder), bundle());
    for (const Resolution& resolution : kResolutions) {
        for (const char* name : {"ground.png", "grass.png", "sky.png"}) {
            EXPECT_TRUE(fs::exists(bundle(std::string(resolution.folder) + "/" + name))) << resolution.folder << name;
        }
    }
    // At ipadhd, (119, 79) is the bottom-right pixel of the 30 × 20 sky, which implies that folder
    // is drawn at 4x (30 × 4 = 120).
    EXPECT_EQ(pixelAt(bundle("ipadhd/sky.png"), 119, 79), (std::array<int, 4>{0x1B, 0x1F, 0x3B, 255}));

    // Turning grass into 8 × 12 makes its height not a power of two, and the next build is refused
    // naming grass.svg.
    writeFile(folder + "/grass.svg", rectangleSvg(8, 12, "#6DBE45"));
    EXPECT_EQ(failureOf([&] { buildGroup(readGroup(folder), bundle()); }),
              named(folder + "/grass.svg") +
                  ": a repeating texture must be a power of two wide and high, but is 8x12 px at 1x");
    // A repeat entry with no matching SVG is refused naming group.json.
    writeFile(folder + "/group.json", R"({"kind": "images", "repeat": ["lava"]})");
    EXPECT_EQ(failureOf([&] { buildGroup(readGroup(folder), bundle()); }),
              named(folder + "/group.json") + ": \"repeat\" names lava.png, which has no SVG source");
}

// For frames, images and sheet groups alike, the regular files under the bundle must equal
// groupOutputs(group). Both lists are sorted because directory order is not fixed.
TEST_F(ArtGroupBuild, EveryKindWritesExactlyItsListedOutputs) {
    const std::string descriptions[] = {R"({"kind": "frames"})", R"({"kind": "images"})",
                                        R"({"kind": "sheet", "document": "Kinds.sheet"})"};
    for (const std::string& description : descriptions) {
        SCOPED_TRACE(description);
        // Clearing the bundle first keeps one kind's outputs out of the next kind's list.
        fs::remove_all(bundle());
        const ArtGroup group = readGroup(groupOf("kinds", description));
        buildGroup(group, bundle());
        std::vector<std::string> written;
        for (const auto& entry : fs::recursive_directory_iterator(bundle())) {
            if (entry.is_regular_file()) {
                written.push_back(fs::relative(entry.path(), bundle()).string());
            }
        }
        std::vector<std::string> listed = groupOutputs(group);
        std::sort(written.begin(), written.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(written, listed);
    }
}

// The frames group is built from the project's UI SVGs into two folders, and every listed output
// must be non-empty and byte-identical in both.
TEST_F(ArtGroupBuild, DrawingTheSameSourcesTwiceGivesTheSameBytes) {
    const std::string folder = makeGroup(fixture, "ui", R"({"kind": "frames"})");
    for (const auto& entry : fs::directory_iterator(fs::path(GX_TEST_SOURCE_DIR) / "resources/art/ui")) {
        if (entry.path().extension() == ".svg") {
            fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename());
        }
    }
    const ArtGroup group = readGroup(folder);
    buildGroup(group, bundle("first"));
    buildGroup(group, bundle("second"));
    for (const std::string& output : groupOutputs(group)) {
        SCOPED_TRACE(output);
        const std::string first = readBytes(bundle("first/" + output));
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == readBytes(bundle("second/" + output)));
    }
}

// builtSheets reads both groups back from the bundle. Titles take the form "<group>-<folder>",
// listed in sorted order, and each sheet has cyan.png as its first frame.
TEST_F(ArtGroupBuild, ContactSheetsShowEverySheetAtEachResolution) {
    buildGroup(readGroup(groupOf("buttons", R"({"kind": "frames"})")), bundle());
    buildGroup(readGroup(groupOf("hero", R"({"kind": "sheet", "document": "Hero.sheet"})")), bundle());
    const std::vector<BuiltSheet> sheets = builtSheets(bundle());
    std::vector<std::string> titles;
    for (const BuiltSheet& sheet : sheets) {
        titles.push_back(sheet.title);
        ASSERT_EQ(sheet.frames.size(), 2u);
        EXPECT_EQ(sheet.frames[0].name, "cyan.png");
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"buttons-hd", "buttons-ipadhd", "buttons-sd", "hero-hd", "hero-ipadhd",
                                                "hero-sd"}));
    // Index 4 is hero-ipadhd, where red's 10 × 6 points become 40 × 24 pixels.
    const BuiltSheet& heroAtFourTimes = sheets[4];
    EXPECT_EQ(heroAtFourTimes.frames[1].width, 40);
    EXPECT_EQ(heroAtFourTimes.frames[1].height, 24);

    // One contact-sheet PNG per title must be written and must load as an image.
    writeContactSheets(bundle(), fixture.file("contact"));
    for (const std::string& title : titles) {
        auto* image = new gx::GxImage();
        EXPECT_TRUE(image->initWithImageFile(fixture.file("contact/" + title + ".png").c_str())) << title;
        image->release();
    }
}

}  // namespace

}  // namespace artkit::test
