/*
 * Tests reading BMFont text descriptions into GxBMFontConfiguration: glyph rectangles and
 * advances, kerning, line height, padding and the page image path. The cases cover LF and CRLF
 * line endings, damaged values and the shared cache keyed by path. A generated description holds
 * every kind of line, including a repeated glyph id and a negative kerning character. The fixture
 * writes files into the scratch folder, and TearDown empties the configuration cache before the GL
 * fixture's cleanup. The last test writes a real font with the bitmap font writer in both line
 * endings and compares what is read back.
 */
#include "engine/content/GxBMFontConfiguration.h"

#include "engine/core/GxPoolManager.h"
#include "engine/scene/GxDirector.h"
#include "tests/engine/content/ContentGLFixture.h"
#include "tools/bmfontwriter/BitmapFontWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace gx::testing {
namespace {

// Lines are joined with the given line ending; the description carries every kind of line.
std::string description(const std::string& newline)
{
    // Padding lists top, right, bottom and left in that order; char 65 appears twice, 86 has a
    // fractional x, and the second kerning line has a negative first character.
    const char* lines[] = {
        "info face=\"Test\" size=10 bold=0 italic=0 padding=1,2,3,4 spacing=1,1",
        "common lineHeight=12 base=9 scaleW=64 scaleH=64 pages=1 packed=0",
        "page id=0 file=\"font.png\"",
        "chars count=3",
        "char id=65 x=1 y=2 width=8 height=10 xoffset=-1 yoffset=2 xadvance=9 page=0 chnl=15",
        "char id=86 x=10.5 y=0 width=7 height=11 xoffset=0 yoffset=1 xadvance=8 page=0 chnl=15",
        "char id=65 x=20 y=2 width=6 height=10 xoffset=0 yoffset=2 xadvance=7 page=0 chnl=15",
        "kernings count=2",
        "kerning first=65 second=86 amount=-2",
        "kerning first=-1 second=65 amount=3",
    };
    std::string text;
    for (const char* line : lines) {
        // The line ending follows every line, the last one included.
        text += line + newline;
    }
    return text;
}

class BMFontConfigurationTest : public ContentGLFixture {
protected:
    void TearDown() override
    {
        FNTConfigRemoveCache();
        ContentGLFixture::TearDown();
    }

    std::string writeText(const std::string& name, const std::string& text)
    {
        return writeResource(name, Bytes(text.begin(), text.end()));
    }
};

// The test parameter is the line ending used.
class LineEndingTest : public BMFontConfigurationTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LineEndingTest, DescriptionGivesGlyphsKerningLineHeightAndPage)
{
    const std::string path = writeText("fonts/title.fnt", description(GetParam()));
    // Loads through the shared cache keyed by path.
    GxBMFontConfiguration* configuration = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->commonHeight(), 12);
    EXPECT_EQ(configuration->padding().top, 1);
    EXPECT_EQ(configuration->padding().right, 2);
    EXPECT_EQ(configuration->padding().bottom, 3);
    EXPECT_EQ(configuration->padding().left, 4);
    // The page name ends at its closing quote, whatever ends the line.
    EXPECT_EQ(configuration->atlasName(), folder_ + "/fonts/font.png");
    // Each id is held once, so two lines for 65 and one for 86 give {65, 86}.
    EXPECT_EQ(*configuration->characterSet(), (std::set<std::uint32_t>{65, 86}));

    // The second line for 65 wins.
    const gxBMFontDef* a = configuration->definitionFor(65);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->rect.origin.x, 20.0f);
    EXPECT_EQ(a->xAdvance, 7);
    const gxBMFontDef* v = configuration->definitionFor(86);
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->rect.origin.x, 10.5f);
    EXPECT_FLOAT_EQ(v->rect.origin.y, 0.0f);
    EXPECT_FLOAT_EQ(v->rect.size.width, 7.0f);
    EXPECT_FLOAT_EQ(v->rect.size.height, 11.0f);
    EXPECT_EQ(v->xOffset, 0);
    EXPECT_EQ(v->yOffset, 1);
    EXPECT_EQ(v->xAdvance, 8);

    // The first character goes in the high 16 bits and the second in the low 16: 65 is 0x41 and 86
    // is 0x56, giving 0x00410056.
    EXPECT_EQ(gxBMFontKerningKey(65, 86), 0x00410056u);
    EXPECT_EQ(configuration->kerningAmountFor(0x00410056u), -2);
    // A negative character gives only its low 16 bits.
    EXPECT_EQ(configuration->kerningAmountFor(0xFFFF0041u), 3);
    // The reversed pair has key 0x00560041, which was never given, so the amount is 0.
    EXPECT_EQ(configuration->kerningAmountFor(gxBMFontKerningKey(86, 65)), 0);
}

