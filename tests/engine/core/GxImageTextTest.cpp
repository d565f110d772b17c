/*
 * Checks that GxImage::initWithStringShadowStroke turns text into an 8-bit, premultiplied RGBA
 * image, and that the image has the expected size and placement. Each test fills a TextRequest,
 * draws it through render, and inspects the pixels with inkOf. Positions are compared against a
 * reference drawing rather than fixed coordinates, so the tests need no font metrics. The later
 * tests register a ResourceFailure handler and supply font files by name or through a bundled font
 * folder. These are global settings, so each test must undo them before it ends or they carry into
 * the next test.
 */
#include "engine/core/GxImage.h"

#include "engine/core/GxResourceFailure.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using gx::GxImage;
namespace Align = gx::GxImageTextAlignment;

// Every test draws in this family unless it overrides it, so a test image and its reference are
// drawn in the same font.
constexpr const char* kFont = "DejaVuSans";
constexpr int kFontSize = 20;

// The defaults ask for "Hello" in a 0 x 0 box, top-left aligned, with no shadow and no stroke. A 0
// x 0 box means the image takes the text's measured size. Tests copy a request and change only the
// fields their case is about.
struct TextRequest {
    const char* text = "Hello";
    int boxWidth = 0;
    int boxHeight = 0;
    std::uint8_t alignment = Align::kTopLeft;
    const char* font = kFont;
    int fontSize = kFontSize;
    bool shadow = false;
    float shadowX = 0.0f;
    float shadowY = 0.0f;
    float shadowBlur = 0.0f;
    bool stroke = false;
    float strokeSize = 0.0f;
};

// Only the request's fields vary. The fill colour is always white (1, 1, 1), the argument after
// the shadow offsets is always 0.5, and the three arguments before the stroke size are always 0,
// 0, 1. The white fill is what inkOf's whiteOnly mode picks out.
bool render(GxImage& image, const TextRequest& request)
{
    return image.initWithStringShadowStroke(request.text, request.boxWidth, request.boxHeight, request.alignment,
                                            request.font, request.fontSize, 1.0f, 1.0f, 1.0f, request.shadow,
                                            request.shadowX, request.shadowY, 0.5f, request.shadowBlur,
                                            request.stroke, 0.0f, 0.0f, 1.0f, request.strokeSize);
}

// Bounding box of the pixels whose alpha reaches the threshold.
struct Ink {
    // The box starts inverted, so the first matching pixel sets all four sides through min and
    // max. right stays at -1 when no pixel matches, and empty() tests exactly that.
    int left = INT_MAX;
    int top = INT_MAX;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < 0; }
};

