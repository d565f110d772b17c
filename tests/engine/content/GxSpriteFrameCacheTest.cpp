/*
 * Exercises the shared sprite frame cache by writing a 16 x 16 PNG sheet and a property-list frame
 * list into the fixture's resource folder, loading the list, and checking the frames found by
 * name. Small helpers build the list text from plist fragments, so each case states its frames as
 * key and value entries. A parameterised suite checks how each of the four list formats maps its
 * keys to rect, rotation, offset and original size. The remaining tests cover duplicate names, how
 * the sheet is located, retrying after a missing sheet, aliases, bad input, content scale and
 * copying.
 */
#include "engine/content/GxSpriteFrameCache.h"

#include "engine/content/GxSpriteFrame.h"
#include "tests/engine/content/ContentGLFixture.h"
#include "tests/engine/content/TextureFixtures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace gx::testing {
namespace {

// Turns the string into bytes so list text goes through writeResource the same way the encoded PNG
// does.
Bytes text(const std::string& contents)
{
    return Bytes(contents.begin(), contents.end());
}

// A frame list: the frames dictionary's entries and optional metadata entries.
std::string frameList(const std::string& frames, const std::string& metadata = std::string())
{
    // The metadata dictionary is left out entirely when empty; a list without it is read as format
    // 0, as the first format case shows.
    return plistDocument(plistDictionary("frames", frames) +
                         (metadata.empty() ? std::string() : plistDictionary("metadata", metadata)));
}

std::string entry(const std::string& key, const std::string& value)
{
    return plistText(key, value);
}

std::string frame(const std::string& name, const std::string& entries)
{
    return plistDictionary(name, entries);
}

class SpriteFrameCacheTest : public ContentGLFixture {
protected:
    // Returns the same singleton on every call, so frames added in one step are found by later
    // lookups in the same test.
    GxSpriteFrameCache* cache() { return GxSpriteFrameCache::sharedSpriteFrameCache(); }

    // A 16 x 16 sheet beside the list.
    std::string writeSheet(const std::string& name)
    {
        // The pixel content does not matter; what matters is that a loadable texture exists under
        // the returned path.
        return writeResource(name, encodePng(solidPicture(16, 16, 10, 20, 30, 255), true));
    }

    std::string writeList(const std::string& name, const std::string& contents)
    {
        return writeResource(name, text(contents));
    }
};

// One list text, together with the pixel values its "hero.png" frame must end up with.
struct FormatCase {
    const char* name;
    std::string list;
    GxRect rect;
    bool rotated;
    GxPoint offset;
    GxSize originalSize;
};

// Lets gtest print a failing case by its name rather than dumping the struct.
void PrintTo(const FormatCase& test, std::ostream* out)
{
    *out << test.name;
}

class SpriteFrameFormatTest : public SpriteFrameCacheTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SpriteFrameFormatTest, FrameTakesTheListsPixelValues)
{
    const FormatCase& test = GetParam();
    const std::string sheet = writeSheet("sheet.png");
    const std::string list = writeList("sheet.plist", test.list);
    cache()->addSpriteFramesWithFile(list.c_str());
    // Every format case names its only frame "hero.png".
    GxSpriteFrame* found = cache()->spriteFrameByName("hero.png");
    ASSERT_NE(found, nullptr);
    // No texture name is given in any case, so the sheet is found beside the list under the list's
    // own name with the png extension, and it must be the very texture the texture cache holds for
    // that path.
    EXPECT_EQ(found->getTexture(), GxTextureCache::sharedTextureCache()->textureForKey(sheet.c_str()));
    const GxRect& rect = found->getRectInPixels();
    EXPECT_EQ(rect.origin.x, test.rect.origin.x);
    EXPECT_EQ(rect.origin.y, test.rect.origin.y);
    EXPECT_EQ(rect.size.width, test.rect.size.width);
    EXPECT_EQ(rect.size.height, test.rect.size.height);
    EXPECT_EQ(found->isRotated(), test.rotated);
    EXPECT_EQ(found->getOffsetInPixels().x, test.offset.x);
    EXPECT_EQ(found->getOffsetInPixels().y, test.offset.y);
    EXPECT_EQ(found->getOriginalSizeInPixels().width, test.originalSize.width);
    EXPECT_EQ(found->getOriginalSizeInPixels().height, test.originalSize.height);
}

