/*
 * Paints text from coverage masks: glyph drawing fills the fill and stroke masks, and finish
 * blends them onto the canvas's premultiplied RGBA pixels. The shadow goes down first, then the
 * fill colour, then the stroke colour. The shadow mask is the per-pixel maximum of both masks,
 * blurred by rounds of separable box filtering and shifted by the style's rounded offset. All
 * painting uses one source-over blend whose alpha is coverage times opacity.
 */
#include "platform/linux/TextCompositor.h"

#include <algorithm>
#include <cmath>

namespace gx::platform {

namespace {

// Shadows are black at a third of full opacity, like the drawing library the engine was made for.
constexpr float kShadowOpacity = 1.0f / 3.0f;
// Each round is one horizontal and one vertical box pass.
constexpr int kBlurPasses = 2;

// One horizontal or vertical pass of a box filter of the given radius.
void boxBlurPass(std::vector<unsigned char>& values, int width, int height, int radius, bool horizontal)
{
    // Reads from a copy so that every output in this pass sees unblurred neighbours.
    const std::vector<unsigned char> source = values;
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        auto indexOf = [&](int position) {
            return horizontal ? line * width + position : position * width + line;
        };
        int sum = 0;
        for (int position = -radius; position <= radius; ++position) {
            if (position >= 0 && position < length) {
                sum += source[indexOf(position)];
            }
        }
        // The running sum slides one step: the value leaving the window is subtracted and the one
        // entering it is added.
        for (int position = 0; position < length; ++position) {
            values[indexOf(position)] = static_cast<unsigned char>(sum / window);
            const int leaving = position - radius;
            const int entering = position + radius + 1;
            if (leaving >= 0) {
                sum -= source[indexOf(leaving)];
            }
            if (entering < length) {
                sum += source[indexOf(entering)];
            }
        }
    }
}

}  // namespace

CoverageMask::CoverageMask(int width, int height)
    : width_(width), height_(height), values_(static_cast<std::size_t>(width) * height, 0)
{
}

// Points outside the mask and zero coverage are dropped, so a zero never marks the mask non-empty.
void CoverageMask::add(int x, int y, unsigned char coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage == 0) {
        return;
    }
    unsigned char& value = values_[static_cast<std::size_t>(y) * width_ + x];
    value = std::max(value, coverage);
    empty_ = false;
}

// Outside reads as 0, which the shifted shadow lookups in paint rely on.
unsigned char CoverageMask::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return values_[static_cast<std::size_t>(y) * width_ + x];
}

TextCompositor::TextCompositor(TextCanvas& canvas, const TextStyle& style)
    : canvas_(canvas), style_(style), fill_(canvas.width, canvas.height), stroke_(canvas.width, canvas.height)
{
}

// The shadow is painted first so that fill and stroke lie over it.
void TextCompositor::finish()
{
    if (style_.shadow) {
        paintShadow();
    }
    paint(fill_, style_.fill, 1.0f, 0, 0);
    if (style_.stroke) {
        paint(stroke_, style_.strokeColour, 1.0f, 0, 0);
    }
}

void TextCompositor::paintShadow()
{
    CoverageMask shadow(canvas_.width, canvas_.height);
    for (int y = 0; y < canvas_.height; ++y) {
        for (int x = 0; x < canvas_.width; ++x) {
            shadow.add(x, y, std::max(fill_.at(x, y), stroke_.at(x, y)));
        }
    }
    // The radius is ceil(blur / 2): a blur of 5 gives 3. A blur of 0 or less gives 0, which skips
    // blurring.
    const int radius = static_cast<int>(std::ceil(std::max(style_.shadowBlur, 0.0f) / 2.0f));
    for (int pass = 0; radius > 0 && pass < kBlurPasses; ++pass) {
        boxBlurPass(shadow.values(), shadow.width(), shadow.height(), radius, true);
        boxBlurPass(shadow.values(), shadow.width(), shadow.height(), radius, false);
    }
    // Positive offsets point right and up; canvas rows run downward.
    const int shiftX = static_cast<int>(std::lround(style_.shadowOffsetX));
    // An offset Y of 2 gives shiftY of -2, so the shadow is drawn two rows higher.
    const int shiftY = -static_cast<int>(std::lround(style_.shadowOffsetY));
    paint(shadow, TextColour{}, kShadowOpacity, shiftX, shiftY);
}

void TextCompositor::paint(const CoverageMask& mask, const TextColour& colour, float opacity, int shiftX, int shiftY)
{
    const float channels[3] = {colour.red, colour.green, colour.blue};
    for (int y = 0; y < canvas_.height; ++y) {
        for (int x = 0; x < canvas_.width; ++x) {
            // A pixel at x reads the mask at x - shiftX, so the mask's content moves by +shiftX on
            // the canvas.
            const unsigned char coverage = mask.at(x - shiftX, y - shiftY);
            if (coverage == 0) {
                continue;
            }
            // Full coverage at shadow opacity gives alpha 1/3. Over a transparent pixel this
            // writes an alpha of 85.
            const float alpha = std::clamp(coverage / 255.0f * opacity, 0.0f, 1.0f);
            std::uint8_t* pixel = canvas_.pixels + (static_cast<std::size_t>(y) * canvas_.width + x) * 4;
            for (int channel = 0; channel < 3; ++channel) {
                const float source = std::clamp(channels[channel], 0.0f, 1.0f) * alpha * 255.0f;
                // Premultiplied source-over: colour times alpha, plus the existing value times (1
                // - alpha).
                pixel[channel] = static_cast<std::uint8_t>(std::lround(source + pixel[channel] * (1.0f - alpha)));
            }
            pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f + pixel[3] * (1.0f - alpha)));
        }
    }
}

}  // namespace gx::platform
