#pragma once

#include "fuzz/TemporaryFolder.h"
#include "tools/common/PngFile.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// The folder in which a target reads its lists: the input goes to input.plist there, beside the sheet
// images the seeds name (sheet.png, and input.png, the image a list without metadata takes).
class ContentFolder {
public:
    explicit ContentFolder(const std::string& name) : folder_(name) {}

    bool writeImages() const {
        // Four 4 x 4 quarters of an 8 x 8 picture, so frames show which part they take.
        std::vector<std::uint8_t> pixels(8 * 8 * 4);
        for (std::size_t pixel = 0; pixel < 64; ++pixel) {
            const bool right = pixel % 8 >= 4;
            const bool low = pixel / 8 >= 4;
            pixels[pixel * 4] = right ? 255 : 0;
            pixels[pixel * 4 + 1] = low ? 255 : 0;
            pixels[pixel * 4 + 2] = 128;
            pixels[pixel * 4 + 3] = 255;
        }
        std::string error;
        return tools::writePngFile(file("sheet.png"), 8, 8, pixels, tools::RowOrder::TopFirst, &error) &&
               tools::writePngFile(file("input.png"), 8, 8, pixels, tools::RowOrder::TopFirst, &error);
    }

    std::string file(const std::string& name) const { return folder_.file(name); }

    // The input as input.plist; its path.
    std::string writeInput(const std::uint8_t* data, std::size_t size) const {
        const std::string path = file("input.plist");
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path;
    }

private:
    TemporaryFolder folder_;
};