// Format 0 reads plain numbers and takes the absolute value of originalWidth, so -40 gives 40.
// Format 1 ignores the rotated flag, while format 2 honours it. Format 3 takes the rect's size
// from spriteSize (3 x 4) rather than from textureRect's 9 x 9, and reads its rotation from
// textureRotated.
INSTANTIATE_TEST_SUITE_P(
    Formats, SpriteFrameFormatTest,
    ::testing::Values(
        FormatCase{"format0_without_metadata",
                   frameList(frame("hero.png", entry("x", "1") + entry("y", "2") + entry("width", "3") +
                                                   entry("height", "4") + entry("offsetX", "0.5") +
                                                   entry("offsetY", "-1") + entry("originalWidth", "-40") +
                                                   entry("originalHeight", "8"))),
                   GxRect(1, 2, 3, 4), false, GxPoint(0.5f, -1), GxSize(40, 8)},
        FormatCase{"format1_is_never_rotated",
                   frameList(frame("hero.png", entry("frame", "{{1,2},{3,4}}") + entry("offset", "{1,-1}") +
                                                   entry("sourceSize", "{5,6}") + "<key>rotated</key><true/>"),
                             "<key>format</key><integer>1</integer>"),
                   GxRect(1, 2, 3, 4), false, GxPoint(1, -1), GxSize(5, 6)},
        FormatCase{"format2_rotated",
                   frameList(frame("hero.png", entry("frame", "{{1,2},{3,4}}") + entry("offset", "{1,-1}") +
                                                   entry("sourceSize", "{5,6}") + "<key>rotated</key><true/>"),
                             "<key>format</key><integer>2</integer>"),
                   GxRect(1, 2, 3, 4), true, GxPoint(1, -1), GxSize(5, 6)},
        FormatCase{"format3_takes_the_sprite_size",
                   frameList(frame("hero.png", entry("textureRect", "{{1,2},{9,9}}") + entry("spriteSize", "{3,4}") +
                                                   entry("spriteOffset", "{2,3}") +
                                                   entry("spriteSourceSize", "{7,8}") +
                                                   "<key>textureRotated</key><true/>"),
                             "<key>format</key><integer>3</integer>"),
                   GxRect(1, 2, 3, 4), true, GxPoint(2, 3), GxSize(7, 8)}),
    [](const auto& info) { return std::string(info.param.name); });

// A 2 x 2 frame at (x, 0); x differs between lists so the winning frame can be told apart by its
// origin.
std::string simpleFrame(const std::string& name, int x)
{
    return frame(name, entry("frame", "{{" + std::to_string(x) + ",0},{2,2}}"));
}

// Metadata that makes a list format 1, which reads the rect from the "frame" string.
const std::string kFormat1 = "<key>format</key><integer>1</integer>";

