/*
 * Tests the process-wide loader, which reads a sheet document once, keeps the parsed scene node
 * for that document and answers sprite and animation lookups from it. Each test builds a
 * description with the small JSON helpers below, writes it into a fixture folder with the level
 * kit's sheet writer, and then asks the shared loader by sheet, sprite and animation name. The
 * loader and its cache outlive every test, so each test uses a document name of its own and never
 * sees a node that another test read. A parameterized suite checks that unreadable files are
 * refused without output and leave nothing cached.
 */
#include "levels/STDocumentLoader.h"
#include "levels/STSceneNode.h"

#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPropertyList.h"
#include "engine/core/GxString.h"
#include "platform/linux/Excerpt.h"
#include "tests/levels/FixtureDirectory.h"
#include "tools/levelkit/PropertyListValues.h"
#include "tools/levelkit/SheetWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

using levels::test::FixtureDirectory;
using nlohmann::json;

json sprite(const char* name, int width, int height) {
    return {{"name", name}, {"size", {width, height}}};
}

json sheet(const char* name, const char* image, const json& sprites) {
    return {{"name", name}, {"image", image}, {"sprites", sprites}};
}

json animation(const char* name, const char* sheetName, const json& frames) {
    return {{"name", name}, {"sheet", sheetName}, {"frames", frames}};
}

json frame(const char* spriteName) {
    return {{"sprite", spriteName}};
}

// The common fixture: one sheet hero on hero.png holding idle (8 by 8) and jump (4 by 6), plus one
// animation run over idle then jump. Only the document name varies, so every test reads a file the
// shared loader has not cached yet.
json heroSheet(const std::string& documentName) {
    return {{"document", documentName},
            {"sheets",
             json::array({sheet("hero", "hero.png", json::array({sprite("idle", 8, 8), sprite("jump", 4, 6)}))})},
            {"animations", json::array({animation("run", "hero", json::array({frame("idle"), frame("jump")}))})}};
}

class SheetDocumentTest : public ::testing::Test {
protected:
    // Writes the description's document into the fixture folder; its full path is its name.
    std::string writeSheet(const json& description) {
        std::string error;
        // EXPECT rather than ASSERT because googletest's ASSERT cannot be used in a function that
        // returns a value; a failed write shows the writer's error text and the test then fails at
        // its lookups.
        EXPECT_TRUE(levelkit::writeSheetDocument(description, directory.path(), &error)) << error;
        return directory.file(description.at("document").get<std::string>());
    }

    std::string frameOf(gx::GxDictionary* spriteInfo) {
        // Gives a readable placeholder instead of dereferencing null when the sprite has no
        // TextureProperties dictionary, so a mismatch shows in the failure message.
        auto* texture = dynamic_cast<gx::GxDictionary*>(spriteInfo->objectForKey("TextureProperties"));
        return texture != nullptr ? texture->valueForKey("Frame")->getString() : "no texture properties";
    }

    FixtureDirectory directory;
    STDocumentLoader* loader = STDocumentLoader::sharedInstance();
};

TEST_F(SheetDocumentTest, ADocumentIsReadOnceAndKeptForTheProcess) {
    const std::string document = writeSheet(heroSheet("Hero.sheet"));
    STSceneNode* node = loader->sceneNodeForDocument(document);
    ASSERT_NE(node, nullptr);
    gx::GxDictionary* idle = loader->dictionaryForSpriteNamed("idle", "hero", document);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(frameOf(idle), "{{0,0},{8,8}}");

    // The file changes on storage; the cached document still answers for every sprite.
    json replacement = heroSheet("Hero.sheet");
    // The rewritten file has no sheet hero and no animations, so any answer for hero below can
    // only come from the copy read the first time.
    replacement["sheets"][0]["name"] = "other";
    replacement.erase("animations");
    writeSheet(replacement);
    gx::GxDictionary* jump = loader->dictionaryForSpriteNamed("jump", "hero", document);
    ASSERT_NE(jump, nullptr);
    // jump sits at x 9, past the 8-wide idle frame, with its own 4 by 6 size, exactly as in the
    // first file.
    EXPECT_EQ(frameOf(jump), "{{9,0},{4,6}}");
    EXPECT_EQ(loader->sceneNodeForDocument(document), node);
}

