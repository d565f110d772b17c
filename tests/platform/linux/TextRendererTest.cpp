#include "platform/linux/TextRenderer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Kerning lookups of the font library made by the text layout: the bundled font has a kerning table,
// so the layout looks up one pair for every character it measures after the first of a run.
long kerningLookups = 0;

}  // namespace

// Stands in for the font library's own, which it calls after counting.
extern "C" FT_Error FT_Get_Kerning(FT_Face face, FT_UInt left, FT_UInt right, FT_UInt mode, FT_Vector* kerning) {
    using Lookup = FT_Error (*)(FT_Face, FT_UInt, FT_UInt, FT_UInt, FT_Vector*);
    static const auto library = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "FT_Get_Kerning"));
    ++kerningLookups;
    return library(face, left, right, mode, kerning);
}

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

// Wrapping measures every character a bounded number of times, however long the text, its lines or
// its words: a layout that measured each line again as it grows, or the rest of a long word once per
// line cut from it, would need about as many lookups as the square of the length.
TEST(TextRenderer, WrappingMeasuresEachCharacterABoundedNumberOfTimes) {
    const std::unique_ptr<Font> font = bundledFont();
    ASSERT_NE(font, nullptr);
    constexpr int kUnits = 3000;
    const struct {
        const char* name;
        std::string unit;
        std::string separator;
        int unitsPerLine;
    } cases[] = {
        {"one word cut into short lines", "m", "", kUnitsPerLine},
        {"short words on one long line", "ab", " ", kUnits},
        {"short words on short lines", "ab", " ", kUnitsPerLine},
    };
    for (const auto& test : cases) {
        const std::string text = repeated(test.unit, test.separator, kUnits);
        const int boxWidth = font->measure(repeated(test.unit, test.separator, test.unitsPerLine), 0, 0).width;
        kerningLookups = 0;
        const gx::platform::TextSize size = font->measure(text, boxWidth, 0);
        EXPECT_EQ(size.height, (kUnits + test.unitsPerLine - 1) / test.unitsPerLine * font->lineHeight()) << test.name;
        // The count sees the measuring at all, or the bound below could not fail.
        EXPECT_GE(kerningLookups, kUnits) << test.name;
        EXPECT_LE(kerningLookups, 4 * static_cast<long>(text.size())) << test.name;
    }
}

// A bitmap font of one 8-pixel letter, whose glyph images come at 1 bit per pixel, and a second letter that
// has a size but no pixels.
constexpr unsigned char kLetterRows[8] = {0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x00};

std::string bitmapFontFile() {
    std::string bdf = "STARTFONT 2.1\nFONT -test-fixed-medium-r-normal--8-80-75-75-c-80-iso10646-1\nSIZE 8 75 75\n"
                      "FONTBOUNDINGBOX 8 8 0 -1\nSTARTPROPERTIES 2\nFONT_ASCENT 7\nFONT_DESCENT 1\nENDPROPERTIES\n"
                      "CHARS 2\nSTARTCHAR V\nENCODING 86\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 2\nENDCHAR\nSTARTCHAR A\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 -1\nBITMAP\n";
    for (const unsigned char row : kLetterRows) {
        char hex[4];
        std::snprintf(hex, sizeof(hex), "%02X\n", row);
        bdf += hex;
    }
    bdf += "ENDCHAR\nENDFONT\n";
    const std::string path = test_support::scratchFolder() + "gx_text_letter.bdf";
    std::ofstream(path, std::ios::binary) << bdf;
    return path;
}

TEST(TextRenderer, BitmapFontsDrawTheirOneBitGlyphs) {
    const std::unique_ptr<Font> font = Font::fromFile(bitmapFontFile(), 8);
    ASSERT_NE(font, nullptr);
    // "A", then the letter without pixels (no ink), then one the font lacks (whatever stand-in the font
    // library picks, drawn past the first two).
    constexpr int kWidth = 36;
    constexpr int kHeight = 12;
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 4, 0);
    gx::platform::TextCanvas canvas{pixels.data(), kWidth, kHeight};
    font->draw("AVB", gx::platform::TextRect{0, 0, kWidth, kHeight}, gx::platform::TextAlignment::Left,
               gx::platform::TextStyle{}, canvas);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inked = y < 8 && x < 8 && (kLetterRows[y] >> (7 - x) & 1) != 0;
            EXPECT_EQ(pixels[(y * kWidth + x) * 4 + 3], inked ? 255 : 0) << x << "," << y;
        }
    }
}

TEST(TextRenderer, FromFileRefusesWhatIsNoFont) {
    const std::string path = test_support::scratchFolder() + "gx_text_not_a_font.ttf";
    std::ofstream(path) << "not a font";
    EXPECT_EQ(Font::fromFile(path, kFontSize), nullptr);
    EXPECT_EQ(Font::fromFile(path + ".missing", kFontSize), nullptr);
    EXPECT_NE(bundledFont(), nullptr);
}

std::string fontFileBytes(const char* name) {
    std::ifstream file(std::string(GX_TEST_SOURCE_DIR) + "/resources/fonts/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The font as the one face of a font collection: the collection's header, then the font with the offsets
// of its tables moved past the header.
std::string collectionOf(const std::string& font) {
    const auto number = [](const std::string& bytes, std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int index = 0; index < size; ++index) {
            value = value << 8 | static_cast<unsigned char>(bytes[at + index]);
        }
        return value;
    };
    const auto bigEndian = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    constexpr std::uint32_t kHeaderSize = 16;
    std::string moved = font;
    for (std::uint32_t table = 0; table < number(font, 4, 2); ++table) {
        const std::size_t offsetAt = 12 + 16 * table + 8;
        moved.replace(offsetAt, 4, bigEndian(number(font, offsetAt, 4) + kHeaderSize));
    }
    return "ttcf" + bigEndian(0x00010000) + bigEndian(1) + bigEndian(kHeaderSize) + moved;
}

// A font file cut short opens in the font library, which reads its glyphs only as it draws them: such a
// file is refused as a whole, never drawn as blank letters. The whole file opens.
TEST(TextRenderer, FromFileRefusesAFontCutShort) {
    const struct {
        const char* name;
        std::string bytes;
    } fonts[] = {{"DejaVuSans.ttf", fontFileBytes("DejaVuSans.ttf")},
                 {"Orbitron-Regular.ttf", fontFileBytes("Orbitron-Regular.ttf")},
                 {"Orbitron-Regular.ttc", collectionOf(fontFileBytes("Orbitron-Regular.ttf"))}};
    for (const auto& font : fonts) {
        ASSERT_GT(font.bytes.size(), 16u) << font.name;
        for (const int quarters : {4, 3, 2, 1}) {
            const std::string path = test_support::scratchFolder() + "gx_text_" + std::to_string(getpid()) + "_" +
                                     std::to_string(quarters) + "_" + font.name;
            std::ofstream(path, std::ios::binary) << font.bytes.substr(0, font.bytes.size() * quarters / 4);
            EXPECT_EQ(Font::fromFile(path, kFontSize) != nullptr, quarters == 4)
                << font.name << " cut to " << quarters << " quarters";
            std::remove(path.c_str());
        }
    }
}

}  // namespace
