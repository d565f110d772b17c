#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace gx::platform {

struct TextSize {
    int width = 0;
    int height = 0;
};

// A rectangle of a canvas in pixels, y growing downward from the canvas's top row.
struct TextRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class TextAlignment { Left, Centre, Right };

struct TextColour {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};

struct TextStyle {
    TextColour fill{1.0f, 1.0f, 1.0f};
    bool stroke = false;
    TextColour strokeColour{};
    float strokeSize = 0.0f;
    bool shadow = false;
    // Offset in the drawing convention where positive y points up.
    float shadowOffsetX = 0.0f;
    float shadowOffsetY = 0.0f;
    float shadowBlur = 0.0f;
};

// Premultiplied RGBA pixels, rows from the top, owned by the caller.
struct TextCanvas {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// A font at one pixel size, drawing UTF-8 text with word wrapping. Lines break at "\n", then
// between words, and inside a word only when the word alone is wider than the box.
class Font {
public:
    // The installed or bundled font whose family, full or PostScript name is `name` (spaces,
    // hyphens and letter case ignored), or null. Bundled fonts (resources/fonts) win.
    static std::unique_ptr<Font> named(const std::string& name, int pixelSize);
    // The font used when a name is unknown: the bundled sans-serif font, else the machine's.
    static std::unique_ptr<Font> system(int pixelSize);
    // The first face of the font file at `path`, or null when the file is not a font it can draw (one
    // cut short included).
    static std::unique_ptr<Font> fromFile(const std::string& path, int pixelSize);

    virtual ~Font() = default;

    // Size of the wrapped text within a box; sides of the result never exceed the box's, except
    // that the first line always counts.
    virtual TextSize measure(const std::string& text, int maxWidth, int maxHeight) const = 0;
    // Draws the wrapped text inside the rectangle of the canvas; lines that do not fit below the
    // first are left out. Pixels outside the canvas are clipped.
    virtual void draw(const std::string& text, const TextRect& rect, TextAlignment alignment,
                      const TextStyle& style, TextCanvas& canvas) const = 0;
    virtual int lineHeight() const = 0;
};

}  // namespace gx::platform