TEST_F(SheetDocumentTest, ARepeatedSpriteLookupIsAnsweredFromMemoryAlsoAfterAFailedOne) {
    const std::string document = writeSheet(heroSheet("Memory.sheet"));
    // A successful lookup is remembered as the last answer for this sprite, sheet and document.
    gx::GxDictionary* remembered = loader->dictionaryForSpriteNamed("idle", "hero", document);
    ASSERT_NE(remembered, nullptr);

    // Swap the cached entry: a search would now find the new one, the memory still holds the old.
    remembered->retain();
    auto* sprites = dynamic_cast<gx::GxDictionary*>(
        loader->sceneNodeForDocument(document)->sheetNamed("hero")->objectForKey("Sheet_Sprites_Info"));
    ASSERT_NE(sprites, nullptr);
    gx::GxDictionary* swapped = gx::GxDictionary::create();
    // A real search for idle would now return swapped, so getting remembered back proves that the
    // answer came from the remembered lookup.
    sprites->setObject(swapped, "idle");

    EXPECT_EQ(loader->dictionaryForSpriteNamed("idle", "hero", document), remembered);
    testing::internal::CaptureStdout();
    // A failed lookup logs to stdout, which is captured here only to keep it out of the test
    // output; it does not clear the remembered answer.
    EXPECT_EQ(loader->dictionaryForSpriteNamed("ghost", "hero", document), nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loader->dictionaryForSpriteNamed("idle", "hero", document), remembered);

    // Another successful lookup moves the memory; the next question is searched again.
    ASSERT_NE(loader->dictionaryForSpriteNamed("jump", "hero", document), nullptr);
    // Once jump is the remembered lookup, idle is searched in the sheet again and the search finds
    // the swapped entry.
    EXPECT_EQ(loader->dictionaryForSpriteNamed("idle", "hero", document), swapped);
    remembered->release();
}

TEST_F(SheetDocumentTest, FailedLookupsLogWhatWasMissing) {
    const std::string document = writeSheet(heroSheet("Logs.sheet"));
    struct LogCase {
        const char* sprite;
        const char* sheet;
        std::string expected;
    };
    // The document is named by its path's end; the names asked for are quoted escaped and short.
    const std::string named = gx::platform::pathExcerpt(document);
    const std::string longName(300, 'g');
    // The 300-character name appears as its first kLongestExcerpt characters followed by three
    // dots.
    const std::string longShown = std::string(gx::platform::kLongestExcerpt, 'g') + "...";
    // A missing sheet logs the sheet line and then the summary line. A missing sprite in an
    // existing sheet logs its own line and the same summary. Control bytes appear as backslash, x
    // and two hex digits, so the bell in he\aro shows as \x07. The last case succeeds and logs
    // nothing.
    const LogCase cases[] = {
        {"idle", "ghost",
         "Gx: Could not find sheet named ghost\n"
         "Gx: Could not find info for sprite named idle in sheet name ghost in document name " +
             named + "\n"},
        {"ghost", "hero",
         "Gx: Info for sprite named ghost could not be found in sheet named hero\n"
         "Gx: Could not find info for sprite named ghost in sheet name hero in document name " +
             named + "\n"},
        {"gh\x1b[2Jost", "he\aro",
         "Gx: Could not find sheet named he\\x07ro\n"
         "Gx: Could not find info for sprite named gh\\x1b[2Jost in sheet name he\\x07ro in document name " +
             named + "\n"},
        {longName.c_str(), "hero",
         "Gx: Info for sprite named " + longShown +
             " could not be found in sheet named hero\n"
             "Gx: Could not find info for sprite named " +
             longShown + " in sheet name hero in document name " + named + "\n"},
        {"jump", "hero", ""},
    };
    for (const LogCase& logCase : cases) {
        SCOPED_TRACE(std::string(logCase.sprite) + " in " + logCase.sheet);
        testing::internal::CaptureStdout();
        const gx::GxDictionary* info = loader->dictionaryForSpriteNamed(logCase.sprite, logCase.sheet, document);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), logCase.expected);
        // A null answer and a non-empty log always go together in these cases.
        EXPECT_EQ(info == nullptr, !logCase.expected.empty());
    }

    testing::internal::CaptureStdout();
    EXPECT_EQ(loader->dictionaryForAnimationNamed("ghost", document), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Gx: Could not find info for animation named ghost in document name " + named + "\n");
}

