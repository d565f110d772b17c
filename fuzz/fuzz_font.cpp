// The text renderer over arbitrary bytes read as a font file: the face is loaded, then a text is measured
// and drawn (wrapped, aligned, with stroke and shadow) into a small canvas. The first byte picks the pixel
// size; the text mixes fixed samples with the input's own bytes.
#include "platform/linux/TextRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kCanvasSide = 64;
constexpr std::size_t kTextBytesFromInput = 48;

// The renderer opens fonts by path: the input is served from an in-memory file.
const std::string& inputPath(const uint8_t* data, size_t size) {
    static const int descriptor = memfd_create("fuzz_font", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    if (ftruncate(descriptor, 0) != 0 || (size > 0 && pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size))) {
        __builtin_trap();
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int pixelSize = 1 + data[0] % 48;
    const std::unique_ptr<gx::platform::Font> font = gx::platform::Font::fromFile(inputPath(data + 1, size - 1), pixelSize);
    if (!font) {
        return 0;
    }
    std::string text = "AV To\nWWW mmmmmmmmmmmmmmmmmmmmmm \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 ";
    text.append(reinterpret_cast<const char*>(data + 1), std::min(size - 1, kTextBytesFromInput));

    font->measure(text, 0, 0);
    font->measure(text, 1 + data[0] % 40, 1 + data[0] % 30);
    std::vector<std::uint8_t> pixels(kCanvasSide * kCanvasSide * 4);
    gx::platform::TextCanvas canvas{pixels.data(), kCanvasSide, kCanvasSide};
    gx::platform::TextStyle style;
    style.stroke = true;
    style.strokeSize = static_cast<float>(data[0] % 5);
    style.shadow = true;
    style.shadowOffsetX = 2;
    style.shadowOffsetY = -3;
    style.shadowBlur = static_cast<float>(data[0] % 4);
    const auto alignment = static_cast<gx::platform::TextAlignment>(data[0] % 3);
    font->draw(text, gx::platform::TextRect{-3, 2, kCanvasSide - 10, kCanvasSide}, alignment, style, canvas);
    return 0;
}
