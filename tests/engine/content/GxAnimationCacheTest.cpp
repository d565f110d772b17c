/*
 * Tests how the shared animation cache reads animation lists: both list formats, loop counts,
 * delays, per-frame user info, unknown frame names and replacement by name. Each test's setup
 * writes a sheet image and a sprite-frame list with frames a, b and c into the scratch folder. It
 * then writes an animation list naming that sheet, so loading the list makes frames a, b and c
 * available to it. Small helpers build the plist XML text, and TearDown purges the animation cache
 * before the fixture's own cleanup.
 */
#include "engine/content/GxAnimationCache.h"

#include "engine/content/GxAnimation.h"
#include "engine/content/GxAnimationFrame.h"
#include "engine/content/GxSpriteFrame.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxString.h"
#include "tests/engine/content/ContentGLFixture.h"
#include "tests/engine/content/TextureFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gx::testing {
namespace {

// Turns plist text into the bytes that `writeResource` takes.
Bytes text(const std::string& contents)
{
    return Bytes(contents.begin(), contents.end());
}

// Example: array("frames", {string("a")}) gives
// "<key>frames</key><array><string>a</string></array>".
std::string array(const std::string& key, const std::vector<std::string>& items)
{
    std::string xml = "<key>" + key + "</key><array>";
    for (const std::string& item : items) {
        xml += item;
    }
    return xml + "</array>";
}

std::string string(const std::string& value)
{
    return "<string>" + value + "</string>";
}

// A format 2 frame entry of an animation.
std::string timedFrame(const std::string& spriteFrame, const std::string& delayUnits,
                       const std::string& notification = std::string())
{
    // The notification text is put into the dict as it is, so it must already be a complete key
    // and value.
    return "<dict>" + plistText("spriteframe", spriteFrame) + plistText("delayUnits", delayUnits) + notification +
           "</dict>";
}

class AnimationCacheTest : public ContentGLFixture {
protected:
    void SetUp() override
    {
        ContentGLFixture::SetUp();
        // Frames "a", "b" and "c" of a sheet beside the lists.
        writeResource("anims/sheet.png", encodePng(solidPicture(8, 8, 1, 2, 3, 255), true));
        std::string frames;
        for (const char* name : {"a", "b", "c"}) {
            frames += plistDictionary(name, plistText("frame", "{{0,0},{2,2}}"));
        }
        // The sheet list declares metadata format 1.
        writeResource("anims/sheet.plist",
                      text(plistDocument(plistDictionary("frames", frames) +
                                         plistDictionary("metadata", "<key>format</key><integer>1</integer>"))));
    }

    void TearDown() override
    {
        // The animation cache is purged first, so each test starts with no animations from the one
        // before.
        GxAnimationCache::purgeSharedAnimationCache();
        ContentGLFixture::TearDown();
    }

    GxAnimationCache* cache() { return GxAnimationCache::sharedAnimationCache(); }

