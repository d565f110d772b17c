// Writes the seeds of fuzz_image: one small picture of each kind, prefixed by its format byte and
// the two size bytes the target reads first.

#include "engine/core/GxImage.h"
#include "tests/engine/core/ImageFixtureWriters.h"

#include <filesystem>
#include <string>

namespace {

void writeSeed(const std::string& folder, const std::string& name, gx::GxImageFormat format,
               const gx::testing::Bytes& picture, std::uint8_t width = 0, std::uint8_t height = 0)
{
    gx::testing::Bytes seed = {static_cast<std::uint8_t>(format), width, height};
    seed.insert(seed.end(), picture.begin(), picture.end());
    gx::testing::writeFile(folder + "/" + name, seed);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 1;
    }
    const std::string folder = std::string(argv[1]) + "/fuzz_image";
    std::filesystem::create_directories(folder);
    const gx::testing::RgbaPicture picture = gx::testing::solidPicture(4, 3, 200, 100, 50, 128);
    writeSeed(folder, "alpha.png", gx::GxImageFormat::Png, gx::testing::encodePng(picture, true));
    writeSeed(folder, "opaque.png", gx::GxImageFormat::Png, gx::testing::encodePng(picture, false));
    writeSeed(folder, "palette.png", gx::GxImageFormat::Png, gx::testing::encodePalettePngWithTransparency());
    writeSeed(folder, "picture.jpg", gx::GxImageFormat::Jpeg, gx::testing::encodeJpeg(picture));
    writeSeed(folder, "alpha.tiff", gx::GxImageFormat::Tiff, gx::testing::encodeTiff(picture, true, folder));
    writeSeed(folder, "picture.webp", gx::GxImageFormat::Webp, gx::testing::encodeLosslessWebp(picture));
    writeSeed(folder, "raw", gx::GxImageFormat::RawData, picture.pixels, 4, 3);
    return 0;
}
