/*
 * Builds image files in memory for tests: solid RGBA pictures and their PNG, palette PNG, JPEG,
 * TIFF and lossless WebP encodings, plus plain file reading and writing. Each encoder takes the
 * pixels of a RgbaPicture, four bytes per pixel in row order, and uses rgbOf to drop alpha when
 * three channels are needed. PNG output is collected through a libpng write callback into a Bytes
 * vector, JPEG through libjpeg's memory destination, and WebP through the encoder's own buffer.
 * TIFF goes through a temporary file that is read back and removed. A PNG encoding error, or a
 * TIFF file that cannot be opened, raises std::runtime_error.
 */
#include "tests/engine/core/ImageFixtureWriters.h"

#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <jpeglib.h>

namespace gx::testing {

namespace {

void appendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    // libpng calls this for each chunk of output. The io pointer is the Bytes vector set by
    // png_set_write_fn, and the new bytes are appended to it.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output already goes straight into memory, so there is nothing to flush.
void flushNothing(png_structp) {}

// The bytes of a PNG file: libpng's set-up and end around the caller's header, palette and rows.
template <typename WriteImage>
Bytes writePng(WriteImage writeImage)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // On any error in the calls below, libpng jumps back here with a non-zero value. Both structs
    // are freed before throwing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    // Must come before writeImage so png_write_info and the rows go into the vector.
    png_set_write_fn(png, &out, appendToBytes, flushNothing);
    writeImage(png, info);
    // Finishes the stream after the caller's rows, so the caller never calls png_write_end itself.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> rgbOf(const RgbaPicture& picture)
{
    std::vector<std::uint8_t> rgb;
    // Keeps the first three of every four bytes: a 2-pixel picture of 8 bytes gives 6.
    for (std::size_t index = 0; index < picture.pixels.size(); index += 4) {
        rgb.insert(rgb.end(), picture.pixels.begin() + index, picture.pixels.begin() + index + 3);
    }
    return rgb;
}

}  // namespace

RgbaPicture solidPicture(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                         std::uint8_t alpha)
{
    RgbaPicture picture{width, height, {}};
    // Pushes width * height copies of the same four bytes, so 2 x 3 gives 24 bytes.
    for (int index = 0; index < width * height; ++index) {
        picture.pixels.insert(picture.pixels.end(), {red, green, blue, alpha});
    }
    return picture;
}

Bytes encodePng(const RgbaPicture& picture, bool withAlpha)
{
    const std::vector<std::uint8_t> rgb = rgbOf(picture);
    const std::uint8_t* source = withAlpha ? picture.pixels.data() : rgb.data();
    // Row stride in the chosen source: width 5 gives 20 bytes with alpha or 15 without.
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * (withAlpha ? 4 : 3);
    return writePng([&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, picture.width, picture.height, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int row = 0; row < picture.height; ++row) {
            png_write_row(png, source + row * rowBytes);
        }
    });
}

Bytes encodePalettePngWithTransparency()
{
    return writePng([](png_structp png, png_infop info) {
        // A 2 x 1 image of 8-bit indexes into a two-colour palette.
        png_set_IHDR(png, info, 2, 1, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_color palette[2] = {{200, 100, 0}, {0, 0, 255}};
        png_set_PLTE(png, info, palette, 2);
        png_byte transparency[1] = {128};
        // There is one alpha entry, so index 0 gets alpha 128 and index 1, having no entry, stays
        // opaque. The row {0, 1} therefore holds one half-transparent pixel and one opaque blue
        // pixel.
        png_set_tRNS(png, info, transparency, 1, nullptr);
        png_write_info(png, info);
        png_byte row[2] = {0, 1};
        png_write_row(png, row);
    });
}

Bytes encodeJpeg(const RgbaPicture& picture)
{
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg fills buffer and size with its own allocation, which is copied out and then freed
    // with std::free below.
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = static_cast<JDIMENSION>(picture.width);
    encoder.image_height = static_cast<JDIMENSION>(picture.height);
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    // Quality is set to the maximum, 100, and TRUE keeps the quantization tables within baseline
    // limits.
    jpeg_set_quality(&encoder, 100, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<std::uint8_t> rgb = rgbOf(picture);
    while (encoder.next_scanline < encoder.image_height) {
        // The scanline libjpeg asks for next, n, starts at n * width * 3 in the RGB copy.
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(encoder.next_scanline) * picture.width * 3;
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&encoder);
    std::free(buffer);
    return out;
}

Bytes encodeTiff(const RgbaPicture& picture, bool withAlpha, const std::string& folder, std::uint16_t orientation)
{
    const std::string path = folder + "/fixture.tiff";
    // libtiff writes to a path, so the image goes to fixture.tiff in the caller's folder and is
    // read back below.
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (tiff == nullptr) {
        throw std::runtime_error("cannot write " + path);
    }
    const std::uint16_t channels = withAlpha ? 4 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(picture.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(picture.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // One row per strip matches the one-scanline writes below, and the orientation tag is stored
    // as given.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    if (withAlpha) {
        // Marks the fourth sample as unassociated, that is not premultiplied, alpha.
        const std::uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    const std::vector<std::uint8_t> rgb = rgbOf(picture);
    const std::uint8_t* source = withAlpha ? picture.pixels.data() : rgb.data();
    for (int row = 0; row < picture.height; ++row) {
        // Each row is width * channels bytes, so width 2 with alpha gives 8.
        std::vector<std::uint8_t> line(source + static_cast<std::size_t>(row) * picture.width * channels,
                                       source + static_cast<std::size_t>(row + 1) * picture.width * channels);
        TIFFWriteScanline(tiff, line.data(), static_cast<std::uint32_t>(row), 0);
    }
    TIFFClose(tiff);
    Bytes bytes = readFile(path);
    // The temporary file is deleted after its bytes are read, so a later call writes a fresh one
    // at the same path.
    std::remove(path.c_str());
    return bytes;
}

Bytes encodeLosslessWebp(const RgbaPicture& picture)
{
    std::uint8_t* output = nullptr;
    // The stride is width * 4 because the pixels are RGBA. The encoder allocates output and
    // returns its size.
    const std::size_t size =
        WebPEncodeLosslessRGBA(picture.pixels.data(), picture.width, picture.height, picture.width * 4, &output);
    Bytes out(output, output + size);
    // The bytes are copied first, then the encoder's buffer is freed with WebPFree.
    WebPFree(output);
    return out;
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    // A binary, truncating open, so the file holds exactly the given bytes.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace gx::testing