// Scans rows, then columns, over 4-byte pixels with alpha in byte 3. A threshold of 1 counts any
// pixel that is not fully transparent. whiteOnly also requires red and alpha both to be at least
// 250. So a pixel with red 0 and alpha 255 counts by default but not in whiteOnly mode.
Ink inkOf(GxImage& image, int alphaThreshold = 1, bool whiteOnly = false)
{
    Ink ink;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            // The offset is row-major. For example, pixel x=3, y=2 in a 10-wide image starts at
            // byte (2*10+3)*4 = 92. Widening y to size_t before the multiply keeps the product out
            // of int arithmetic.
            const unsigned char* pixel = image.getData() + (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
            // In premultiplied data, white has red equal to alpha. So red and alpha both at least
            // 250 means nearly opaque white; anti-aliased edges fail this test.
            const bool white = pixel[0] >= 250 && pixel[3] >= 250;
            if (pixel[3] >= alphaThreshold && (!whiteOnly || white)) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

// The two-line image must be as wide as its widest line and exactly as tall as both lines drawn
// alone. This means no extra spacing is expected between lines.
TEST(GxImageText, TwoLinesMeasureTheWiderLineAndBothHeights)
{
    GxImage twoLines;
    GxImage shortLine;
    GxImage longLine;
    TextRequest request;
    request.text = "A\nBBB";
    ASSERT_TRUE(render(twoLines, request));
    request.text = "A";
    ASSERT_TRUE(render(shortLine, request));
    request.text = "BBB";
    ASSERT_TRUE(render(longLine, request));

    EXPECT_GT(longLine.getWidth(), shortLine.getWidth());
    EXPECT_EQ(twoLines.getWidth(), longLine.getWidth());
    EXPECT_EQ(twoLines.getHeight(), shortLine.getHeight() + longLine.getHeight());
    EXPECT_TRUE(twoLines.hasAlpha());
    EXPECT_TRUE(twoLines.isPremultipliedAlpha());
    EXPECT_EQ(twoLines.getBitsPerComponent(), 8);
}

// The text is first measured unboxed, then drawn into a 200 x 100 box at three vertical
// alignments. The expected top offsets are 0, (100-h)/2 and 100-h. For example, a text height of
// 48 gives offsets 0, 26 and 52. The horizontal position must stay left.
TEST(GxImageText, VerticalAlignmentPlacesTheTextInTheBox)
{
    TextRequest request;
    request.text = "Ab\nCd";
    GxImage measured;
    ASSERT_TRUE(render(measured, request));
    const int textHeight = measured.getHeight();
    // The box must be taller than the text. Otherwise the three offsets would not be distinct, or
    // would be negative.
    ASSERT_LT(textHeight, 100);

    struct Case {
        std::uint8_t alignment;
        int start;
    };
    const Case cases[] = {
        {Align::kTopLeft, 0},
        {Align::kLeft, (100 - textHeight) / 2},
        {Align::kBottomLeft, 100 - textHeight},
    };
    request.boxWidth = 200;
    request.boxHeight = 100;
    // Reference ink comes from the unboxed drawing, so each expected edge is the reference edge
    // plus the alignment offset.
    const Ink reference = inkOf(measured);
    for (const Case& testCase : cases) {
        request.alignment = testCase.alignment;
        GxImage image;
        ASSERT_TRUE(render(image, request));
        EXPECT_EQ(image.getWidth(), 200);
        EXPECT_EQ(image.getHeight(), 100);
        const Ink ink = inkOf(image);
        // The alignment is printed in hex so that a failing case names its flag value.
        EXPECT_EQ(ink.top, reference.top + testCase.start) << "alignment 0x" << std::hex << int(testCase.alignment);
        EXPECT_EQ(ink.bottom, reference.bottom + testCase.start);
        EXPECT_EQ(ink.left, reference.left);
    }
}

// This is the same check across the width. A text 40 wide in a 200 box should shift by 0, 80 and
// 160. The top must not move, because all three cases are top-aligned.
TEST(GxImageText, HorizontalAlignmentPlacesEachLineInTheBox)
{
    TextRequest request;
    request.text = "Mm";
    GxImage measured;
    ASSERT_TRUE(render(measured, request));
    const int textWidth = measured.getWidth();
    const Ink reference = inkOf(measured);

    struct Case {
        std::uint8_t alignment;
        int shift;
    };
    const Case cases[] = {
        {Align::kTopLeft, 0},
        {Align::kTop, (200 - textWidth) / 2},
        {Align::kTopRight, 200 - textWidth},
    };
    request.boxWidth = 200;
    request.boxHeight = 100;
    for (const Case& testCase : cases) {
        request.alignment = testCase.alignment;
        GxImage image;
        ASSERT_TRUE(render(image, request));
        const Ink ink = inkOf(image);
        EXPECT_EQ(ink.left, reference.left + testCase.shift) << "alignment 0x" << std::hex << int(testCase.alignment);
        EXPECT_EQ(ink.right, reference.right + testCase.shift);
        EXPECT_EQ(ink.top, reference.top);
    }
}

// A stroke of 1.5 is expected to add 2 pixels to each side of the box, giving 122 x 62 from 120 x
// 60. A shadow offset of (-3, 2) adds the offset's size, 3 and 2, to the width and height. A
// negative x offset still grows the image.
TEST(GxImageText, StrokeAndShadowAddTheirMargins)
{
    TextRequest request;
    request.text = "Gx";
    request.boxWidth = 120;
    request.boxHeight = 60;
    GxImage plain;
    ASSERT_TRUE(render(plain, request));
    ASSERT_EQ(plain.getWidth(), 120);
    ASSERT_EQ(plain.getHeight(), 60);

    TextRequest stroked = request;
    stroked.stroke = true;
    stroked.strokeSize = 1.5f;
    GxImage strokedImage;
    ASSERT_TRUE(render(strokedImage, stroked));
    EXPECT_EQ(strokedImage.getWidth(), 122);
    EXPECT_EQ(strokedImage.getHeight(), 62);

    TextRequest shadowed = request;
    shadowed.shadow = true;
    shadowed.shadowX = -3.0f;
    shadowed.shadowY = 2.0f;
    GxImage shadowedImage;
    ASSERT_TRUE(render(shadowedImage, shadowed));
    EXPECT_EQ(shadowedImage.getWidth(), 123);
    EXPECT_EQ(shadowedImage.getHeight(), 62);
    // The white text itself moves 3 right; its shadow, 3 left and 2 up, is left where the text was.
    const Ink plainText = inkOf(plain, 250, true);
    // A threshold of 250 with whiteOnly keeps only the opaque white fill, leaving out the
    // half-strength shadow.
    const Ink shadowedText = inkOf(shadowedImage, 250, true);
    EXPECT_EQ(shadowedText.left, plainText.left + 3);
    EXPECT_EQ(shadowedText.top, plainText.top + 2);
    const Ink allInk = inkOf(shadowedImage);
    const Ink plainInk = inkOf(plain);
    EXPECT_EQ(allInk.left, plainInk.left);
    EXPECT_EQ(allInk.top, plainInk.top);
}

// Without a box, all the ink must lie inside the image. A shadow offset of (4, -5) must grow the
// image by exactly 4 and 5 pixels.
TEST(GxImageText, EmptyBoxTakesTheMeasuredSizePlusMargins)
{
    TextRequest request;
    request.text = "Size";
    GxImage unboxed;
    ASSERT_TRUE(render(unboxed, request));
    const Ink ink = inkOf(unboxed);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 0);
    EXPECT_LT(ink.right, unboxed.getWidth());
    EXPECT_LT(ink.bottom, unboxed.getHeight());

    TextRequest withShadow = request;
    withShadow.shadow = true;
    withShadow.shadowX = 4.0f;
    withShadow.shadowY = -5.0f;
    GxImage shadowed;
    ASSERT_TRUE(render(shadowed, withShadow));
    EXPECT_EQ(shadowed.getWidth(), unboxed.getWidth() + 4);
    EXPECT_EQ(shadowed.getHeight(), unboxed.getHeight() + 5);
}

// The text is drawn red at size 32. Every pixel, transparent ones included, must be premultiplied:
// red equals alpha, and green and blue are zero.
TEST(GxImageText, GlyphPixelsArePremultipliedFillColour)
{
    GxImage image;
    ASSERT_TRUE(image.initWithStringShadowStroke("HI", 0, 0, Align::kTopLeft, kFont, 32, 1.0f, 0.0f, 0.0f, false, 0, 0,
                                                 0, 0, false, 0, 0, 0, 0));
    int solid = 0;
    for (int index = 0; index < image.getWidth() * image.getHeight(); ++index) {
        const unsigned char* pixel = image.getData() + index * 4;
        EXPECT_EQ(pixel[0], pixel[3]);
        EXPECT_EQ(pixel[1], 0);
        EXPECT_EQ(pixel[2], 0);
        solid += pixel[3] == 255 ? 1 : 0;
    }
    // The stems of H and I are solid columns several pixels wide.
    EXPECT_GT(solid, 3 * 20);
    // With a threshold of 255 only fully opaque ink counts. It must start within 4 pixels of the
    // left edge, so no wide left margin is added.
    const Ink ink = inkOf(image, 255);
    EXPECT_LE(ink.left, 4);
}

// The reference is drawn in kFont. A path with an extension, the spaced family name, and an
// unknown name must each give a byte-identical image.
TEST(GxImageText, FontNamesResolveByFamilyFileNameOrFallBack)
{
    GxImage reference;
    TextRequest request;
    ASSERT_TRUE(render(reference, request));
    // The size is taken from the reference once. std::equal over it is valid only because the
    // asserts below stop the loop when the dimensions differ.
    const std::size_t size = static_cast<std::size_t>(reference.getWidth()) * reference.getHeight() * 4;
    // A path and extension name the family; an unknown family falls back to the system font,
    // which is the bundled sans-serif font.
    for (const char* font : {"fonts/DejaVuSans.ttf", "DejaVu Sans", "NoSuchFontAnywhere"}) {
        request.font = font;
        GxImage image;
        ASSERT_TRUE(render(image, request)) << font;
        ASSERT_EQ(image.getWidth(), reference.getWidth()) << font;
        ASSERT_EQ(image.getHeight(), reference.getHeight()) << font;
        EXPECT_TRUE(std::equal(image.getData(), image.getData() + size, reference.getData())) << font;
    }
}

TEST(GxImageText, LongTextWrapsAtWordsInsideTheBox)
{
    TextRequest request;
    request.text = "one two three four five six";
    // The box is 80 wide with a height of 0. The width must stay at exactly 80, and the height
    // must grow to fit the wrapped lines.
    request.boxWidth = 80;
    GxImage image;
    ASSERT_TRUE(render(image, request));
    GxImage oneLine;
    request.text = "one";
    // The box width is reset to 0 so that one line's height is measured unboxed.
    request.boxWidth = 0;
    ASSERT_TRUE(render(oneLine, request));
    EXPECT_EQ(image.getWidth(), 80);
    // Six words in an 80-pixel box must take at least three lines.
    EXPECT_GE(image.getHeight(), 3 * oneLine.getHeight());
    // All ink must stay inside the box, so no wrapped line runs past the right edge.
    EXPECT_LT(inkOf(image).right, 80);

    // A word wider than the box alone is broken between its letters.
    request.text = "Supercalifragilistic";
    request.boxWidth = 40;
    GxImage longWord;
    ASSERT_TRUE(render(longWord, request));
    EXPECT_EQ(longWord.getWidth(), 40);
    EXPECT_GE(longWord.getHeight(), 3 * oneLine.getHeight());
    EXPECT_LT(inkOf(longWord).right, 40);
}

// Each of these requests must fail: null text, empty text, a box side beyond 16 bits, and a side
// pushed past 16 bits by the shadow margin.
TEST(GxImageText, RefusesWhatCannotBeDrawn)
{
    GxImage image;
    EXPECT_FALSE(image.initWithStringShadowStroke(nullptr, 10, 10, Align::kTopLeft, kFont, kFontSize, 1, 1, 1, false, 0,
                                                  0, 0, 0, false, 0, 0, 0, 0));
    TextRequest empty;
    empty.text = "";
    EXPECT_FALSE(render(image, empty));
    // Canvas sides beyond 16 bits are refused, never wrapped around.
    TextRequest huge;
    huge.boxWidth = 70000;
    EXPECT_FALSE(render(image, huge));
    // A width of 65535 alone still fits in 16 bits. A 1-pixel shadow margin brings it to 65536,
    // which must be refused, so the limit is checked after margins are added.
    huge.boxWidth = 65535;
    huge.shadow = true;
    huge.shadowX = 1.0f;
    EXPECT_FALSE(render(image, huge));
    // After a refusal the image must be left empty, with no data and zero width.
    EXPECT_EQ(image.getData(), nullptr);
    EXPECT_EQ(image.getWidth(), 0);
}

// A family supplied from a file of the game's own, by its name or found by its name in the bundled font
// folder: the file is the font, or its fault is told with the file's name. A font supplied by name stands
// beside the machine's and the system font draws in its stead, as it does for a family nobody supplies; in
// a bundled font folder's run no font of the machine stands in: nothing is drawn.
struct SuppliedFontCase {
    // Printed by PrintTo, and used as the first part of each generated test name.
    const char* name;
    // The supplied file as the case leaves it, made from a whole Orbitron file; null: none is written.
    std::string (*contents)(const std::string& whole);
    // The problem told; empty: none.
    const char* problem;
};

// Cases print as their names.
void PrintTo(const SuppliedFontCase& example, std::ostream* out) { *out << example.name; }

// This family name is the key passed to setBundledFont. With ".ttf" appended, it is also the file
// name that the folder case looks for.
constexpr const char* kSuppliedFamily = "Supplied Family";
// Compared character for character with the problem that the failure handler reports.
constexpr const char* kNoSuchFont = "is not a font that can be drawn (truncated or damaged)";

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which the
// test asserts against.
std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// byName registers the file under the family name. inFolder points the bundled font folder at the
// directory instead.
enum class Supply { byName, inFolder };

// Each instance owns a folder and a list of the reported failures. SetUp creates the folder and
// routes failures into told. TearDown clears the handler, the family registration and the folder
// setting, then deletes the folder. Those settings are global and would otherwise reach later
// tests.
class SuppliedFontTest : public testing::TestWithParam<std::tuple<SuppliedFontCase, Supply>> {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder);
        gx::setResourceFailureHandler([this](const gx::ResourceFailure& failure) { told.push_back(failure); });
    }
    void TearDown() override
    {
        gx::setResourceFailureHandler(nullptr);
        GxImage::setBundledFont(kSuppliedFamily, "");
        GxImage::setBundledFontFolder("");
        std::filesystem::remove_all(folder);
    }

    // The process id in the name keeps test processes that run at the same time from sharing one
    // folder.
    const std::filesystem::path folder =
        std::filesystem::absolute("supplied-font-" + std::to_string(getpid()));
    std::vector<gx::ResourceFailure> told;
};

