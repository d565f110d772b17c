/*
 * Rasterizes the requested characters of an outline font with FreeType into a BMFont-style text
 * description and one RGBA page. renderBitmapFont decodes the UTF-8 characters into distinct code
 * points, renders each glyph's coverage, lets packGlyphs place the rectangles in rows and pick a
 * power-of-two page height, copies coverage into the alpha channel, then writes the info, common,
 * page, chars and kernings lines. writeBitmapFont renders, then writes the page image before the
 * description. The FreeType holder releases the face and library on every return path.
 */
#include "tools/bmfontwriter/BitmapFontWriter.h"

#include "tools/common/Excerpt.h"
#include "tools/common/OutputFile.h"
#include "tools/common/PngFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace bmfontwriter {

namespace {

// Empty pixels between glyphs, so that filtering never bleeds a neighbour in.
constexpr int kGlyphSpacing = 1;

// One rendered glyph: its bitmap size, its place on the page as packGlyphs sets it, its offsets
// from the pen in pixels, and its coverage bytes stored width per row with no padding.
struct Glyph {
    std::uint32_t character = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    std::vector<std::uint8_t> coverage;
};

// Owns the library and face so every early return in renderBitmapFont frees them; the face is
// freed before the library that made it.
struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeType()
    {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

// FreeType metrics are 26.6 fixed point; adding 32 (half of 64) before shifting right by 6 rounds
// to the nearest pixel, so 800 gives 832>>6 = 13 and 790 gives 822>>6 = 12.
int roundedPixels(FT_Pos value)
{
    return static_cast<int>((value + 32) >> 6);
}

std::vector<std::uint32_t> codePoints(const std::string& text)
{
    std::vector<std::uint32_t> result;
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        // The lead byte sets the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The mask keeps the lead's payload bits, 0x3F>>1 = 0x1F for two bytes, 0x0F for three,
        // 0x07 for four; for C3 A9, 0xC3&0x1F = 3, then (3<<6)|(0xA9&0x3F) = 0xE9.
        std::uint32_t codePoint = extra == 0 ? lead : lead & (0x3F >> extra);
        // A sequence cut short by the end of the text keeps only the bytes that are present.
        for (int byte = 1; byte <= extra && index + byte < text.size(); ++byte) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[index + byte]) & 0x3F);
        }
        // Repeats are kept once, in order of first appearance; the linear search costs time
        // quadratic in the number of distinct characters.
        if (std::find(result.begin(), result.end(), codePoint) == result.end()) {
            result.push_back(codePoint);
        }
        index += extra + 1;
    }
    return result;
}

// Rows of glyphs left to right, a new row when the page width is used up.
bool packGlyphs(std::vector<Glyph>& glyphs, int pageWidth, int& pageHeight, std::string& error)
{
    // Spacing is also left before the first column and the first row.
    int x = kGlyphSpacing;
    int y = kGlyphSpacing;
    int rowHeight = 0;
    for (Glyph& glyph : glyphs) {
        // A glyph needs its width plus spacing on both sides, so one wider than that cannot fit in
        // any row.
        if (glyph.width + 2 * kGlyphSpacing > pageWidth) {
            error = "glyph " + std::to_string(glyph.character) + " is wider than the page";
            return false;
        }
        // A glyph that would run past the right edge starts a new row below the tallest glyph of
        // the current one.
        if (x + glyph.width + kGlyphSpacing > pageWidth) {
            x = kGlyphSpacing;
            y += rowHeight + kGlyphSpacing;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + kGlyphSpacing;
        rowHeight = std::max(rowHeight, glyph.height);
    }
    // The used height counts spacing below the last row: two rows 20 high give 1+20+1+20+1 = 43,
    // and the loop below doubles 1 up to 64.
    const int used = y + rowHeight + kGlyphSpacing;
    if (used > kLargestPageSide) {
        error = "the glyphs do not fit a page " + std::to_string(pageWidth) + " pixels wide and at most " +
                std::to_string(kLargestPageSide) + " high";
        return false;
    }
    pageHeight = 1;
    while (pageHeight < used) {
        pageHeight *= 2;
    }
    return true;
}

}  // namespace

std::string printableAscii()
{
    std::string characters;
    for (char character = ' '; character <= '~'; ++character) {
        characters += character;
    }
    return characters;
}

