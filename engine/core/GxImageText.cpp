#include "engine/core/GxImage.h"

#include "engine/core/GxFileUtils.h"
#include "engine/core/GxResourceFailure.h"
#include "platform/linux/TextRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace gx {

namespace {

constexpr std::uint8_t kVerticalTop = 1;
constexpr std::uint8_t kVerticalCentre = 3;
constexpr std::uint8_t kHorizontalRight = 2;
constexpr std::uint8_t kHorizontalCentre = 3;
// Stands for "no limit" when a box side is 0.
constexpr int kUnconstrained = INT_MAX;

// "fonts/Marker Felt.ttf" names the family "Marker Felt".
std::string familyFromFontName(const char* fontName)
{
    std::string name = fontName != nullptr ? fontName : "";
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    return name;
}

// The families the game supplies, each by the resource file that holds it.
std::map<std::string, std::string>& bundledFonts()
{
    static std::map<std::string, std::string> fonts;
    return fonts;
}

// The resource folder the families nobody supplied are drawn from; empty: from the fonts at hand.
std::string& bundledFontFolder()
{
    static std::string folder;
    return folder;
}

// A supplied family's font from its file; null, with the failure told, when the file cannot give one.
std::unique_ptr<platform::Font> bundledFont(const std::string& fileName, int fontSize)
{
    // A text of no size finds no font in any file: the request is at fault, not the file.
    if (fontSize <= 0) {
        return nullptr;
    }
    GxFileUtils* files = GxFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(fileName.c_str());
    std::string problem = files->fileDataProblem(fullPath.c_str());
    std::unique_ptr<platform::Font> font;
    if (problem.empty()) {
        font = platform::Font::fromFile(fullPath, fontSize);
        if (!font) {
            problem = "is not a font that can be drawn (truncated or damaged)";
        }
    }
    if (!problem.empty()) {
        reportResourceFailure({fullPath, problem});
    }
    return font;
}

// The font of a family: a supplied one from its file, any other from the bundled font folder by its name,
// or, without such a folder, by its name among the fonts at hand.
std::unique_ptr<platform::Font> fontOf(const std::string& family, int fontSize)
{
    const auto supplied = bundledFonts().find(family);
    if (supplied != bundledFonts().end()) {
        return bundledFont(supplied->second, fontSize);
    }
    if (!bundledFontFolder().empty()) {
        return bundledFont(bundledFontFolder() + "/" + family + ".ttf", fontSize);
    }
    return platform::Font::named(family, fontSize);
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

platform::TextAlignment horizontalAlignment(std::uint8_t alignment)
{
    switch (alignment & 0x0F) {
    case kHorizontalRight:
        return platform::TextAlignment::Right;
    case kHorizontalCentre:
        return platform::TextAlignment::Centre;
    default:
        return platform::TextAlignment::Left;
    }
}

}  // namespace

void GxImage::setBundledFont(const std::string& family, const std::string& fileName)
{
    if (fileName.empty()) {
        bundledFonts().erase(family);
    } else {
        bundledFonts()[family] = fileName;
    }
}

void GxImage::setBundledFontFolder(const std::string& folder)
{
    bundledFontFolder() = folder;
}

bool GxImage::initWithStringShadowStroke(const char* text, int boxWidth, int boxHeight, std::uint8_t alignment,
                                         const char* fontName, int fontSize, float fillRed, float fillGreen,
                                         float fillBlue, bool shadow, float shadowOffsetX, float shadowOffsetY,
                                         float /*shadowOpacity*/, float shadowBlur, bool stroke, float strokeRed,
                                         float strokeGreen, float strokeBlue, float strokeSize)
{
    if (text == nullptr) {
        return false;
    }
    std::unique_ptr<platform::Font> font = fontOf(familyFromFontName(fontName), fontSize);
    if (!font && bundledFontFolder().empty()) {
        font = platform::Font::system(fontSize);
    }
    if (!font) {
        return false;
    }

    // Each line is measured on its own within the box; the text is as wide as its widest line and
    // as tall as all of them together.
    const int measureWidth = boxWidth != 0 ? boxWidth : kUnconstrained;
    const int measureHeight = boxHeight != 0 ? boxHeight : kUnconstrained;
    const std::string content(text);
    long textWidth = 0;
    long textHeight = 0;
    for (const std::string& line : splitLines(content)) {
        const platform::TextSize size = font->measure(line, measureWidth, measureHeight);
        textWidth = std::max<long>(textWidth, size.width);
        textHeight += size.height;
    }

    long verticalStart = 0;
    if (boxHeight > textHeight) {
        const int vertical = alignment >> 4;
        if (vertical == kVerticalTop) {
            verticalStart = 0;
        } else if (vertical == kVerticalCentre) {
            verticalStart = (boxHeight - textHeight) / 2;
        } else {
            verticalStart = boxHeight - textHeight;
        }
    }

    float canvasWidth = static_cast<float>(boxWidth != 0 && boxWidth > textWidth ? boxWidth : textWidth);
    float canvasHeight = static_cast<float>(boxHeight != 0 && boxHeight > textHeight ? boxHeight : textHeight);
    float padX = 0.0f;
    float padY = 0.0f;
    if (stroke) {
        padX = padY = std::ceil(strokeSize);
    }
    if (shadow) {
        padX = std::max(padX, std::fabs(shadowOffsetX));
        padY = std::max(padY, std::fabs(shadowOffsetY));
    }
    canvasWidth += padX;
    canvasHeight += padY;
    // A canvas with no area cannot be drawn on; one wider or taller than 16 bits cannot be kept.
    if (!(canvasWidth >= 1.0f && canvasHeight >= 1.0f && canvasWidth <= kMaxSide && canvasHeight <= kMaxSide)) {
        return false;
    }
    const int pixelsWide = static_cast<int>(canvasWidth);
    const int pixelsHigh = static_cast<int>(canvasHeight);
    const std::size_t size = static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4;
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[size]);
    if (pixels == nullptr) {
        return false;
    }
    std::memset(pixels.get(), 0, size);

    platform::TextStyle style;
    style.fill = {fillRed, fillGreen, fillBlue};
    style.stroke = stroke;
    style.strokeColour = {strokeRed, strokeGreen, strokeBlue};
    style.strokeSize = strokeSize;
    style.shadow = shadow;
    style.shadowOffsetX = shadowOffsetX;
    style.shadowOffsetY = shadowOffsetY;
    style.shadowBlur = shadowBlur;

    // The drawing space runs downward from pad y below the canvas's top: a shadow cast upward
    // pushes the text down by the pad, a shadow cast to the left pushes it right.
    const float rectX = shadowOffsetX < 0.0f ? padX : 0.0f;
    const float rectY = shadowOffsetY > 0.0f ? static_cast<float>(verticalStart)
                                             : static_cast<float>(verticalStart) - padY;
    platform::TextRect rect;
    rect.x = static_cast<int>(rectX);
    rect.y = static_cast<int>(rectY + padY);
    rect.width = static_cast<int>(canvasWidth - padX);
    rect.height = static_cast<int>(canvasHeight - padY);
    platform::TextCanvas canvas{pixels.get(), pixelsWide, pixelsHigh};
    try {
        font->draw(content, rect, horizontalAlignment(alignment), style, canvas);
    } catch (const std::bad_alloc&) {
        // The glyph layers are as large as the canvas; without room for them nothing is drawn.
        return false;
    }

    bitsPerComponent_ = 8;
    hasAlpha_ = true;
    premultipliedAlpha_ = true;
    adopt(std::move(pixels), pixelsWide, pixelsHigh);
    return true;
}

}  // namespace gx