TEST_P(SuppliedFontTest, TheFileIsTheFontOrItsFaultIsTold)
{
    const auto& [example, supply] = GetParam();
    // A case counts as whole because it expects no problem, not because of its contents.
    const bool whole = example.problem[0] == '\0';
    const bool inFolder = supply == Supply::inFolder;
    // In the folder case the file must carry the family's name to be found. By name, the
    // registered path is used as it is.
    const std::filesystem::path file = folder / (inFolder ? std::string(kSuppliedFamily) + ".ttf" : "Supplied.ttf");
    // A null contents function means no file is written, which is how the Missing case arises.
    if (example.contents != nullptr) {
        const std::string orbitron =
            fileBytes(std::string(GX_TEST_SOURCE_DIR) + "/resources/fonts/Orbitron-Regular.ttf");
        ASSERT_FALSE(orbitron.empty());
        // The resource font file is cut, replaced or emptied by the case's contents function
        // before it is written.
        std::ofstream(file, std::ios::binary) << example.contents(orbitron);
    }
    // Drawn in the font of the file, or else in the system font: the test's bundled DejaVu Sans.
    GxImage reference;
    TextRequest request;
    // The reference is drawn before anything is registered, so no failure has been reported yet. A
    // whole file should draw like the "Orbitron" family. A faulty file falls back and should draw
    // like kFont.
    request.font = whole ? "Orbitron" : kFont;
    ASSERT_TRUE(render(reference, request));
    ASSERT_TRUE(told.empty());
    if (inFolder) {
        GxImage::setBundledFontFolder(folder.string());
    } else {
        GxImage::setBundledFont(kSuppliedFamily, file.string());
    }
    request.font = kSuppliedFamily;
    GxImage image;
    const bool drawn = render(image, request);
    // A whole file, or a faulty file supplied by name, must draw and match the reference byte for
    // byte. A faulty file in the folder must not draw at all.
    if (whole || !inFolder) {
        ASSERT_TRUE(drawn);
        ASSERT_EQ(image.getWidth(), reference.getWidth());
        ASSERT_EQ(image.getHeight(), reference.getHeight());
        const std::size_t size = static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4;
        EXPECT_TRUE(std::equal(image.getData(), image.getData() + size, reference.getData()));
    } else {
        EXPECT_FALSE(drawn) << "drawn " << image.getWidth() << " x " << image.getHeight()
                            << " in a font that is not the bundle's";
    }

    if (whole) {
        // told.front() is streamed only when the expectation fails, that is, only when told holds
        // an entry.
        EXPECT_TRUE(told.empty()) << told.front().file << " " << told.front().problem;
        return;
    }
    // A fault is reported exactly once. The report names the full path of the file written, gives
    // the case's problem text, and is marked not recoverable.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].file, file.string());
    EXPECT_EQ(told[0].problem, example.problem);
    EXPECT_FALSE(told[0].recoverable);
}

