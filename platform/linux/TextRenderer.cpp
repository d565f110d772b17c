/*
 * Implements Font with FreeType. The three factories find a font file by name, take a path, or
 * take the system font; open then rejects any sfnt file whose directory names more tables than
 * FreeType kept, and sets the pixel size. layout decodes UTF-8 to code points, splits it at "\n",
 * wraps each paragraph by measured advances, and drops lines below the height limit. Advances are
 * cached per code point, with kerning added per pair. measure reduces the lines to a size; draw
 * turns each glyph, and a stroked copy when stroking, into coverage in the compositor's masks,
 * then finishes the compositor.
 */
#include "platform/linux/TextRenderer.h"

#include "platform/linux/FontLookup.h"
#include "platform/linux/TextCompositor.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace gx::platform {

namespace {

constexpr FT_Pos kFixedOne = 64;  // FreeType sizes are 26.6 fixed point
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Rounds a 26.6 value up to whole pixels: 64 gives 1, 65 gives (65 + 63) / 64 = 2, and 0 gives 0.
FT_Pos ceilPixels(FT_Pos fixed)
{
    return (fixed + kFixedOne - 1) / kFixedOne;
}

// The single FreeType handle shared by every font, created by the first shared() call as a
// function-local static and released at program exit. If initialisation fails the handle stays
// null, open returns null for every font from then on, and it is never retried.
class FreeTypeLibrary {
public:
    static FT_Library shared()
    {
        static FreeTypeLibrary library;
        return library.handle_;
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

private:
    FreeTypeLibrary()
    {
        if (FT_Init_FreeType(&handle_) != 0) {
            handle_ = nullptr;
        }
    }
    ~FreeTypeLibrary()
    {
        if (handle_ != nullptr) {
            FT_Done_FreeType(handle_);
        }
    }
    FT_Library handle_ = nullptr;
};

// Code points of UTF-8 text; a malformed sequence becomes one replacement character.
std::u32string decodeUtf8(const std::string& text)
{
    std::u32string result;
    std::size_t index = 0;
    while (index < text.size()) {
        // Lead byte classes: 0xF0–0xF4 start four bytes, 0xE0–0xEF three, 0xC2–0xDF two, below
        // 0x80 one. 0xF5–0xFF, 0xC0, 0xC1 and bare continuation bytes 0x80–0xBF are invalid (extra
        // = -1).
        const auto lead = static_cast<unsigned char>(text[index]);
        int extra = 0;
        char32_t codePoint = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            codePoint = lead & 0x07;
        } else if (lead >= 0xE0) {
            extra = lead <= 0xEF ? 2 : -1;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xC2) {
            extra = lead <= 0xDF ? 1 : -1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0x80) {
            extra = -1;
        }
        // The whole sequence must lie inside the text before any continuation byte is read.
        bool valid = extra >= 0 && index + extra < text.size();
        for (int follow = 1; valid && follow <= extra; ++follow) {
            const auto next = static_cast<unsigned char>(text[index + follow]);
            valid = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Values above U+10FFFF and UTF-16 surrogate halves are rejected even when their bytes are
        // well formed.
        if (valid && extra > 0 && (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) {
            valid = false;
        }
        result.push_back(valid ? codePoint : kReplacementCharacter);
        // After an invalid sequence only one byte is consumed, so each following byte is decoded
        // again. "\xE2\x82" at the end gives two U+FFFD, while C3 A9 decodes to (0x03 << 6) | 0x29
        // = U+00E9.
        index += valid ? extra + 1 : 1;
    }
    return result;
}

// A font collection's file starts with this tag; its faces' directory offsets follow from this byte.
constexpr FT_ULong kCollectionTag = FT_MAKE_TAG('t', 't', 'c', 'f');
constexpr FT_Long kCollectionDirectoriesOffset = 12;

// A big-endian number of `size` bytes at `offset` of the face's whole file.
bool readFileNumber(FT_Face face, FT_Long offset, FT_ULong size, FT_ULong& number)
{
    FT_Byte bytes[4] = {};
    FT_ULong length = size;
    // With tag 0, FT_Load_Sfnt_Table reads from the start of the font file. A read that returns
    // fewer bytes than asked counts as failure.
    if (size > sizeof bytes || FT_Load_Sfnt_Table(face, 0, offset, bytes, &length) != 0 || length != size) {
        return false;
    }
    number = 0;
    for (FT_ULong index = 0; index < size; ++index) {
        number = number << 8 | bytes[index];
    }
    return true;
}

// Every table the file's directory names lies whole in the file. FreeType leaves the others out of the
// face, reads what it needs to open one and the glyphs only as it draws them: a file cut short opens with
// fewer tables than its directory names, then draws its letters as nothing.
bool tablesAreWhole(FT_Face face)
{
    if (!FT_IS_SFNT(face)) {
        return true;
    }
    // With a null tag, FT_Sfnt_Table_Info stores in `kept` the number of tables the face holds.
    FT_ULong kept = 0;
    FT_ULong tag = 0;
    FT_ULong directory = 0;
    FT_ULong declared = 0;
    // A collection's header gives where each face's directory starts (the face's index is the low 16 bits).
    const FT_Long directoryOffset = kCollectionDirectoriesOffset + 4 * (face->face_index & 0xFFFF);
    // For a single font, `directory` stays 0 and the table count is the 16-bit number at offset 4.
    // For a collection, face index 2 reads its directory offset at 12 + 8 = 20, and the count sits
    // 4 bytes past that directory.
    return FT_Sfnt_Table_Info(face, 0, nullptr, &kept) == 0 && readFileNumber(face, 0, 4, tag) &&
           (tag != kCollectionTag || readFileNumber(face, directoryOffset, 4, directory)) &&
           readFileNumber(face, static_cast<FT_Long>(directory) + 4, 2, declared) && declared == kept;
}

// One wrapped line, with its width in whole pixels rounded up.
struct Line {
    std::u32string text;
    int width = 0;
};

class FreeTypeFont final : public Font {
public:
    static std::unique_ptr<Font> open(const detail::FontFile& file, int pixelSize)
    {
        FT_Library library = FreeTypeLibrary::shared();
        if (library == nullptr || pixelSize <= 0) {
            return nullptr;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.path.c_str(), file.faceIndex, &face) != 0) {
            return nullptr;
        }
        // The face is closed here because the font that would own it is never built.
        if (!tablesAreWhole(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            FT_Done_Face(face);
            return nullptr;
        }
        // The constructor is private, so the pointer is made with new rather than make_unique.
        return std::unique_ptr<Font>(new FreeTypeFont(face));
    }

    ~FreeTypeFont() override { FT_Done_Face(face_); }

    int lineHeight() const override { return lineHeight_; }

    TextSize measure(const std::string& text, int maxWidth, int maxHeight) const override
    {
        // Widest line and line count times line height: line widths 30 and 42 at line height 15
        // give 42 × 30.
        const std::vector<Line> lines = layout(text, maxWidth, maxHeight);
        TextSize size;
        for (const Line& line : lines) {
            size.width = std::max(size.width, line.width);
        }
        size.height = static_cast<int>(lines.size()) * lineHeight_;
        return size;
    }

    void draw(const std::string& text, const TextRect& rect, TextAlignment alignment, const TextStyle& style,
              TextCanvas& canvas) const override
    {
        // Without pixels nothing is drawn, and no stroker or compositor work is done.
        if (canvas.pixels == nullptr || canvas.width <= 0 || canvas.height <= 0) {
            return;
        }
        TextCompositor compositor(canvas, style);
        FT_Stroker stroker = nullptr;
        // If FT_Stroker_New fails, stroker stays null and the text is drawn filled only.
        if (style.stroke && style.strokeSize > 0.0f && FT_Stroker_New(FreeTypeLibrary::shared(), &stroker) == 0) {
            // The stroke straddles the outline, so the radius is half the size in 26.6: a size of
            // 3 gives lround(3 × 64 / 2) = 96, which is 1.5 pixels.
            const auto radius = static_cast<FT_Fixed>(std::lround(style.strokeSize * kFixedOne / 2.0f));
            FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        }
        const std::vector<Line> lines = layout(text, rect.width, rect.height);
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const Line& line = lines[index];
            int left = rect.x;
            // A line wider than the box, such as a single glyph, starts left of rect.x when
            // right-aligned or centred.
            if (alignment == TextAlignment::Right) {
                left = rect.x + rect.width - line.width;
            } else if (alignment == TextAlignment::Centre) {
                // Integer division: a 41-pixel line in a 100-pixel box starts (100 − 41) / 2 = 29
                // pixels in.
                left = rect.x + (rect.width - line.width) / 2;
            }
            // Each line's slot starts lineHeight_ below the previous one, and the baseline sits
            // ascender_ below the slot's top: the third line (index 2) with height 15, ascender 12
            // and rect.y 10 has its baseline at 10 + 30 + 12 = 52.
            const int baseline = rect.y + static_cast<int>(index) * lineHeight_ + ascender_;
            drawLine(line.text, left, baseline, stroker, compositor);
        }
        if (stroker != nullptr) {
            FT_Stroker_Done(stroker);
        }
        // Called once, after every line's coverage has been added.
        compositor.finish();
    }

private:
    // The metrics belong to the size set in open, so the face must be sized before construction.
    explicit FreeTypeFont(FT_Face face)
        : face_(face),
          ascender_(static_cast<int>(ceilPixels(face->size->metrics.ascender))),
          lineHeight_(static_cast<int>(ceilPixels(face->size->metrics.height)))
    {
    }

    // Only the unkerned advance is cached, keyed by code point, and a glyph that fails to load is
    // cached as 0 so it is not retried. Kerning depends on the pair, so it is added on each call.
    // The cache is mutable, so even const calls on one font change it.
    FT_Pos advanceOf(char32_t previous, char32_t character) const
    {
        auto cached = advances_.find(character);
        if (cached == advances_.end()) {
            FT_Pos advance = 0;
            if (FT_Load_Char(face_, character, FT_LOAD_DEFAULT) == 0) {
                advance = face_->glyph->advance.x;
            }
            cached = advances_.emplace(character, advance).first;
        }
        return cached->second + kerning(previous, character);
    }

    FT_Pos kerning(char32_t previous, char32_t character) const
    {
        // A previous character of 0 marks the start of a line, which has no pair to kern.
        if (previous == 0 || !FT_HAS_KERNING(face_)) {
            return 0;
        }
        // Starts at zero, so a failed FT_Get_Kerning adds nothing.
        FT_Vector delta{0, 0};
        FT_Get_Kerning(face_, FT_Get_Char_Index(face_, previous), FT_Get_Char_Index(face_, character),
                       FT_KERNING_DEFAULT, &delta);
        return delta.x;
    }

    // Kerning can push a width below zero; such widths count as 0 pixels.
    static int pixelsOf(FT_Pos width) { return static_cast<int>(ceilPixels(std::max<FT_Pos>(width, 0))); }

    // Advance of `count` characters drawn after `previous` (0: at the start of a line), kerning included.
    FT_Pos advanceOfRun(const char32_t* characters, std::size_t count, char32_t previous) const
    {
        FT_Pos width = 0;
        for (std::size_t index = 0; index < count; ++index) {
            width += advanceOf(previous, characters[index]);
            previous = characters[index];
        }
        return width;
    }

    // Breaks a paragraph into lines no wider than the limit: between words where possible,
    // inside a word only when it is wider than the limit on its own. Every character is measured
    // a bounded number of times, so long unbroken words cost no more than short ones.
    void wrapParagraph(const std::u32string& paragraph, int maxWidth, std::vector<Line>& lines) const
    {
        std::u32string current;
        FT_Pos currentWidth = 0;
        std::size_t start = 0;
        // The do-while runs at least once, so an empty paragraph still yields one empty line.
        do {
            // Words are split at every single space, so two spaces in a row give an empty word,
            // and joining it keeps the extra space.
            std::size_t end = paragraph.find(U' ', start);
            if (end == std::u32string::npos) {
                end = paragraph.size();
            }
            const char32_t* word = paragraph.data() + start;
            const std::size_t wordLength = end - start;
            // After the last word, start becomes size + 1 and ends the loop. A trailing space
            // leaves start equal to size, which adds one empty word.
            start = end + 1;
            if (current.empty()) {
                current.assign(word, wordLength);
                currentWidth = advanceOfRun(word, wordLength, 0);
            } else {
                // The space is kerned after the line's last character, and the word is kerned
                // after the space.
                const FT_Pos joined =
                    currentWidth + advanceOf(current.back(), U' ') + advanceOfRun(word, wordLength, U' ');
                if (pixelsOf(joined) <= maxWidth) {
                    current += U' ';
                    current.append(word, wordLength);
                    currentWidth = joined;
                } else {
                    // The line is pushed without the space at which it breaks; that space is
                    // dropped.
                    lines.push_back({current, pixelsOf(currentWidth)});
                    current.assign(word, wordLength);
                    currentWidth = advanceOfRun(word, wordLength, 0);
                }
            }
            // Reached when the current text, alone or as a new word, is wider than the limit; a
            // joined line never gets here because it fit.
            if (pixelsOf(currentWidth) > maxWidth) {
                breakInsideWord(current, currentWidth, maxWidth, lines);
            }
        } while (start <= paragraph.size());
        // The last partial line is always kept, even when empty.
        lines.push_back({current, pixelsOf(currentWidth)});
    }

    // Cuts lines off the front of a line too wide for the limit, each as long as fits (at least one
    // character), until the rest fits or is one character; `current` keeps the rest.
    void breakInsideWord(std::u32string& current, FT_Pos& currentWidth, int maxWidth, std::vector<Line>& lines) const
    {
        std::size_t first = 0;
        // Each piece is measured as if it starts a line (previous 0). With 4-pixel letters and a
        // limit of 10, "abcdefg" yields "ab", "cd" and "ef", and `current` keeps "g".
        while (current.size() - first > 1) {
            FT_Pos width = 0;
            char32_t previous = 0;
            std::size_t next = first;
            for (; next < current.size(); ++next) {
                const FT_Pos wider = width + advanceOf(previous, current[next]);
                if (pixelsOf(wider) > maxWidth) {
                    break;
                }
                width = wider;
                previous = current[next];
            }
            // The rest fits on one line, so it stays in `current` and can still be joined with the
            // next word.
            if (next == current.size()) {
                break;
            }
            // Even the first character alone is too wide; it is taken alone so that each pass
            // makes progress.
            if (next == first) {
                width = advanceOf(0, current[first]);
                next = first + 1;
            }
            lines.push_back({current.substr(first, next - first), pixelsOf(width)});
            first = next;
        }
        current.erase(0, first);
        // The rest is measured again from a line start, because its kerning with the removed part
        // no longer applies.
        currentWidth = advanceOfRun(current.data(), current.size(), 0);
    }

    std::vector<Line> layout(const std::string& text, int maxWidth, int maxHeight) const
    {
        // A width of zero or less means no wrapping limit.
        const int widthLimit = maxWidth > 0 ? maxWidth : INT_MAX;
        const std::u32string characters = decodeUtf8(text);
        std::vector<Line> lines;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = characters.find(U'\n', start);
            // The "\n" itself is excluded, so a trailing newline adds a final empty line and
            // "a\n\nb" gives three lines.
            wrapParagraph(characters.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start),
                          widthLimit, lines);
            if (end == std::u32string::npos) {
                break;
            }
            start = end + 1;
        }
        if (maxHeight > 0 && lineHeight_ > 0) {
            // At least one line is kept even when the box is shorter than a line: height 40 at
            // line height 15 keeps 2 lines, height 10 keeps 1.
            const std::size_t fitting = std::max<std::size_t>(1, static_cast<std::size_t>(maxHeight / lineHeight_));
            if (lines.size() > fitting) {
                lines.resize(fitting);
            }
        }
        return lines;
    }

