#pragma once

// Writes bitmap fonts from outline fonts: a text description (glyph rectangles, offsets, advances,
// line height and kerning pairs) and one page image holding every glyph, white with coverage as alpha.

#include <cstdint>
#include <string>
#include <vector>

namespace bmfontwriter {

// Larger pages than any texture the game loads; the bound keeps a page's memory within reason.
constexpr int kLargestPageSide = 4096;
// Glyphs at larger sizes could not share a page of the largest side.
constexpr int kLargestPixelSize = 1024;

struct FontRequest {
    std::string fontPath;
    int pixelSize = 32;
    // The characters to draw, as UTF-8; each one at most once on the page.
    std::string characters;
    // The page image's file name as the description names it.
    std::string pageFileName = "font.png";
    int pageWidth = 256;
    // Lines end with CR LF instead of LF.
    bool crlf = false;
};

struct BitmapFont {
    std::string description;
    int pageWidth = 0;
    int pageHeight = 0;
    // RGBA rows, the top row first.
    std::vector<std::uint8_t> page;
};

// The printable ASCII characters, space included.
std::string printableAscii();

// False, with the reason in `error`, when the font cannot be read, the size or page width is out of
// bounds, or the glyphs do not fit the page.
bool renderBitmapFont(const FontRequest& request, BitmapFont& font, std::string& error);
// Renders the font and writes the description at descriptionPath and the page image beside it,
// under the request's page file name.
bool writeBitmapFont(const FontRequest& request, const std::string& descriptionPath, std::string& error);

}  // namespace bmfontwriter
