/*
 * Tests how a bitmap-font label lays out glyph sprites from a font description and a page picture
 * that the fixture writes before each test. Every glyph is a sprite child tagged with its
 * character's index in the text, placed by the font's advances and kernings, and wrapped and
 * aligned to an optional width. One parameterised test checks glyph centres for a table of layout
 * cases. The other tests cover reusing and hiding glyphs when the text changes, batching on the
 * page texture, changing or failing to change the font file, and passing colour and opacity down
 * to the glyphs.
 */
#include "engine/content/GxLabelBMFont.h"

#include "engine/content/GxBMFontConfiguration.h"
#include "engine/content/GxSprite.h"
#include "engine/content/GxTextureAtlas.h"
#include "tests/engine/content/ContentGLFixture.h"
#include "tests/engine/content/LargestAllocation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace gx::testing {
namespace {

// Glyphs of 8 x 10 pixels advancing 8 (A, B, V), a space advancing 4, a W of 40 pixels; A V kerns by -2.
constexpr const char* kBlockFont =
    "info face=\"Blocks\" size=10 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"blocks.png\"\n"
    "chars count=5\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n"
    "char id=86 x=16 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n"
    "char id=32 x=0 y=20 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
    "char id=87 x=0 y=30 width=40 height=10 xoffset=0 yoffset=0 xadvance=40 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-2\n";

// Each test gets the 64 × 64 white page and the block font in the resource folder, and at most one
// label, which the fixture holds and releases.
class LabelBMFontTest : public ContentGLFixture {
protected:
    void SetUp() override
    {
        ContentGLFixture::SetUp();
        // The page file name matches the font's page line, so the font's one page loads this
        // picture.
        writeResource("blocks.png", encodePng(solidPicture(64, 64, 255, 255, 255, 255), true));
        const std::string text = kBlockFont;
        fontPath_ = writeResource("blocks.fnt", Bytes(text.begin(), text.end()));
    }

    void TearDown() override
    {
        gxReleaseIfHeld(label_);
        // Empties the cache of font configurations, so a font loaded in one test is not found
        // again by the next.
        FNTConfigRemoveCache();
        ContentGLFixture::TearDown();
    }

    GxLabelBMFont* makeLabel(const char* text, float width = -1.0f,
                             GxTextAlignment alignment = kGxTextAlignmentLeft)
    {
        // A width of -1 is the default the layout cases use when no wrapping is wanted.
        label_ = GxLabelBMFont::create(text, fontPath_.c_str(), width, alignment, GxPoint());
        if (label_ != nullptr) {
            // The label is retained here so that it outlives the frame and TearDown can release
            // it.
            label_->retain();
        }
        return label_;
    }

    // Glyph sprites are tagged with their character's index in the text, so a tag names one
    // character; the cast gives null for a child that is not a sprite.
    GxSprite* glyph(int tag) { return dynamic_cast<GxSprite*>(label_->getChildByTag(tag)); }

