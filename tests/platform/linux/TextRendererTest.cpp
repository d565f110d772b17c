#include "platform/linux/TextRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using gx::platform::Font;

constexpr int kFontSize = 20;
// The box holds exactly this many units: its width is theirs, so a line that fills it must still fit.
constexpr int kUnitsPerLine = 5;

std::unique_ptr<Font> bundledFont() {
    return Font::fromFile(std::string(GX_TEST_SOURCE_DIR) + "/resources/fonts/DejaVuSans.ttf", kFontSize);
}

std::string repeated(const std::string& unit, const std::string& separator, int count) {
    std::string text = unit;
    for (int index = 1; index < count; ++index) {
        text += separator + unit;
    }
    return text;
}

// A word too wide for the box is cut into lines as full as they can be; words fill lines between them.
TEST(TextRenderer, WrapsFullLinesInsideAndBetweenWords) {
    const std::unique_ptr<Font> font = bundledFont();
    ASSERT_NE(font, nullptr);
    const struct {
        std::string unit;
        std::string separator;
    } kinds[] = {{"m", ""}, {"ab", " "}};
    for (const auto& kind : kinds) {
        const int boxWidth = font->measure(repeated(kind.unit, kind.separator, kUnitsPerLine), 0, 0).width;
        ASSERT_LT(boxWidth, font->measure(repeated(kind.unit, kind.separator, kUnitsPerLine + 1), 0, 0).width);
        for (const int count : {1, kUnitsPerLine, kUnitsPerLine + 1, 7 * kUnitsPerLine + 3, 400}) {
            const gx::platform::TextSize size = font->measure(repeated(kind.unit, kind.separator, count), boxWidth, 0);
            const int lines = (count + kUnitsPerLine - 1) / kUnitsPerLine;
            EXPECT_EQ(size.height, lines * font->lineHeight()) << kind.unit << " x " << count;
            EXPECT_EQ(size.width, count < kUnitsPerLine ? font->measure(kind.unit, 0, 0).width : boxWidth)
                << kind.unit << " x " << count;
        }
    }
}

TEST(TextRenderer, FromFileRefusesWhatIsNoFont) {
    const std::string path = ::testing::TempDir() + "gx_text_not_a_font.ttf";
    std::ofstream(path) << "not a font";
    EXPECT_EQ(Font::fromFile(path, kFontSize), nullptr);
    EXPECT_EQ(Font::fromFile(path + ".missing", kFontSize), nullptr);
    EXPECT_NE(bundledFont(), nullptr);
}

}  // namespace
