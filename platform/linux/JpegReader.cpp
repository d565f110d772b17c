#include "platform/linux/ImageReaders.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>

namespace gx::platform::detail {

namespace {

// Progressive pictures keep all their coefficients in memory; more than this is refused.
constexpr long kMaxDecoderMemory = 512L * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void stopOnError(j_common_ptr decoder)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(decoder->err)->jump, 1);
}

// Warnings mean damaged or missing data, which the library would otherwise paint grey: treat
// them as errors so a damaged file fails instead of producing a made-up picture. Stray bytes
// between segments are the one harmless warning, common in files from cameras and editors.
void stopOnWarning(j_common_ptr decoder, int level)
{
    if (level < 0 && decoder->err->msg_code != JWRN_EXTRANEOUS_DATA) {
        stopOnError(decoder);
    }
}

struct JpegReadState {
    jpeg_decompress_struct decoder{};
    ErrorManager errors{};
    std::vector<std::uint8_t> row;
};

bool readWithLibjpeg(JpegReadState* state, const std::uint8_t* bytes, std::size_t length, DecodedImage* image)
{
    if (setjmp(state->errors.jump)) {
        return false;
    }
    jpeg_mem_src(&state->decoder, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&state->decoder, TRUE);
    // Checked before the decoder sets up its buffers for the whole picture.
    if (!isPlausibleImageSize(state->decoder.image_width, state->decoder.image_height, length)) {
        return false;
    }
    state->decoder.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&state->decoder);
    const JDIMENSION width = state->decoder.output_width;
    const JDIMENSION height = state->decoder.output_height;
    if (width != state->decoder.image_width || height != state->decoder.image_height ||
        state->decoder.output_components != 4) {
        return false;
    }
    image->width = width;
    image->height = height;
    image->hasAlpha = false;
    // Rows are appended as they decode, so a file that ends early never costs the whole picture.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    state->row.resize(rowBytes);
    while (state->decoder.output_scanline < height) {
        JSAMPROW rowPointer = state->row.data();
        if (jpeg_read_scanlines(&state->decoder, &rowPointer, 1) != 1) {
            return false;
        }
        image->pixels.insert(image->pixels.end(), state->row.begin(), state->row.end());
    }
    jpeg_finish_decompress(&state->decoder);
    return true;
}

}  // namespace

bool isJpeg(const std::uint8_t* bytes, std::size_t length)
{
    return length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool readJpeg(const std::uint8_t* bytes, std::size_t length, DecodedImage& image)
{
    JpegReadState state;
    state.decoder.err = jpeg_std_error(&state.errors.base);
    state.errors.base.error_exit = stopOnError;
    state.errors.base.emit_message = stopOnWarning;
    jpeg_create_decompress(&state.decoder);
    state.decoder.mem->max_memory_to_use = kMaxDecoderMemory;
    const bool decoded = readWithLibjpeg(&state, bytes, length, &image);
    jpeg_destroy_decompress(&state.decoder);
    if (!decoded) {
        image = DecodedImage{};
    }
    return decoded;
}

}  // namespace gx::platform::detail