TEST_F(SpriteFrameCacheTest, FirstFrameUnderANameStays)
{
    writeSheet("a.png");
    writeSheet("b.png");
    const std::string first = writeList("a.plist", frameList(simpleFrame("shared", 1) + simpleFrame("a", 2), kFormat1));
    const std::string second =
        writeList("b.plist", frameList(simpleFrame("shared", 9) + simpleFrame("b", 3), kFormat1));
    cache()->addSpriteFramesWithFile(first.c_str());
    GxSpriteFrame* shared = cache()->spriteFrameByName("shared");
    ASSERT_NE(shared, nullptr);
    // Read once: a second load adds nothing and keeps the same frames.
    cache()->addSpriteFramesWithFile(first.c_str());
    EXPECT_EQ(cache()->spriteFrameByName("shared"), shared);
    // b.plist also defines "shared", at x = 9; the frame loaded first must survive, while
    // b.plist's other frames are still added.
    cache()->addSpriteFramesWithFile(second.c_str());
    EXPECT_EQ(cache()->spriteFrameByName("shared"), shared);
    // An origin of 1 proves the first list's values won.
    EXPECT_EQ(shared->getRectInPixels().origin.x, 1.0f);
    EXPECT_NE(cache()->spriteFrameByName("b"), nullptr);
    // Only the cache holds the frame: neither the repeated load nor the duplicate name adds a
    // reference.
    EXPECT_EQ(shared->retainCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, TextureComesFromTheListsNameOrItsMetadata)
{
    const std::string byListName = writeSheet("sheets/a.png");
    const std::string byMetadata = writeSheet("sheets/b.png");
    // plain.plist has no textureFileName, so it takes sheets/a.png from its own name.
    const std::string plain = writeList("sheets/a.plist", frameList(simpleFrame("plain", 0), kFormat1));
    // textureFileName is resolved in the list's own folder, so b.png means sheets/b.png.
    const std::string named = writeList(
        "sheets/c.plist", frameList(simpleFrame("named", 0), kFormat1 + entry("textureFileName", "b.png")));
    cache()->addSpriteFramesWithFile(plain.c_str());
    cache()->addSpriteFramesWithFile(named.c_str());
    GxTextureCache* textures = GxTextureCache::sharedTextureCache();
    ASSERT_NE(cache()->spriteFrameByName("plain"), nullptr);
    ASSERT_NE(cache()->spriteFrameByName("named"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("plain")->getTexture(), textures->textureForKey(byListName.c_str()));
    EXPECT_EQ(cache()->spriteFrameByName("named")->getTexture(), textures->textureForKey(byMetadata.c_str()));
}

TEST_F(SpriteFrameCacheTest, ListWhoseTextureIsMissingAddsNothingAndIsTriedAgain)
{
    // No late.png exists yet at this point.
    const std::string list = writeList("late.plist", frameList(simpleFrame("late", 0), kFormat1));
    cache()->addSpriteFramesWithFile(list.c_str());
    // When the sheet fails to load, no frame is added and the list is not recorded as read, so the
    // load after the sheet is written succeeds.
    EXPECT_EQ(cache()->spriteFrameByName("late"), nullptr);
    writeSheet("late.png");
    cache()->addSpriteFramesWithFile(list.c_str());
    EXPECT_NE(cache()->spriteFrameByName("late"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AliasesFindTheFrame)
{
    writeSheet("aliased.png");
    const std::string list = writeList(
        "aliased.plist",
        frameList(frame("a.png", entry("textureRect", "{{0,0},{2,2}}") + entry("spriteSize", "{2,2}") +
                                     "<key>aliases</key><array><string>b.png</string><string>c.png</string></array>"),
                  "<key>format</key><integer>3</integer>"));
    // A format 3 list whose one frame carries two aliases.
    cache()->addSpriteFramesWithFile(list.c_str());
    GxSpriteFrame* found = cache()->spriteFrameByName("a.png");
    ASSERT_NE(found, nullptr);
    // Alias lookups return the same frame object, not copies.
    EXPECT_EQ(cache()->spriteFrameByName("b.png"), found);
    EXPECT_EQ(cache()->spriteFrameByName("c.png"), found);
    EXPECT_EQ(cache()->spriteFrameByName("d.png"), nullptr);
    // A null name is a miss, not a crash.
    EXPECT_EQ(cache()->spriteFrameByName(nullptr), nullptr);
}

TEST_F(SpriteFrameCacheTest, UnreadableListsAndUnknownFormatsAddNothing)
{
    writeSheet("bad.png");
    const std::string unknownFormat =
        writeList("bad.plist", frameList(simpleFrame("unknown", 0), "<key>format</key><integer>4</integer>"));
    const std::string notAList = writeList("worse.plist", "not a property list");
    cache()->addSpriteFramesWithFile(unknownFormat.c_str());
    cache()->addSpriteFramesWithFile(notAList.c_str());
    // Each of these inputs must be ignored without adding frames; the last two pass null for the
    // file and for the dictionary.
    cache()->addSpriteFramesWithFile((folder_ + "/missing.plist").c_str());
    cache()->addSpriteFramesWithFile(nullptr);
    cache()->addSpriteFramesWithDictionary(nullptr, nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("unknown"), nullptr);
}

TEST_F(SpriteFrameCacheTest, PointsArePixelsOverTheContentScale)
{
    GxDirector* director = GxDirector::sharedDirector();
    // At scale 2 the list's values are pixels and point values are half of them: 64 x 32 pixels
    // gives 32 x 16 points, and an offset of 4 gives 2.
    director->setContentScaleFactor(2.0f);
    writeSheet("scaled.png");
    const std::string list = writeList(
        "scaled.plist", frameList(frame("big", entry("frame", "{{0,0},{64,32}}") + entry("offset", "{4,2}")), kFormat1));
    cache()->addSpriteFramesWithFile(list.c_str());
    GxSpriteFrame* big = cache()->spriteFrameByName("big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->getRect().size.width, 32.0f);
    EXPECT_EQ(big->getRect().size.height, 16.0f);
    EXPECT_EQ(big->getRectInPixels().size.width, 64.0f);
    EXPECT_EQ(big->getOffset().x, 2.0f);

    // createWithTexture takes its rect in points, so 10 points becomes 20 pixels; with no original
    // size given, the original size equals the rect.
    GxSpriteFrame* made = GxSpriteFrame::createWithTexture(big->getTexture(), GxRect(0, 0, 10, 10));
    EXPECT_EQ(made->getRectInPixels().size.width, 20.0f);
    EXPECT_EQ(made->getOriginalSizeInPixels().height, 20.0f);
    EXPECT_EQ(made->getRect().size.width, 10.0f);
    EXPECT_FALSE(made->isRotated());
    // Put the scale back to 1 so later tests start from it.
    director->setContentScaleFactor(1.0f);
}

TEST_F(SpriteFrameCacheTest, CopyKeepsTheValuesAndTheTexture)
{
    writeSheet("copied.png");
    const std::string list = writeList(
        "copied.plist", frameList(frame("f", entry("frame", "{{1,2},{3,4}}") + "<key>rotated</key><true/>"),
                                  "<key>format</key><integer>2</integer>"));
    cache()->addSpriteFramesWithFile(list.c_str());
    GxSpriteFrame* original = cache()->spriteFrameByName("f");
    ASSERT_NE(original, nullptr);
    // The copy must share the original's texture pointer and keep its pixel rect and rotation; it
    // is released at the end.
    auto* copy = static_cast<GxSpriteFrame*>(original->copy());
    EXPECT_EQ(copy->getTexture(), original->getTexture());
    EXPECT_EQ(copy->getRectInPixels().size.height, 4.0f);
    EXPECT_TRUE(copy->isRotated());
    copy->release();
}

}  // namespace
}  // namespace gx::testing