    void drawLine(const std::u32string& text, int left, int baseline, FT_Stroker stroker,
                  TextCompositor& compositor) const
    {
        // The pen is held in 26.6 so that fractional advances add up without rounding drift.
        FT_Pos pen = static_cast<FT_Pos>(left) * kFixedOne;
        char32_t previous = 0;
        for (const char32_t character : text) {
            // Kerning is applied the same way advanceOf measures it, so drawn lines match the
            // widths from layout.
            pen += kerning(previous, character);
            previous = character;
            if (FT_Load_Char(face_, character, FT_LOAD_DEFAULT) != 0) {
                continue;
            }
            // Read now, because the next FT_Load_Char reuses the face's glyph slot.
            const FT_Pos advance = face_->glyph->advance.x;
            FT_Glyph glyph = nullptr;
            if (FT_Get_Glyph(face_->glyph, &glyph) == 0) {
                // The pen is rounded to the nearest whole pixel for placing the bitmap.
                const int originX = static_cast<int>(std::lround(static_cast<double>(pen) / kFixedOne));
                if (stroker != nullptr) {
                    FT_Glyph outline = nullptr;
                    // The stroke works on a copy, because FT_Glyph_Stroke with destroy set
                    // replaces the glyph it is given, and the original is still needed for the
                    // fill.
                    if (FT_Glyph_Copy(glyph, &outline) == 0) {
                        if (FT_Glyph_Stroke(&outline, stroker, 1) == 0) {
                            addCoverage(outline, originX, baseline, compositor.strokeCoverage());
                        }
                        FT_Done_Glyph(outline);
                    }
                }
                addCoverage(glyph, originX, baseline, compositor.fillCoverage());
                FT_Done_Glyph(glyph);
            }
            pen += advance;
        }
    }