// Named cases keep the same names from run to run, so a filter finds them.
INSTANTIATE_TEST_SUITE_P(LfAndCrLf, LineEndingTest, ::testing::Values("\n", "\r\n"),
                         [](const auto& info) { return std::string(info.param) == "\n" ? "Lf" : "CrLf"; });

TEST_F(BMFontConfigurationTest, PageImageLiesBesideTheDescriptionAsNamed)
{
    const struct {
        const char* description;
        const char* atlas;
    } cases[] = {{"fonts/title.fnt", "fonts/font.png"}, {"title.fnt", "font.png"}};
    for (const auto& entry : cases) {
        GxBMFontConfiguration configuration;
        // The line ends in a bare carriage return, which must not end up in the name.
        configuration.parseImageFileName("page id=0 file=\"font.png\"\r", entry.description);
        EXPECT_EQ(configuration.atlasName(), entry.atlas) << entry.description;
    }
}

TEST_F(BMFontConfigurationTest, MissingOrUnreadableValuesAreZero)
{
    // Full lines first, so that a field left as it was would show the earlier value.
    const std::string path = writeText("damaged.fnt",
                                       "common lineHeight=30\n"
                                       "char id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7\n"
                                       "char id=66 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7\n"
                                       "kerning first=65 second=66 amount=4\n"
                                       "common lineHeight=tall\n"
                                       "char id=66 x=zero\n"
                                       "kerning first=65 second=66\n"
                                       "info face=\"x\" padding=9,8\n");
    GxBMFontConfiguration* configuration = GxBMFontConfiguration::create(path.c_str());
    ASSERT_NE(configuration, nullptr);
    // "tall" is not a number, so 0 replaces the earlier 30.
    EXPECT_EQ(configuration->commonHeight(), 0);
    const gxBMFontDef* damaged = configuration->definitionFor(66);
    ASSERT_NE(damaged, nullptr);
    EXPECT_FLOAT_EQ(damaged->rect.origin.x, 0.0f);
    EXPECT_FLOAT_EQ(damaged->rect.origin.y, 0.0f);
    EXPECT_FLOAT_EQ(damaged->rect.size.width, 0.0f);
    EXPECT_FLOAT_EQ(damaged->rect.size.height, 0.0f);
    EXPECT_EQ(damaged->xOffset, 0);
    EXPECT_EQ(damaged->yOffset, 0);
    // The second line for 66 has only an unreadable x, and every field reads 0 instead of keeping
    // 1 to 7.
    EXPECT_EQ(damaged->xAdvance, 0);
    // A kerning line without an amount leaves an amount of 0.
    EXPECT_EQ(configuration->kerningAmountFor(gxBMFontKerningKey(65, 66)), 0);
    // Two padding values fill top and right; bottom and left read 0.
    EXPECT_EQ(configuration->padding().top, 9);
    EXPECT_EQ(configuration->padding().right, 8);
    EXPECT_EQ(configuration->padding().bottom, 0);
    EXPECT_EQ(configuration->padding().left, 0);
}

TEST_F(BMFontConfigurationTest, CacheSharesByNameUntilPurged)
{
    const std::string path = writeText("title.fnt", description("\n"));
    GxBMFontConfiguration* first = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(first, nullptr);
    // Retained so it outlives the purge; otherwise a new configuration could reuse its address,
    // and the pointer comparisons below would be unreliable.
    first->retain();
    // The same path gives back the same object while it is cached.
    EXPECT_EQ(FNTConfigLoadFile(path.c_str()), first);

    FNTConfigRemoveCache();
    GxBMFontConfiguration* second = FNTConfigLoadFile(path.c_str());
    EXPECT_NE(second, first);
    second->retain();

    // The director's purge on a memory warning drops the configurations as well.
    GxDirector::sharedDirector()->purgeCachedData();
    GxBMFontConfiguration* third = FNTConfigLoadFile(path.c_str());
    EXPECT_NE(third, second);
    // Drops the two retains taken above.
    first->release();
    second->release();
}