// Five cases times two supply routes gives ten tests, named, for example, "Truncated_InFolder".
INSTANTIATE_TEST_SUITE_P(
    Files, SuppliedFontTest,
    testing::Combine(
        testing::Values(SuppliedFontCase{"Whole", [](const std::string& whole) { return whole; }, ""},
                        SuppliedFontCase{"Missing", nullptr, "is missing"},
                        SuppliedFontCase{"Truncated",
                                         [](const std::string& whole) { return whole.substr(0, whole.size() / 2); },
                                         kNoSuchFont},
                        SuppliedFontCase{"RandomBytes",
                                         [](const std::string& whole) {
                                             // The noise has the same length as the real file, so
                                             // only the content differs from a valid font.
                                             std::string noise(whole.size(), '\0');
                                             // A fixed seed gives the same bytes on every run.
                                             unsigned value = 45;
                                             for (char& byte : noise) {
                                                 // This is a linear congruential step. Unsigned
                                                 // overflow wraps modulo 2^32, which is defined
                                                 // behaviour.
                                                 value = value * 1103515245u + 12345u;
                                                 // Each byte is bits 16 to 23 of the new state.
                                                 byte = static_cast<char>(value >> 16);
                                             }
                                             return noise;
                                         },
                                         kNoSuchFont},
                        SuppliedFontCase{"Empty", [](const std::string&) { return std::string(); }, kNoSuchFont}),
        testing::Values(Supply::byName, Supply::inFolder)),
    [](const testing::TestParamInfo<std::tuple<SuppliedFontCase, Supply>>& info) {
        // Builds the case name followed by the supply route.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Supply::inFolder ? "_InFolder" : "_ByName");
    });

