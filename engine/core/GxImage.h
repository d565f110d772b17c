#pragma once

#include "engine/core/GxObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gx {

// What the caller says the bytes are. JPEG, PNG, TIFF and Other all go to the platform decoder,
// which recognises the kind from the bytes themselves.
enum class GxImageFormat : int {
    Jpeg = 0,
    Png = 1,
    Tiff = 2,
    Webp = 3,
    RawData = 4,
    Other = 5,
};

// Text alignment code of initWithStringShadowStroke: high 4 bits vertical (1 top, 2 bottom,
// 3 centre), low 4 bits horizontal (1 left, 2 right, 3 centre).
namespace GxImageTextAlignment {
constexpr std::uint8_t kTopLeft = 0x11;
constexpr std::uint8_t kTopRight = 0x12;
constexpr std::uint8_t kTop = 0x13;
constexpr std::uint8_t kBottomLeft = 0x21;
constexpr std::uint8_t kBottomRight = 0x22;
constexpr std::uint8_t kBottom = 0x23;
constexpr std::uint8_t kLeft = 0x31;
constexpr std::uint8_t kRight = 0x32;
constexpr std::uint8_t kCentre = 0x33;
}  // namespace GxImageTextAlignment

// A decoded or rendered RGBA8888 picture, rows from the top, 4 bytes per pixel in the order
// R, G, B, A. Pictures with alpha and all rendered text come out premultiplied.
class GxImage : public GxObject {
public:
    // Sides are kept in 16 bits: anything larger is refused, never truncated.
    static constexpr int kMaxSide = 65535;

    GxImage();
    ~GxImage() override;

    bool initWithImageFile(const char* path, GxImageFormat format = GxImageFormat::Png);
    // Width, height and bits per component matter only for raw data (callers pass 0, 0, 8 otherwise);
    // raw data must hold at least width × height × 4 bytes.
    bool initWithImageData(const void* data, long length, GxImageFormat format, int width = 0, int height = 0,
                           int bitsPerComponent = 8);
    // Copies width × height × 4 bytes; the premultiplied flag is left as it was.
    bool initWithRawData(const void* data, int width, int height, int bitsPerComponent);
    bool initWithWebpData(const void* data, long length);
    // Renders text into a premultiplied canvas. Box sides of 0 leave that side unconstrained; colours
    // run from 0 to 1; the shadow opacity is not used (shadows are a third opaque black).
    bool initWithStringShadowStroke(const char* text, int boxWidth, int boxHeight, std::uint8_t alignment,
                                    const char* fontName, int fontSize, float fillRed, float fillGreen,
                                    float fillBlue, bool shadow, float shadowOffsetX, float shadowOffsetY,
                                    float shadowOpacity, float shadowBlur, bool stroke, float strokeRed,
                                    float strokeGreen, float strokeBlue, float strokeSize);

    // Supplies a font from the game's own resources: text in `family` is drawn from the resource file
    // `fileName`, never from a font of the machine. When that file is missing or no font, the failure is
    // told (GxResourceFailure.h) and, unless a bundled font folder is set (below), the text is drawn in the
    // system font, as for a family nobody supplies. An empty file name takes the family back.
    static void setBundledFont(const std::string& family, const std::string& fileName);
    // Draws text in the game's own fonts only: a family no file is supplied for is drawn from the resource
    // file `folder`/FAMILY.ttf, and a font whose file fails is told and draws nothing, no font of the
    // machine standing in. An empty folder (the default) takes that back: such a family is looked up by
    // its name among the fonts at hand, and the system font stands in for one that cannot be had.
    static void setBundledFontFolder(const std::string& folder);

    virtual int getWidth();
    virtual int getHeight();
    virtual int getBitsPerComponent();

    unsigned char* getData() { return data_.get(); }
    // True for every picture this class makes: the buffer always has four channels.
    bool hasAlpha() const { return hasAlpha_; }
    bool isPremultipliedAlpha() const { return premultipliedAlpha_; }

private:
    bool initWithPlatformDecoder(const unsigned char* data, long length);
    // Takes the buffer, freeing one held from an earlier initialisation.
    void adopt(std::unique_ptr<unsigned char[]> data, int width, int height);

    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
    int bitsPerComponent_ = 0;
    std::unique_ptr<unsigned char[]> data_;
    bool hasAlpha_ = false;
    bool premultipliedAlpha_ = false;
};

}  // namespace gx