TEST_F(BMFontConfigurationTest, UnreadableDescriptionGivesNullAndIsNotCached)
{
    const std::string path = folder_ + "/later.fnt";
    // A missing file gives null, and the failure is not cached, so once the file is written the
    // same path loads.
    EXPECT_EQ(FNTConfigLoadFile(path.c_str()), nullptr);
    writeText("later.fnt", description("\n"));
    EXPECT_NE(FNTConfigLoadFile(path.c_str()), nullptr);
}

TEST_F(BMFontConfigurationTest, DescriptionWithoutGlyphsHasAnEmptyCharacterSet)
{
    // A description with no char lines still has a character set, but it is empty.
    const std::string path = writeText("empty.fnt", "info face=\"x\" padding=0,0,0,0\ncommon lineHeight=5\n");
    GxBMFontConfiguration* configuration = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(configuration, nullptr);
    ASSERT_NE(configuration->characterSet(), nullptr);
    EXPECT_TRUE(configuration->characterSet()->empty());
    EXPECT_EQ(configuration->commonHeight(), 5);
}

TEST_F(BMFontConfigurationTest, WrittenFontReadsTheSameWithEitherLineEnding)
{
    bmfontwriter::FontRequest request;
    // GX_TEST_SOURCE_DIR points the test at the font kept with the sources.
    request.fontPath = std::string(GX_TEST_SOURCE_DIR) + "/resources/fonts/DejaVuSans.ttf";
    request.pixelSize = 24;
    request.characters = bmfontwriter::printableAscii();
    std::string error;
    // On failure the writer fills `error`, which is printed with the assertion.
    ASSERT_TRUE(bmfontwriter::writeBitmapFont(request, folder_ + "/lf.fnt", error)) << error;
    // The second file is written with CRLF line endings.
    request.crlf = true;
    ASSERT_TRUE(bmfontwriter::writeBitmapFont(request, folder_ + "/crlf.fnt", error)) << error;

    GxBMFontConfiguration* lf = FNTConfigLoadFile((folder_ + "/lf.fnt").c_str());
    GxBMFontConfiguration* crlf = FNTConfigLoadFile((folder_ + "/crlf.fnt").c_str());
    ASSERT_NE(lf, nullptr);
    ASSERT_NE(crlf, nullptr);
    // Both sets are expected to hold the 95 requested characters, the same in each file.
    EXPECT_EQ(lf->characterSet()->size(), 95u);
    EXPECT_EQ(*lf->characterSet(), *crlf->characterSet());
    // The line height must come out above the 24-pixel size.
    EXPECT_GT(lf->commonHeight(), 24);
    EXPECT_EQ(lf->commonHeight(), crlf->commonHeight());
    // The writer names the page font.png beside the description.
    EXPECT_EQ(crlf->atlasName(), folder_ + "/font.png");
    for (std::uint32_t character : *lf->characterSet()) {
        const gxBMFontDef* left = lf->definitionFor(character);
        const gxBMFontDef* right = crlf->definitionFor(character);
        ASSERT_NE(right, nullptr);
        // Each glyph's rectangle, advance and vertical offset must match between the two readings.
        EXPECT_TRUE(left->rect.equals(right->rect)) << character;
        EXPECT_EQ(left->xAdvance, right->xAdvance) << character;
        EXPECT_EQ(left->yOffset, right->yOffset) << character;
    }
    // The outline font pulls V towards A.
    EXPECT_LT(lf->kerningAmountFor(gxBMFontKerningKey('A', 'V')), 0);
    EXPECT_EQ(lf->kerningAmountFor(gxBMFontKerningKey('A', 'V')), crlf->kerningAmountFor(gxBMFontKerningKey('A', 'V')));
}

}  // namespace
}  // namespace gx::testing