    // An animation list in the anims folder that loads the sheet first.
    void loadList(const std::string& animations, const std::string& format)
    {
        // The sheet is named relative to the list, and both files sit in the anims folder.
        const std::string properties =
            plistDictionary("properties", "<key>format</key><integer>" + format + "</integer>" +
                                              array("spritesheets", {string("sheet.plist")}));
        const std::string path = writeResource(
            "anims/list.plist", text(plistDocument(plistDictionary("animations", animations) + properties)));
        cache()->addAnimationsWithFile(path.c_str());
    }
};

TEST_F(AnimationCacheTest, TimedFramesAddUpToTheDuration)
{
    const std::string notification = plistDictionary("notification", plistText("sound", "step"));
    // Delay units 1 + 2 + 1 = 4, and with 0.1 per unit the duration is 0.4.
    loadList(plistDictionary("walk", array("frames", {timedFrame("a", "1"), timedFrame("b", "2", notification),
                                                      timedFrame("c", "1")}) +
                                          plistText("delayPerUnit", "0.1") +
                                          "<key>restoreOriginalFrame</key><true/>"),
             "2");
    GxAnimation* walk = cache()->animationByName("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->getTotalDelayUnits(), 4.0f);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.4f);
    // No loops key was given, so the count is 1.
    EXPECT_EQ(walk->getLoops(), 1u);
    EXPECT_TRUE(walk->getRestoreOriginalFrame());
    ASSERT_EQ(walk->getFrames()->count(), 3u);
    auto* second = static_cast<GxAnimationFrame*>(walk->getFrames()->objectAtIndex(1));
    ASSERT_NE(second->getUserInfo(), nullptr);
    EXPECT_STREQ(second->getUserInfo()->valueForKey("sound")->getCString(), "step");
    // Only the frame given a notification carries user info; the first frame's is null.
    EXPECT_EQ(static_cast<GxAnimationFrame*>(walk->getFrames()->objectAtIndex(0))->getUserInfo(), nullptr);
}

TEST_F(AnimationCacheTest, LoopsAreReadWhenGiven)
{
    // An explicit 0 is kept as 0 and is not replaced by the default of 1.
    loadList(plistDictionary("still", array("frames", {timedFrame("a", "1")}) + plistText("loops", "0")) +
                 plistDictionary("thrice", array("frames", {timedFrame("a", "1")}) + plistText("loops", "3")),
             "2");
    ASSERT_NE(cache()->animationByName("still"), nullptr);
    EXPECT_EQ(cache()->animationByName("still")->getLoops(), 0u);
    EXPECT_EQ(cache()->animationByName("thrice")->getLoops(), 3u);
    // With no restoreOriginalFrame key the flag is false.
    EXPECT_FALSE(cache()->animationByName("thrice")->getRestoreOriginalFrame());
}

TEST_F(AnimationCacheTest, UnknownFrameNamesAreSkipped)
{
    // Format 1 lists frames as plain names and uses a single "delay" value.
    loadList(plistDictionary("partial", array("frames", {string("a"), string("missing"), string("c")}) +
                                            plistText("delay", "0.25")) +
                 plistDictionary("none", array("frames", {string("missing")})) +
                 plistDictionary("no_frames", plistText("delay", "0.25")),
             "1");
    GxAnimation* partial = cache()->animationByName("partial");
    ASSERT_NE(partial, nullptr);
    // Only a and c are found, and the format 1 delay becomes the delay per unit.
    EXPECT_EQ(partial->getFrames()->count(), 2u);
    EXPECT_FLOAT_EQ(partial->getDelayPerUnit(), 0.25f);
    EXPECT_EQ(partial->getLoops(), 1u);
    // A format 1 animation whose frames are all unknown is not added, and neither is one with no
    // frames key.
    EXPECT_EQ(cache()->animationByName("none"), nullptr);
    EXPECT_EQ(cache()->animationByName("no_frames"), nullptr);
}

TEST_F(AnimationCacheTest, TimedAnimationOfUnknownFramesIsAddedEmpty)
{
    // Format 2 behaves differently: the animation is added even though it has no frames.
    loadList(plistDictionary("ghost", array("frames", {timedFrame("missing", "1")})), "2");
    ASSERT_NE(cache()->animationByName("ghost"), nullptr);
    EXPECT_EQ(cache()->animationByName("ghost")->getFrames()->count(), 0u);
}

TEST_F(AnimationCacheTest, AnimationsHoldCopiesOfTheirSpriteFrames)
{
    loadList(plistDictionary("walk", array("frames", {string("a")})), "1");
    GxAnimation* walk = cache()->animationByName("walk");
    ASSERT_NE(walk, nullptr);
    GxSpriteFrame* held = static_cast<GxAnimationFrame*>(walk->getFrames()->objectAtIndex(0))->getSpriteFrame();
    GxSpriteFrame* registered = GxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("a");
    ASSERT_NE(held, nullptr);
    // The animation holds its own sprite frame, so clearing that frame's texture leaves the
    // registered frame's texture in place.
    EXPECT_NE(held, registered);
    held->setTexture(nullptr);
    EXPECT_NE(registered->getTexture(), nullptr);

    // A copy of the animation copies again, keeping the values.
    auto* copy = static_cast<GxAnimation*>(walk->copy());
    EXPECT_EQ(copy->getFrames()->count(), 1u);
    EXPECT_NE(copy->getFrames()->objectAtIndex(0), walk->getFrames()->objectAtIndex(0));
    EXPECT_FLOAT_EQ(copy->getTotalDelayUnits(), 1.0f);
    // The copy is released here, since the test made it.
    copy->release();
}

TEST_F(AnimationCacheTest, ListsWithoutAnimationsOrOfOtherFormatsAddNothing)
{
    // A list of format 3 is not read at all.
    loadList(plistDictionary("walk", array("frames", {string("a")})), "3");
    EXPECT_EQ(cache()->animationByName("walk"), nullptr);
    const std::string empty = writeResource("empty.plist", text(plistDocument(plistText("other", "x"))));
    cache()->addAnimationsWithFile(empty.c_str());
    // A missing file and null arguments must return without adding anything.
    cache()->addAnimationsWithFile((folder_ + "/missing.plist").c_str());
    cache()->addAnimationsWithFile(nullptr);
    cache()->addAnimationsWithDictionary(nullptr, nullptr);
    EXPECT_EQ(cache()->animationByName(nullptr), nullptr);
}

TEST_F(AnimationCacheTest, AddingUnderAUsedNameReplacesTheAnimation)
{
    // Animations with no frames, made directly with a delay and a loop count.
    GxAnimation* first = GxAnimation::create(nullptr, 0.1f, 1);
    GxAnimation* second = GxAnimation::create(nullptr, 0.2f, 1);
    cache()->addAnimation(first, "name");
    cache()->addAnimation(second, "name");
    // The later animation added under the same name replaces the earlier one.
    EXPECT_EQ(cache()->animationByName("name"), second);
}

}  // namespace
}  // namespace gx::testing
