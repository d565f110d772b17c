#pragma once

// Private to the text renderer: glyph coverage layers and their composition onto the canvas.

#include "platform/linux/TextRenderer.h"

#include <vector>

namespace gx::platform {

// Glyph coverage (0..255) over the canvas; overlapping glyphs keep the larger value.
class CoverageMask {
public:
    CoverageMask(int width, int height);
    void add(int x, int y, unsigned char coverage);
    unsigned char at(int x, int y) const;
    bool isEmpty() const { return empty_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<unsigned char>& values() { return values_; }

private:
    int width_;
    int height_;
    bool empty_ = true;
    std::vector<unsigned char> values_;
};

// Collects fill and stroke coverage, then paints shadow, fill and stroke, in that order, over the
// canvas's premultiplied pixels.
class TextCompositor {
public:
    TextCompositor(TextCanvas& canvas, const TextStyle& style);
    CoverageMask& fillCoverage() { return fill_; }
    CoverageMask& strokeCoverage() { return stroke_; }
    void finish();

private:
    void paintShadow();
    void paint(const CoverageMask& mask, const TextColour& colour, float opacity, int shiftX, int shiftY);

    TextCanvas& canvas_;
    const TextStyle& style_;
    CoverageMask fill_;
    CoverageMask stroke_;
};

}  // namespace gx::platform
