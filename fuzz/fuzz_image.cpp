// Image loading: the first byte picks what the bytes are handed to. Values 0 to 5 are the format
// codes a caller passes to the engine's image class (for raw data, two more bytes give the width and
// height); 6 to 8 put the bytes in a texture container file (plain, ".gz" or ".gxz") for the PVR
// reader, which reads and cuts its levels without uploading them.

#include "engine/content/GxTexturePVR.h"
#include "engine/core/GxConfiguration.h"
#include "engine/core/GxImage.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kImageFormatCount = 6;
constexpr int kModeCount = 9;
constexpr std::size_t kHeaderSize = 3;
constexpr const char* kContainerSuffixes[] = {".pvr", ".pvr.gz", ".pvr.gxz"};

volatile std::uint8_t sink = 0;

void touch(const unsigned char* bytes, std::size_t length)
{
    std::uint8_t sum = 0;
    for (std::size_t index = 0; index < length; ++index) {
        sum = static_cast<std::uint8_t>(sum + bytes[index]);
    }
    sink = sum;
}

void loadImage(gx::GxImageFormat format, const std::uint8_t* data, std::size_t size)
{
    auto* image = new gx::GxImage();
    if (image->initWithImageData(data + kHeaderSize, static_cast<long>(size - kHeaderSize), format, data[1], data[2],
                                 8)) {
        // Every byte the image claims to own.
        touch(image->getData(), static_cast<std::size_t>(image->getWidth()) * image->getHeight() * 4);
    }
    image->release();
}

// Every pixel format row reachable: the capabilities a GL with compressed and BGRA textures reports.
void reportEveryCapability()
{
    static const bool reported = [] {
        gx::GxGPUInfo info;
        info.extensions = "GL_IMG_texture_compression_pvrtc GL_IMG_texture_format_BGRA888";
        info.maxTextureSize = 4096;
        gx::GxConfiguration::sharedConfiguration()->recordGPUInfo(info);
        return true;
    }();
    (void)reported;
}

void loadContainer(const char* suffix, const std::uint8_t* data, std::size_t size)
{
    reportEveryCapability();
    static const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string path = folder + "/gx_fuzz_image_" + std::to_string(getpid()) + suffix;
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    auto* reader = new gx::GxTexturePVR();
    if (reader->loadFile(path.c_str())) {
        for (std::uint32_t level = 0; level < reader->getNumberOfMipmaps(); ++level) {
            touch(reader->getMipmap(level).address, reader->getMipmap(level).length);
        }
    }
    reader->release();
    std::filesystem::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeaderSize) {
        return 0;
    }
    const int mode = data[0] % kModeCount;
    if (mode < kImageFormatCount) {
        loadImage(static_cast<gx::GxImageFormat>(mode), data, size);
    } else {
        loadContainer(kContainerSuffixes[mode - kImageFormatCount], data, size);
    }
    return 0;
}