bool renderBitmapFont(const FontRequest& request, BitmapFont& font, std::string& error)
{
    FreeType freeType;
    if (FT_Init_FreeType(&freeType.library) != 0 ||
        FT_New_Face(freeType.library, request.fontPath.c_str(), 0, &freeType.face) != 0) {
        error = tools::pathExcerpt(request.fontPath) + ": cannot be read as a font";
        return false;
    }
    FT_Face face = freeType.face;
    // The width is checked after the font is opened, so an unreadable font is reported first.
    if (request.pageWidth < 1 || request.pageWidth > kLargestPageSide) {
        error = "the page width " + std::to_string(request.pageWidth) + " is not from 1 to " +
                std::to_string(kLargestPageSide);
        return false;
    }
    // A width of 0 in FT_Set_Pixel_Sizes makes FreeType use the height for both dimensions.
    if (request.pixelSize <= 0 || request.pixelSize > kLargestPixelSize || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(request.pixelSize)) != 0) {
        error = tools::pathExcerpt(request.fontPath) + ": the font has no size " + std::to_string(request.pixelSize);
        return false;
    }
    // The ascender serves as the base line and turns each glyph's bitmap_top into an offset from
    // the line's top.
    const int ascender = roundedPixels(face->size->metrics.ascender);
    const int lineHeight = roundedPixels(face->size->metrics.height);

    std::vector<Glyph> glyphs;
    for (std::uint32_t character : codePoints(request.characters)) {
        // Characters the font lacks or cannot render are skipped without error, so the chars count
        // can be smaller than the characters asked for.
        if (FT_Get_Char_Index(face, character) == 0 || FT_Load_Char(face, character, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        Glyph glyph;
        glyph.character = character;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.xOffset = slot->bitmap_left;
        // Measured down from the line's top: an ascender of 25 and a bitmap_top of 18 give 7.
        glyph.yOffset = ascender - slot->bitmap_top;
        glyph.xAdvance = roundedPixels(slot->advance.x);
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
        for (int row = 0; row < glyph.height; ++row) {
            // The bitmap's rows are pitch bytes apart, which can be more than its width, so each
            // row is copied on its own.
            std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, glyph.width,
                        glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
        }
        glyphs.push_back(std::move(glyph));
    }
    if (!packGlyphs(glyphs, request.pageWidth, font.pageHeight, error)) {
        return false;
    }
    font.pageWidth = request.pageWidth;
    // Four bytes a pixel, all zero, so every pixel no glyph covers stays fully transparent.
    font.page.assign(static_cast<std::size_t>(font.pageWidth) * font.pageHeight * 4, 0);
    for (const Glyph& glyph : glyphs) {
        for (int row = 0; row < glyph.height; ++row) {
            for (int column = 0; column < glyph.width; ++column) {
                const std::size_t pixel =
                    (static_cast<std::size_t>(glyph.y + row) * font.pageWidth + glyph.x + column) * 4;
                // The colour is always white; only the alpha byte carries the glyph's coverage.
                font.page[pixel] = font.page[pixel + 1] = font.page[pixel + 2] = 255;
                font.page[pixel + 3] = glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column];
            }
        }
    }

    const char* newline = request.crlf ? "\r\n" : "\n";
    std::ostringstream out;
    // A face without a family name is written with an empty name.
    out << "info face=\"" << (face->family_name != nullptr ? face->family_name : "") << "\" size="
        << request.pixelSize << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1"
        << " padding=0,0,0,0 spacing=" << kGlyphSpacing << "," << kGlyphSpacing << newline;
    out << "common lineHeight=" << lineHeight << " base=" << ascender << " scaleW=" << font.pageWidth
        << " scaleH=" << font.pageHeight << " pages=1 packed=0" << newline;
    out << "page id=0 file=\"" << request.pageFileName << "\"" << newline;
    out << "chars count=" << glyphs.size() << newline;
    for (const Glyph& glyph : glyphs) {
        out << "char id=" << glyph.character << " x=" << glyph.x << " y=" << glyph.y << " width=" << glyph.width
            << " height=" << glyph.height << " xoffset=" << glyph.xOffset << " yoffset=" << glyph.yOffset
            << " xadvance=" << glyph.xAdvance << " page=0 chnl=15" << newline;
    }
    // Pairs are gathered first because their count line has to precede them.
    std::vector<std::string> kernings;
    // Every ordered pair of drawn glyphs is looked up, n glyphs costing n squared lookups; pairs
    // whose rounded amount is zero are left out.
    if (FT_HAS_KERNING(face)) {
        for (const Glyph& first : glyphs) {
            for (const Glyph& second : glyphs) {
                FT_Vector kerning{};
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, first.character),
                                   FT_Get_Char_Index(face, second.character), FT_KERNING_DEFAULT, &kerning) != 0) {
                    continue;
                }
                const int amount = roundedPixels(kerning.x);
                if (amount != 0) {
                    kernings.push_back("kerning first=" + std::to_string(first.character) +
                                       " second=" + std::to_string(second.character) +
                                       " amount=" + std::to_string(amount));
                }
            }
        }
    }
    out << "kernings count=" << kernings.size() << newline;
    for (const std::string& line : kernings) {
        out << line << newline;
    }
    font.description = out.str();
    return true;
}

bool writeBitmapFont(const FontRequest& request, const std::string& descriptionPath, std::string& error)
{
    BitmapFont font;
    if (!renderBitmapFont(request, font, error)) {
        return false;
    }
    // The image goes into the description's folder; for a bare file name the parent is empty and
    // the join yields just the page file name.
    const std::filesystem::path folder = std::filesystem::path(descriptionPath).parent_path();
    // The description is written only after the page image has been written.
    return tools::writePngFile((folder / request.pageFileName).string(), font.pageWidth, font.pageHeight, font.page,
                               tools::RowOrder::TopFirst, &error) &&
           tools::writeOutputFile(descriptionPath, font.description, &error);
}

}  // namespace bmfontwriter