    // Glyph images come as 8-bit grey (outline fonts) or 1 bit per pixel (bitmap fonts and strikes), rows
    // stored top-down or, with a negative pitch, bottom-up. Other pixel kinds are not drawn.
    static void addCoverage(FT_Glyph& glyph, int originX, int baseline, CoverageMask& mask)
    {
        // With destroy set, the glyph is replaced in place by its bitmap form; this is why it is
        // passed by reference and why the caller's FT_Done_Glyph then frees the bitmap.
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
            return;
        }
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        const bool oneBit = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        // A bitmap font may give a glyph a size but no pixels.
        if (bitmap.buffer == nullptr || (!oneBit && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)) {
            return;
        }
        // 64-bit sums keep large origins and bearings from overflowing before clipping.
        const long long left = static_cast<long long>(originX) + bitmapGlyph->left;
        // The bitmap's top is its height above the baseline, and canvas y grows downward.
        const long long top = static_cast<long long>(baseline) - bitmapGlyph->top;
        const std::ptrdiff_t stride = std::abs(static_cast<std::ptrdiff_t>(bitmap.pitch));
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const long long y = top + row;
            if (y < 0 || y >= mask.height()) {
                continue;
            }
            // With a negative pitch, rows are stored bottom-up, so the picture's top row is the
            // last one stored.
            const unsigned storedRow = bitmap.pitch >= 0 ? row : bitmap.rows - 1 - row;
            const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(storedRow) * stride;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const long long x = left + column;
                if (x < 0 || x >= mask.width()) {
                    continue;
                }
                const unsigned char coverage =
                    oneBit ? ((source[column / 8] >> (7 - column % 8)) & 1 ? 255 : 0) : source[column];
                mask.add(static_cast<int>(x), static_cast<int>(y), coverage);
            }
        }
    }

    FT_Face face_;
    int ascender_;
    int lineHeight_;
    mutable std::unordered_map<char32_t, FT_Pos> advances_;
};

}  // namespace

std::unique_ptr<Font> Font::named(const std::string& name, int pixelSize)
{
    // findFontFile fills `file` only when it finds a match; otherwise no font is opened.
    detail::FontFile file;
    return detail::findFontFile(name, file) ? FreeTypeFont::open(file, pixelSize) : nullptr;
}

std::unique_ptr<Font> Font::fromFile(const std::string& path, int pixelSize)
{
    // Face index 0 is the first face, even in a collection.
    return FreeTypeFont::open(detail::FontFile{path, 0}, pixelSize);
}

std::unique_ptr<Font> Font::system(int pixelSize)
{
    detail::FontFile file;
    return detail::findSystemFontFile(file) ? FreeTypeFont::open(file, pixelSize) : nullptr;
}

}  // namespace gx::platform