TEST_F(SheetDocumentTest, ALaterSheetOrAnimationOfTheSameNameWins) {
    json description = heroSheet("Duplicates.sheet");
    description["sheets"].push_back(sheet("hero", "hero2.png", json::array({sprite("fall", 2, 2)})));
    description["sheets"].push_back(sheet("extra", "extra.png", json::array({sprite("fall", 2, 2)})));
    description["animations"] = json::array({animation("run", "hero", json::array({frame("fall")})),
                                             animation("run", "extra", json::array({frame("fall")}))});
    const std::string document = writeSheet(description);

    // The later hero sheet replaced the earlier one entirely: fall is found, and idle, which only
    // the first held, is not.
    EXPECT_NE(loader->dictionaryForSpriteNamed("fall", "hero", document), nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(loader->dictionaryForSpriteNamed("idle", "hero", document), nullptr);
    testing::internal::GetCapturedStdout();

    gx::GxDictionary* run = loader->dictionaryForAnimationNamed("run", document);
    ASSERT_NE(run, nullptr);
    // The later run wins, so its SheetName is extra, and a second lookup returns the very same
    // dictionary object.
    EXPECT_EQ(run->valueForKey("SheetName")->getString(), "extra");
    EXPECT_EQ(loader->dictionaryForAnimationNamed("run", document), run);
}

TEST_F(SheetDocumentTest, DocumentsAreFoundThroughTheSearchPaths) {
    // Only this bare name reaches the loader, never a path, so the loader has to locate the file
    // through the search path that is added after the write.
    const std::string documentName = "Searched-" + std::to_string(getpid()) + ".sheet";
    writeSheet(heroSheet(documentName));
    gx::GxFileUtils::sharedFileUtils()->addSearchPath(directory.path().c_str());
    EXPECT_NE(loader->dictionaryForSpriteNamed("idle", "hero", documentName), nullptr);
    EXPECT_NE(loader->dictionaryForAnimationNamed("run", documentName), nullptr);
}

struct UnreadableCase {
    const char* name;
    std::function<void(const std::string& path)> write;
};

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void writeDictionary(const std::string& path, const json& contents) {
    gx::GxDictionary* dictionary = levelkit::newPropertyListDictionary(contents);
    ASSERT_TRUE(gx::GxPropertyList::writeDictionaryToFile(dictionary, path));
    dictionary->release();
}

void PrintTo(const UnreadableCase& unreadable, std::ostream* out) {
    *out << unreadable.name;
}

class UnreadableDocuments : public SheetDocumentTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableDocuments, AreRefusedAndNotCached) {
    const std::string document = directory.file(std::string(GetParam().name) + ".sheet");
    GetParam().write(document);

    EXPECT_EQ(STSceneNode::create(document), nullptr);
    auto* node = new STSceneNode();
    EXPECT_FALSE(node->initWithDocument(document));
    node->release();
    testing::internal::CaptureStdout();
    // All three lookups answer null and print nothing. This differs from a missing sprite or sheet
    // in a readable document, which is logged.
    EXPECT_EQ(loader->sceneNodeForDocument(document), nullptr);
    EXPECT_EQ(loader->dictionaryForSpriteNamed("idle", "hero", document), nullptr);
    EXPECT_EQ(loader->dictionaryForAnimationNamed("run", document), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // Nothing was kept for the name: a readable document there is read at the next question.
    std::string error;
    json description = heroSheet(std::string(GetParam().name) + ".sheet");
    // A valid document is written now at the same path; finding idle proves that the failed read
    // left no entry that would answer null from memory.
    ASSERT_TRUE(levelkit::writeSheetDocument(description, directory.path(), &error)) << error;
    EXPECT_NE(loader->dictionaryForSpriteNamed("idle", "hero", document), nullptr);
}

// The cases are: no file at all, text that is not a property list, a property list whose root is
// an array, a dictionary missing SHEETS_INFO or ST_ANIMATIONS_LIST, and SHEETS_INFO as a string.
// Each missing-key case keeps the other key as an empty list, and SheetsNotAList keeps an empty
// animations list, so each case breaks exactly one requirement.
INSTANTIATE_TEST_SUITE_P(
    STDocumentLoader, UnreadableDocuments,
    ::testing::Values(
        UnreadableCase{"Missing", [](const std::string&) {}},
        UnreadableCase{"NotAPropertyList", [](const std::string& path) { writeText(path, "SHEETS_INFO"); }},
        UnreadableCase{"ArrayAtTheRoot",
                       [](const std::string& path) {
                           writeText(path,
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                                     "<array><dict><key>SHEETS_INFO</key><array/></dict></array></plist>\n");
                       }},
        UnreadableCase{"WithoutSheets",
                       [](const std::string& path) { writeDictionary(path, {{"ST_ANIMATIONS_LIST", json::array()}}); }},
        UnreadableCase{"WithoutAnimations",
                       [](const std::string& path) { writeDictionary(path, {{"SHEETS_INFO", json::array()}}); }},
        UnreadableCase{"SheetsNotAList",
                       [](const std::string& path) {
                           writeDictionary(path, {{"SHEETS_INFO", "hero"}, {"ST_ANIMATIONS_LIST", json::array()}});
                       }}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

}  // namespace
