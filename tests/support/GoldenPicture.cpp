/*
 * Reads, writes and compares RGBA pictures for golden-image tests. Pictures are kept with rows
 * from the top; flipped converts to and from the bottom-up rows that GL reads and the PNG writer
 * takes. compareWithGolden sets alpha to opaque, counts the pixels where any colour channel
 * differs beyond kGoldenChannelTolerance, and fails when more than kGoldenAllowedFraction of the
 * pixels do. On a failure it leaves got and diff pictures beside the failure prefix.
 * matchesGoldenPicture builds the golden path in the source tree, then either rewrites that
 * picture or compares against it.
 */
#include "tests/support/GoldenPicture.h"

#include "platform/linux/PngWriter.h"

#include <png.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace test_support {

namespace {

constexpr const char* kUpdateSetting = "GX_UPDATE_GOLDEN";

bool updating() {
    const char* update = std::getenv(kUpdateSetting);
    // Only exactly "1" turns updating on; any other value compares as usual.
    return update != nullptr && std::strcmp(update, "1") == 0;
}

// Row r moves to row height − 1 − r; with three rows, 0 goes to 2, 1 stays, and 2 goes to 0.
// Flipping twice gives back the original, so one function serves both directions. rows must hold
// width × height × 4 bytes.
std::vector<std::uint8_t> flipped(const std::vector<std::uint8_t>& rows, int width, int height) {
    std::vector<std::uint8_t> flippedRows(rows.size());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        std::memcpy(&flippedRows[(height - 1 - row) * rowBytes], &rows[row * rowBytes], rowBytes);
    }
    return flippedRows;
}

// The window has no alpha: only the colours count.
Picture opaque(const Picture& picture) {
    Picture result = picture;
    // The alpha bytes are at indices 3, 7, 11 and so on, one per RGBA pixel.
    for (std::size_t alpha = 3; alpha < result.pixels.size(); alpha += 4) {
        result.pixels[alpha] = 255;
    }
    return result;
}

long allowedDifferentPixels(const Picture& picture) {
    // Rounded to the nearest whole pixel; a 640×480 picture allows lround(307.2) = 307 differing
    // pixels.
    return std::lround(kGoldenAllowedFraction * picture.width * picture.height);
}

}  // namespace

Picture Picture::fromBottomUpRows(int width, int height, const std::vector<std::uint8_t>& rows) {
    return Picture{width, height, flipped(rows, width, height)};
}

std::optional<Picture> readPicture(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Zero means the file is missing or its header is unreadable.
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return std::nullopt;
    }
    // Setting the format after the header is read makes libpng convert any PNG to 8-bit RGBA, so
    // PNG_IMAGE_SIZE is width × height × 4 bytes.
    image.format = PNG_FORMAT_RGBA;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    // A row stride of 0 asks for packed rows starting at the top, which is the Picture layout.
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
        return std::nullopt;
    }
    return picture;
}

bool writePicture(const std::string& path, const Picture& picture) {
    std::error_code ignored;
    // An error making the folder is ignored; the writer's own result decides what is returned.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // The writer takes rows from the bottom up, so the top-down pixels are flipped first.
    return gx::platform::writePngFromBottomUpRows(path, picture.width, picture.height,
                                                  flipped(picture.pixels, picture.width, picture.height));
}

::testing::AssertionResult compareWithGolden(const std::string& goldenPath, const std::string& failurePrefix,
                                             const Picture& picture) {
    const Picture got = opaque(picture);
    const std::string gotPath = failurePrefix + ".got.png";
    const std::string diffPath = failurePrefix + ".diff.png";
    const std::optional<Picture> expected = readPicture(goldenPath);
    // Without a golden picture of the same size no pixels can be paired, so only the got picture
    // is written, without a diff.
    if (!expected || expected->width != got.width || expected->height != got.height) {
        writePicture(gotPath, got);
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        if (expected) {
            failure << goldenPath << " is " << expected->width << "x" << expected->height << ", the picture "
                    << got.width << "x" << got.height;
        } else {
            failure << "no golden picture " << goldenPath;
        }
        return failure << "; the picture is in " << gotPath << " (" << kUpdateSetting
                       << "=1 writes the golden pictures)";
    }

    Picture diff{got.width, got.height, std::vector<std::uint8_t>(got.pixels.size())};
    long different = 0;
    // One step per pixel, four bytes at a time; alpha is not compared.
    for (std::size_t at = 0; at < got.pixels.size(); at += 4) {
        bool differs = false;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            differs = differs ||
                      std::abs(got.pixels[at + channel] - expected->pixels[at + channel]) > kGoldenChannelTolerance;
        }
        different += differs ? 1 : 0;
        const auto dimmed = static_cast<std::uint8_t>(
            (expected->pixels[at] + expected->pixels[at + 1] + expected->pixels[at + 2]) / 12);
        diff.pixels[at] = differs ? 255 : dimmed;
        diff.pixels[at + 1] = differs ? 0 : dimmed;
        diff.pixels[at + 2] = differs ? 0 : dimmed;
        diff.pixels[at + 3] = 255;
    }
    if (different > allowedDifferentPixels(got)) {
        writePicture(gotPath, got);
        writePicture(diffPath, diff);
        return ::testing::AssertionFailure() << different << " pixels differ from " << goldenPath << " by more than "
                                             << kGoldenChannelTolerance << " (at most " << allowedDifferentPixels(got)
                                             << " may); see " << gotPath << " and " << diffPath;
    }
    // Removing the pictures clears what an earlier failing run left; a missing file is not an
    // error for this overload.
    std::filesystem::remove(gotPath);
    std::filesystem::remove(diffPath);
    return ::testing::AssertionSuccess() << different << " pixels differ from " << goldenPath;
}

::testing::AssertionResult matchesGoldenPicture(const std::string& goldenFolder, const std::string& name,
                                                const Picture& got) {
    // GX_TEST_SOURCE_DIR comes from the build; the golden picture lives in the source tree, not in
    // the build folder.
    const std::string golden = std::string(GX_TEST_SOURCE_DIR) + "/" + goldenFolder + "/" + name + ".png";
    if (updating()) {
        // The golden picture is written opaque, matching what compareWithGolden compares against.
        if (!writePicture(golden, opaque(got))) {
            return ::testing::AssertionFailure() << "cannot write " << golden;
        }
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }
    // Failures are written under the build folder, mirroring goldenFolder and name.
    return compareWithGolden(golden, std::string(GX_TEST_BUILD_DIR) + "/golden-failures/" + goldenFolder + "/" + name,
                             got);
}

::testing::AssertionResult matchesGoldenPicture(const std::string& goldenFolder, const std::string& name, int width,
                                                int height, const std::vector<std::uint8_t>& bottomUpPixels) {
    // Turns bottom-up GL rows into a top-down Picture before the shared path.
    return matchesGoldenPicture(goldenFolder, name, Picture::fromBottomUpRows(width, height, bottomUpPixels));
}

}  // namespace test_support
