// Writes the seeds of fuzz_image: one small picture of each kind, prefixed by its format byte and
// the two size bytes the target reads first, and texture containers of both versions, plain and
// wrapped, prefixed by their mode byte.

#include "engine/core/GxImage.h"
#include "tests/engine/content/TextureFixtures.h"
#include "tests/engine/core/ImageFixtureWriters.h"

#include <filesystem>
#include <string>

namespace {

// These are the first bytes of the container seeds. The target tells plain, gzip-wrapped and
// gxz-wrapped texture containers apart by them.
constexpr std::uint8_t kPlainContainer = 6;
constexpr std::uint8_t kGzipContainer = 7;
constexpr std::uint8_t kGxzContainer = 8;

// Each seed starts with a three-byte header: the format value and then width and height. Width and
// height default to 0, and only the raw-data seed sets them.
void writeSeed(const std::string& folder, const std::string& name, gx::GxImageFormat format,
               const gx::testing::Bytes& picture, std::uint8_t width = 0, std::uint8_t height = 0)
{
    gx::testing::Bytes seed = {static_cast<std::uint8_t>(format), width, height};
    seed.insert(seed.end(), picture.begin(), picture.end());
    gx::testing::writeFile(folder + "/" + name, seed);
}

void writeContainerSeed(const std::string& folder, const std::string& name, std::uint8_t mode,
                        const gx::testing::Bytes& file)
{
    gx::testing::Bytes seed = {mode};
    seed.insert(seed.end(), file.begin(), file.end());
    gx::testing::writeFile(folder + "/" + name, seed);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 1;
    }
    using namespace gx::testing;
    const std::string folder = std::string(argv[1]) + "/fuzz_image";
    std::filesystem::create_directories(folder);
    // One 4 x 3 picture feeds every encoder, so the seeds differ only in their format.
    const RgbaPicture picture = solidPicture(4, 3, 200, 100, 50, 128);
    writeSeed(folder, "alpha.png", gx::GxImageFormat::Png, encodePng(picture, true));
    writeSeed(folder, "opaque.png", gx::GxImageFormat::Png, encodePng(picture, false));
    writeSeed(folder, "palette.png", gx::GxImageFormat::Png, encodePalettePngWithTransparency());
    writeSeed(folder, "picture.jpg", gx::GxImageFormat::Jpeg, encodeJpeg(picture));
    // The TIFF encoder is also given the seed folder.
    writeSeed(folder, "alpha.tiff", gx::GxImageFormat::Tiff, encodeTiff(picture, true, folder));
    writeSeed(folder, "picture.webp", gx::GxImageFormat::Webp, encodeLosslessWebp(picture));
    // Raw data is bare pixels with no header of its own, so its 4 x 3 size travels in the seed's
    // header bytes instead.
    writeSeed(folder, "raw", gx::GxImageFormat::RawData, picture.pixels, 4, 3);

    // A version 2 container, a version 3 container and a compressed version 3 container, each
    // filled with its own pattern of payload bytes.
    const Bytes version2 = encodePvr(PvrV2{4, 4, kPvr2RGBA8888, 0xFF, patternBytes(64 + 16 + 16, 1)});
    const Bytes version3 = encodePvr(PvrV3{8, 8, kPvr3RGB565, 4, Bytes(8, 0), patternBytes(128 + 32 + 8 + 8, 2)});
    const Bytes compressed = encodePvr(PvrV3{16, 16, kPvr3PVRTC4RGBA, 2, {}, patternBytes(128 + 32, 3)});
    writeContainerSeed(folder, "version2.pvr", kPlainContainer, version2);
    writeContainerSeed(folder, "version3.pvr", kPlainContainer, version3);
    writeContainerSeed(folder, "compressed.pvr", kPlainContainer, compressed);
    // The wrapped seeds reuse the plain version 2 and version 3 containers, so each pair differs
    // only in its wrapping and mode byte.
    writeContainerSeed(folder, "version2.pvr.gz", kGzipContainer, gzipWrapped(version2));
    writeContainerSeed(folder, "version3.pvr.gxz", kGxzContainer, gxzWrapped(version3));
    return 0;
}
