/*
 * Decodes a PNG held in memory into 8-bit RGBA pixels through libpng. readPng sets up the libpng
 * state with a memory reader and an error handler that jumps back, and readWithLibpng checks the
 * claimed size against the input length before allocating. It then asks libpng for RGBA output and
 * reads the rows straight into the image. On any failure the image is reset to empty.
 */
#include "platform/linux/ImageReaders.h"

#include <png.h>

#include <cstring>

namespace gx::platform::detail {

namespace {

// Deflate never expands data by more than about 1032 to 1; a picture that claims more decoded
// bytes than that (plus room for the headers) is truncated, so it is refused before allocating.
constexpr std::uint64_t kMaxDeflateRatio = 1100;
constexpr std::uint64_t kHeaderAllowance = 1024;

struct MemorySource {
    const std::uint8_t* bytes;
    std::size_t length;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    // offset never exceeds length, so the subtraction cannot wrap; asking for more bytes than
    // remain raises a libpng error, which ends in stopOnError.
    if (count > source->length - source->offset) {
        png_error(png, "truncated");
    }
    std::memcpy(out, source->bytes + source->offset, count);
    source->offset += count;
}

void ignoreWarning(png_structp, png_const_charp) {}

void stopOnError(png_structp png, png_const_charp)
{
    // libpng does not allow its error handler to return, so control goes back to the setjmp in
    // readWithLibpng, which then returns false.
    png_longjmp(png, 1);
}

struct PngReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemorySource source{};
    std::vector<png_bytep> rows;
};

// Everything that changes after setjmp lives in the state object, reached through a pointer that
// does not change, so nothing is left indeterminate when libpng jumps back on an error.
bool readWithLibpng(PngReadState* state, DecodedImage* image)
{
    // Every later libpng error lands here with a nonzero value.
    if (setjmp(png_jmpbuf(state->png))) {
        return false;
    }
    png_set_read_fn(state->png, &state->source, readFromMemory);
    png_set_user_limits(state->png, kMaxImageSide, kMaxImageSide);
    png_read_info(state->png, state->info);

    const png_uint_32 width = png_get_image_width(state->png, state->info);
    const png_uint_32 height = png_get_image_height(state->png, state->info);
    if (!isPlausibleImageSize(width, height, state->source.length)) {
        return false;
    }
    // Each encoded row carries one filter byte beyond its pixel bytes. Example: a 1000-byte file
    // allows 1100 × 1000 + 1024 = 1,101,024 encoded bytes, so 100-pixel RGBA rows of 401 bytes
    // pass for at most 2745 rows.
    const std::uint64_t encodedRowBytes = png_get_rowbytes(state->png, state->info) + 1;
    if (encodedRowBytes * height > state->source.length * kMaxDeflateRatio + kHeaderAllowance) {
        return false;
    }
    const int colourType = png_get_color_type(state->png, state->info);
    // A tRNS chunk counts as alpha because png_set_expand turns it into an alpha channel.
    const bool hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(state->png, state->info, PNG_INFO_tRNS) != 0;

    // Expand palettes, low-bit grey and tRNS; reduce 16-bit samples to 8; copy grey into RGB; and
    // add an opaque alpha only when there is none. Together these should give 4 bytes per pixel,
    // and that is checked after the update.
    png_set_expand(state->png);
    png_set_scale_16(state->png);
    png_set_gray_to_rgb(state->png);
    if (!hasAlpha) {
        png_set_filler(state->png, 0xFF, PNG_FILLER_AFTER);
    }
    // Lets png_read_image run every interlace pass itself.
    png_set_interlace_handling(state->png);
    png_read_update_info(state->png, state->info);
    if (png_get_rowbytes(state->png, state->info) != static_cast<png_size_t>(width) * 4) {
        return false;
    }

    image->width = width;
    image->height = height;
    image->hasAlpha = hasAlpha;
    image->pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    state->rows.resize(height);
    for (png_uint_32 row = 0; row < height; ++row) {
        // The row pointers point straight into the image's pixel buffer, top row first.
        state->rows[row] = image->pixels.data() + static_cast<std::size_t>(row) * width * 4;
    }
    png_read_image(state->png, state->rows.data());
    png_read_end(state->png, nullptr);
    return true;
}

}  // namespace

bool isPng(const std::uint8_t* bytes, std::size_t length)
{
    return length >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

bool readPng(const std::uint8_t* bytes, std::size_t length, DecodedImage& image)
{
    PngReadState state;
    state.source = MemorySource{bytes, length, 0};
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnError, ignoreWarning);
    if (state.png == nullptr) {
        return false;
    }
    state.info = png_create_info_struct(state.png);
    const bool decoded = state.info != nullptr && readWithLibpng(&state, &image);
    // The info struct is passed only when it was created.
    png_destroy_read_struct(&state.png, state.info != nullptr ? &state.info : nullptr, nullptr);
    if (!decoded) {
        // Clears any width, height or pixels written before the failure.
        image = DecodedImage{};
    }
    return decoded;
}

}  // namespace gx::platform::detail