// A family is supplied by the resource file as the game names it, found through the search paths; one
// that no folder holds is told as the name asked for.
TEST(GxImageText, ASuppliedFamilyIsFoundAmongTheResources)
{
    // Both resource names are registered under the same family. The first is found through the
    // search paths. The second is found nowhere, yet the request must still draw, because it falls
    // back.
    std::vector<gx::ResourceFailure> told;
    gx::setResourceFailureHandler([&told](const gx::ResourceFailure& failure) { told.push_back(failure); });
    TextRequest request;
    request.font = kSuppliedFamily;
    for (const char* fileName : {"fonts/DejaVuSans.ttf", "fonts/NoSuchSuppliedFont.ttf"}) {
        GxImage::setBundledFont(kSuppliedFamily, fileName);
        GxImage image;
        EXPECT_TRUE(render(image, request)) << fileName;
    }
    // The global settings are undone before the asserts below, because a failing ASSERT returns
    // early and would otherwise leave them set.
    GxImage::setBundledFont(kSuppliedFamily, "");
    gx::setResourceFailureHandler(nullptr);
    ASSERT_EQ(told.size(), 1u);
    // The failure names the file as the game gave it, not a path resolved from the search paths.
    EXPECT_EQ(told[0].file, "fonts/NoSuchSuppliedFont.ttf");
    EXPECT_EQ(told[0].problem, "is missing");
}

}  // namespace
