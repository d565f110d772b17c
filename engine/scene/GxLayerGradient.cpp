/*
 * Colours the four corners of a colour layer as a blend between the layer's colour (the start) and
 * a stored end colour. updateColor lets the base fill the corners, then, for a non-zero vector,
 * weights each corner by its position along the vector and overwrites its colour and alpha. Each
 * setter calls updateColor, so the corners follow the current fields.
 */
#include "engine/scene/GxLayerGradient.h"

#include <cmath>

namespace gx {

namespace {

constexpr float kSqrt2 = 1.4142135f;
constexpr gxColor4B kOpaqueBlack = {0, 0, 0, 255};
constexpr gxColor3B kWhite = {255, 255, 255};

}  // namespace

GxLayerGradient::GxLayerGradient()
    : endColor_(kWhite),
      startOpacity_(255),
      endOpacity_(255),
      alongVector_(0.0f, 0.0f),
      compressedInterpolation_(false) {}

GxLayerGradient::~GxLayerGradient() = default;

GxLayerGradient* GxLayerGradient::create() {
    GxLayerGradient* layer = new GxLayerGradient();
    return gxAutoreleaseIfInitialized(layer, layer->init());
}

bool GxLayerGradient::init() {
    return initWithColor(kOpaqueBlack, kOpaqueBlack);
}

bool GxLayerGradient::initWithColor(const gxColor4B& start, const gxColor4B& end) {
    return initWithColor(start, end, GxPoint(0.0f, -1.0f));
}

bool GxLayerGradient::initWithColor(const gxColor4B& start, const gxColor4B& end,
                                    const GxPoint& vector) {
    // The fields are set before the base initWithColor, because that call runs updateColor and so
    // needs them.
    endColor_ = gxColor3B{end.r, end.g, end.b};
    endOpacity_ = end.a;
    startOpacity_ = start.a;
    alongVector_ = vector;
    compressedInterpolation_ = true;
    // The start colour goes in with alpha 255, so the layer's own opacity starts full and the
    // start alpha lives in startOpacity_.
    return GxLayerColor::initWithColor(gxColor4B{start.r, start.g, start.b, 255});
}

void GxLayerGradient::updateColor() {
    GxLayerColor::updateColor();

    const float length = std::sqrt(alongVector_.x * alongVector_.x + alongVector_.y * alongVector_.y);
    // A zero vector keeps the base's single colour at every corner.
    if (length == 0.0f) {
        return;
    }
    GxPoint unit(alongVector_.x / length, alongVector_.y / length);
    if (compressedInterpolation_) {
        // Example: (0, -1) is stretched by 1.414 to (0, -1.414), while a diagonal such as (0.707,
        // 0.707) has stretch 1 and is unchanged.
        const float stretch = kSqrt2 / (std::fabs(unit.x) + std::fabs(unit.y));
        unit = unit * stretch;
    }

    // The layer's displayed opacity scales both end alphas: at opacity 128 a start opacity of 255
    // becomes about 0.5.
    const float opacityFactor = displayedOpacity_ / 255.0f;
    const gxColor4F start = {displayedColor_.r / 255.0f, displayedColor_.g / 255.0f,
                             displayedColor_.b / 255.0f, startOpacity_ * opacityFactor / 255.0f};
    const gxColor4F end = {endColor_.r / 255.0f, endColor_.g / 255.0f, endColor_.b / 255.0f,
                           endOpacity_ * opacityFactor / 255.0f};

    // The weight of the start colour at each corner, in strip order.
    const float weights[kCornerCount] = {
        (kSqrt2 + unit.x + unit.y) / (2.0f * kSqrt2),
        (kSqrt2 - unit.x + unit.y) / (2.0f * kSqrt2),
        (kSqrt2 + unit.x - unit.y) / (2.0f * kSqrt2),
        (kSqrt2 - unit.x - unit.y) / (2.0f * kSqrt2),
    };
    // Example, vector (0, -1) compressed to (0, -1.414): corner 0 at (0, 0) gets weight 0 (the end
    // colour) and corner 2 at (0, h) weight 1 (the start colour); uncompressed, they get about
    // 0.146 and 0.854.
    for (int corner = 0; corner < kCornerCount; ++corner) {
        const float weight = weights[corner];
        // fmaf gives (start − end) × weight + end, so weight 1 yields the start channel and 0 the
        // end channel.
        squareColors_[corner] = gxColor4F{std::fmaf(start.r - end.r, weight, end.r),
                                          std::fmaf(start.g - end.g, weight, end.g),
                                          std::fmaf(start.b - end.b, weight, end.b),
                                          std::fmaf(start.a - end.a, weight, end.a)};
    }
}

const gxColor3B& GxLayerGradient::getStartColor() {
    // The start colour is the layer's real colour, and setStartColor goes through setColor, whose
    // updateColor call lands in this class.
    return realColor_;
}

void GxLayerGradient::setStartColor(const gxColor3B& color) {
    setColor(color);
}

const gxColor3B& GxLayerGradient::getEndColor() {
    return endColor_;
}

void GxLayerGradient::setEndColor(const gxColor3B& color) {
    endColor_ = color;
    updateColor();
}

uint8_t GxLayerGradient::getStartOpacity() {
    return startOpacity_;
}

void GxLayerGradient::setStartOpacity(uint8_t opacity) {
    startOpacity_ = opacity;
    updateColor();
}

uint8_t GxLayerGradient::getEndOpacity() {
    return endOpacity_;
}

void GxLayerGradient::setEndOpacity(uint8_t opacity) {
    endOpacity_ = opacity;
    updateColor();
}

const GxPoint& GxLayerGradient::getVector() {
    return alongVector_;
}

void GxLayerGradient::setVector(const GxPoint& vector) {
    alongVector_ = vector;
    updateColor();
}

void GxLayerGradient::setCompressedInterpolation(bool compressed) {
    compressedInterpolation_ = compressed;
    updateColor();
}

bool GxLayerGradient::isCompressedInterpolation() {
    return compressedInterpolation_;
}

}  // namespace gx