    std::string fontPath_;
    GxLabelBMFont* label_ = nullptr;
};

// An expected glyph: its tag (the character index) and the centre of its sprite.
struct GlyphPlace {
    int tag;
    float x;
    float y;
};

// One row of the layout table: the text, wrap width, whether words may be split, alignment,
// expected content size and a subset of glyph places.
struct LayoutCase {
    const char* name;
    const char* text;
    float width;
    bool breakAnywhere;
    GxTextAlignment alignment;
    GxSize contentSize;
    std::vector<GlyphPlace> glyphs;
};

// Lets the test framework print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const LayoutCase& layout)
{
    return out << layout.name;
}

class LabelLayoutTest : public LabelBMFontTest, public ::testing::WithParamInterface<LayoutCase> {};

// Glyph centres come from the block glyphs: an 8 × 10 glyph on a 10-high line sits at x = pen + 4,
// and at y = 5 on the bottom line, 15 on the line above, and so on.
TEST_P(LabelLayoutTest, GlyphsLandWhereTheFontAndTheLayoutPutThem)
{
    const LayoutCase& layout = GetParam();
    ASSERT_NE(makeLabel(layout.text, layout.width, layout.alignment), nullptr);
    if (layout.breakAnywhere) {
        // Set after creation, so the label lays its text out again with words splittable.
        label_->setLineBreakWithoutSpace(true);
    }
    EXPECT_FLOAT_EQ(label_->getContentSize().width, layout.contentSize.width);
    EXPECT_FLOAT_EQ(label_->getContentSize().height, layout.contentSize.height);
    // Only the listed glyphs are checked; characters such as the space or a line feed have no
    // expected place.
    for (const GlyphPlace& place : layout.glyphs) {
        GxSprite* sprite = glyph(place.tag);
        ASSERT_NE(sprite, nullptr) << "tag " << place.tag;
        EXPECT_TRUE(sprite->isVisible()) << "tag " << place.tag;
        EXPECT_FLOAT_EQ(sprite->getPosition().x, place.x) << "tag " << place.tag;
        EXPECT_FLOAT_EQ(sprite->getPosition().y, place.y) << "tag " << place.tag;
    }
}

// Worked cases: "AV" kerns by -2, so V starts at 6 and centres at 10, within a width of 14. In
// "AxV" the missing x still takes tag 1, yet V is kerned from A. "AB AB" at width 0 stays on one
// line of 8 + 8 + 4 + 8 + 8 = 36. Right-aligned "AB\nA" moves the A of the shorter line to 8..16,
// centre 12.
INSTANTIATE_TEST_SUITE_P(
    BlockFont, LabelLayoutTest,
    ::testing::Values(
        LayoutCase{"OneLine", "AB", -1, false, kGxTextAlignmentLeft, {16, 10}, {{0, 4, 5}, {1, 12, 5}}},
        LayoutCase{"TwoLines", "A\nB", -1, false, kGxTextAlignmentLeft, {8, 20}, {{0, 4, 15}, {2, 4, 5}}},
        LayoutCase{"TrailingLineFeedAddsNoLine", "AB\n", -1, false, kGxTextAlignmentLeft, {16, 10}, {{1, 12, 5}}},
        LayoutCase{"KerningPullsTheSecondGlyphIn", "AV", -1, false, kGxTextAlignmentLeft, {14, 10}, {{1, 10, 5}}},
        LayoutCase{"MissingCharacterKeepsTheKerningChain", "AxV", -1, false, kGxTextAlignmentLeft, {14, 10},
                   {{2, 10, 5}}},
        LayoutCase{"WordMovesToTheNextLineWhole", "AB AB", 20, false, kGxTextAlignmentLeft, {16, 20},
                   {{0, 4, 15}, {1, 12, 15}, {3, 4, 5}, {4, 12, 5}}},
        LayoutCase{"WordLongerThanTheWidthOverflows", "ABAB", 10, false, kGxTextAlignmentLeft, {32, 10},
                   {{3, 28, 5}}},
        LayoutCase{"WidthZeroDoesNotWrap", "AB AB", 0, false, kGxTextAlignmentLeft, {36, 10}, {{4, 32, 5}}},
        LayoutCase{"BreakAnywhereSplitsAWord", "ABAB", 20, true, kGxTextAlignmentLeft, {16, 20},
                   {{0, 4, 15}, {3, 4, 5}, {4, 12, 5}}},
        LayoutCase{"BreakAnywhereGivesAWideGlyphItsOwnLine", "AWA", 20, true, kGxTextAlignmentLeft, {40, 30},
                   {{0, 4, 25}, {2, 20, 15}, {4, 4, 5}}},
        LayoutCase{"RightAlignsEachLineToTheLongest", "AB\nA", -1, false, kGxTextAlignmentRight, {16, 20},
                   {{0, 4, 15}, {1, 12, 15}, {3, 12, 5}}},
        LayoutCase{"CentreAlignsWithoutWrapping", "AB\nA", 0, false, kGxTextAlignmentCenter, {16, 20},
                   {{0, 4, 15}, {3, 8, 5}}},
        LayoutCase{"WrappedLinesAlignToo", "AB AB A", 20, false, kGxTextAlignmentRight, {16, 30},
                   {{0, 4, 25}, {3, 4, 15}, {6, 12, 5}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(LabelBMFontTest, ShorterTextHidesGlyphsAndLongerTextReusesThem)
{
    // Five glyphs are made first, so that the later texts can be checked against the same sprites.
    ASSERT_NE(makeLabel("ABABA"), nullptr);
    std::vector<GxSprite*> sprites;
    for (int tag = 0; tag < 5; ++tag) {
        sprites.push_back(glyph(tag));
    }
    label_->setString("AB");
    // Only "AB" is laid out, so the width is 2 × 8, while sprites 2 to 4 stay as hidden children.
    EXPECT_FLOAT_EQ(label_->getContentSize().width, 16.0f);
    for (int tag = 0; tag < 5; ++tag) {
        EXPECT_EQ(sprites[tag]->isVisible(), tag < 2) << tag;
    }
    label_->setString("BABAB");
    // The longer text reuses the five sprites by tag instead of adding new children.
    EXPECT_EQ(label_->getChildrenCount(), 5u);
    for (int tag = 0; tag < 5; ++tag) {
        EXPECT_EQ(glyph(tag), sprites[tag]);
        EXPECT_TRUE(sprites[tag]->isVisible());
    }
    label_->setString("");
    // Empty text lays out no line, so both dimensions drop to zero.
    EXPECT_FLOAT_EQ(label_->getContentSize().width, 0.0f);
    EXPECT_FLOAT_EQ(label_->getContentSize().height, 0.0f);
    for (GxSprite* sprite : sprites) {
        EXPECT_FALSE(sprite->isVisible());
    }
    EXPECT_STREQ(label_->getString(), "");
}

// Layout looks glyphs up by the tags of the text's indices only: another child with a huge tag costs
// nothing, in wrapping and alignment as well.
TEST_F(LabelBMFontTest, ChildWithAHugeTagLeavesTheLayoutSmall)
{
    // Wrapping and right alignment are on, so both of those passes run over the new text.
    ASSERT_NE(makeLabel("AB", 20, kGxTextAlignmentRight), nullptr);
    auto* stranger = new GxSprite();
    ASSERT_TRUE(stranger->initWithTexture(label_->getTexture(), GxRect(0, 0, 8, 10)));
    // Tag 1 << 25 is far beyond any character index of the text.
    label_->addChild(stranger, 0, 1 << 25);
    stranger->release();
    std::size_t largest = 0;
    {
        // The probe records the largest single allocation made while it exists, which here is just
        // the relayout.
        LargestAllocation probe;
        label_->setString("AB AB A");
        largest = probe.bytes();
    }
    // A pass sized by the largest child tag would need an allocation far past 4096 bytes.
    EXPECT_LT(largest, 4096u);
    EXPECT_FLOAT_EQ(label_->getContentSize().width, 16.0f);
    // "AB AB A" wraps at 20 into AB / AB / A: three lines of 10, the longest 16 wide.
    EXPECT_FLOAT_EQ(label_->getContentSize().height, 30.0f);
}

TEST_F(LabelBMFontTest, GlyphsAreOneBatchOfThePageTexture)
{
    ASSERT_NE(makeLabel("ABVA"), nullptr);
    for (int tag = 0; tag < 4; ++tag) {
        ASSERT_NE(glyph(tag), nullptr);
        // Each glyph is a sprite drawn through the label's own atlas, so all of them share the
        // label's page texture.
        EXPECT_EQ(glyph(tag)->getBatchNode(), label_);
        EXPECT_EQ(glyph(tag)->getTexture(), label_->getTexture());
    }
    EXPECT_EQ(label_->getTextureAtlas()->getTotalQuads(), 4u);
    // V's glyph lies 16 pixels into the 64-pixel page.
    EXPECT_FLOAT_EQ(glyph(2)->getQuad().tl.texCoords.u, 16.0f / 64.0f);
}

TEST_F(LabelBMFontTest, FontThatDoesNotLoadKeepsTheLabelsFont)
{
    ASSERT_NE(makeLabel("AB"), nullptr);
    GxBMFontConfiguration* configuration = label_->getConfiguration();
    GxTexture2D* texture = label_->getTexture();
    // The missing file yields no configuration, so the label keeps its font, texture and file
    // name.
    label_->setFntFile((folder_ + "/missing.fnt").c_str());
    EXPECT_EQ(label_->getConfiguration(), configuration);
    EXPECT_EQ(label_->getTexture(), texture);
    EXPECT_EQ(label_->getFntFile(), fontPath_);
    label_->setString("BA");
    // Layout still uses the old font: B and A advance 8 each.
    EXPECT_FLOAT_EQ(label_->getContentSize().width, 16.0f);
}

TEST_F(LabelBMFontTest, LoadableFontReplacesTheConfiguration)
{
    ASSERT_NE(makeLabel("AB"), nullptr);
    // A second entry for B, with an advance of 20, follows the first in the file.
    const std::string wide = std::string(kBlockFont) + "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 "
                                                       "xadvance=20 page=0 chnl=15\n";
    const std::string widePath = writeResource("wide.fnt", Bytes(wide.begin(), wide.end()));
    label_->setFntFile(widePath.c_str());
    // The label holds the same configuration object that loading the same path again returns.
    EXPECT_EQ(label_->getConfiguration(), FNTConfigLoadFile(widePath.c_str()));
    // The label relays out its text with the new font: A advances 8, and B now advances 20.
    EXPECT_FLOAT_EQ(label_->getContentSize().width, 28.0f);
}

TEST_F(LabelBMFontTest, MissingFontFailsCreation)
{
    EXPECT_EQ(GxLabelBMFont::create("AB", (folder_ + "/missing.fnt").c_str()), nullptr);
}

TEST_F(LabelBMFontTest, LabelPushesItsColourAndOpacityToTheGlyphs)
{
    ASSERT_NE(makeLabel("AB"), nullptr);
    label_->setCascadeColorEnabled(true);
    // The label reports both cascade flags off, even after cascading colour was asked for.
    EXPECT_FALSE(label_->isCascadeColorEnabled());
    EXPECT_FALSE(label_->isCascadeOpacityEnabled());
    label_->setColor({200, 100, 50});
    label_->setOpacity(128);
    // Yet the label still sets its colour and opacity on its glyphs directly.
    EXPECT_EQ(glyph(1)->getDisplayedColor().g, 100);
    EXPECT_EQ(glyph(1)->getDisplayedOpacity(), 128);
    // Glyphs made later start with the label's colour.
    label_->setString("ABA");
    EXPECT_EQ(glyph(2)->getDisplayedColor().r, 200);
    EXPECT_EQ(glyph(2)->getDisplayedOpacity(), 128);
}

}  // namespace
}  // namespace gx::testing
