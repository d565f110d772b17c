/*
 * Decodes TIFF bytes held in memory into 8-bit RGBA pixels with libtiff. readTiff opens the bytes
 * through read, seek and size callbacks over a MemoryFile cursor, with messages silenced and one
 * allocation capped. convertPicture then reads the raster with the RGBA image interface in stored
 * order and moves each pixel to its upright place. On any failure the image is reset to an empty
 * DecodedImage and false is returned.
 */
#include "platform/linux/ImageReaders.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace gx::platform::detail {

namespace {

// Caps any single allocation inside the library, so a header that lies about its strips cannot
// ask for gigabytes.
constexpr tmsize_t kMaxSingleAllocation = 256 * 1024 * 1024;

// A read cursor over bytes the caller owns. A seek may leave offset past length; reads then return
// no bytes.
struct MemoryFile {
    const std::uint8_t* bytes;
    toff_t length;
    toff_t offset;
};

tmsize_t readFromMemory(thandle_t handle, void* out, tmsize_t count)
{
    auto* file = static_cast<MemoryFile*>(handle);
    // A negative count is a read error to libtiff.
    if (count < 0) {
        return -1;
    }
    const toff_t available = file->offset < file->length ? file->length - file->offset : 0;
    const toff_t copied = std::min<toff_t>(available, static_cast<toff_t>(count));
    std::memcpy(out, file->bytes + file->offset, copied);
    file->offset += copied;
    return static_cast<tmsize_t>(copied);
}

// The file is opened read-only, so any write is reported as failure.
tmsize_t refuseWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t seekInMemory(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR) {
        base = file->offset;
    } else if (whence == SEEK_END) {
        base = file->length;
    }
    // The position is stored without clamping; readFromMemory treats a position past the end as
    // having nothing left.
    file->offset = base + offset;
    return file->offset;
}

int closeMemory(thandle_t)
{
    // Nothing to release: the bytes belong to the caller, and the MemoryFile lives on readTiff's
    // stack.
    return 0;
}

toff_t memorySize(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->length;
}

// A nonzero result tells libtiff the message is handled, so its default handlers do not print it.
int quietHandler(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
struct TiffDeleter {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// Where stored pixel (row, column) of a stored width × height raster lands in the upright picture,
// for each orientation tag: the first four mirror the picture, the last four also exchange its sides.
struct Placement {
    std::uint32_t x;
    std::uint32_t y;
};

// Examples: ORIENTATION_BOTLEFT with height 3 sends row 0 to y = 2, and ORIENTATION_LEFTTOP sends
// row 1, column 4 to x = 1, y = 4.
Placement upright(std::uint16_t orientation, std::uint32_t row, std::uint32_t column, std::uint32_t width,
                  std::uint32_t height)
{
    switch (orientation) {
    case ORIENTATION_TOPRIGHT:
        return {width - 1 - column, row};
    case ORIENTATION_BOTRIGHT:
        return {width - 1 - column, height - 1 - row};
    case ORIENTATION_BOTLEFT:
        return {column, height - 1 - row};
    case ORIENTATION_LEFTTOP:
        return {row, column};
    case ORIENTATION_RIGHTTOP:
        return {height - 1 - row, column};
    case ORIENTATION_RIGHTBOT:
        return {height - 1 - row, width - 1 - column};
    case ORIENTATION_LEFTBOT:
        return {row, width - 1 - column};
    default:
        return {column, row};
    }
}

// The four orientations from ORIENTATION_LEFTTOP through ORIENTATION_LEFTBOT.
bool exchangesSides(std::uint16_t orientation)
{
    return orientation >= ORIENTATION_LEFTTOP && orientation <= ORIENTATION_LEFTBOT;
}

// Decodes the whole picture in its stored row order (asking the library for the stored orientation
// turns its own flipping off), then puts every pixel where the orientation tag says, once.
bool convertPicture(TIFF* tiff, std::size_t inputLength, DecodedImage& image)
{
    char message[1024] = {};
    TIFFRGBAImage reader;
    // Passing 1 makes TIFFRGBAImageBegin stop on errors; `message` receives its reason.
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&reader, tiff, 1, message)) {
        return false;
    }
    std::uint16_t orientation = reader.orientation;
    // A tag outside the eight defined values is read as ORIENTATION_TOPLEFT.
    if (orientation < ORIENTATION_TOPLEFT || orientation > ORIENTATION_LEFTBOT) {
        orientation = ORIENTATION_TOPLEFT;
    }
    reader.req_orientation = orientation;
    const std::uint32_t width = reader.width;
    const std::uint32_t height = reader.height;
    // The size is checked against the input length before width × height pixels are allocated.
    bool converted = isPlausibleImageSize(width, height, inputLength);
    std::vector<std::uint32_t> stored;
    if (converted) {
        stored.assign(static_cast<std::size_t>(width) * height, 0);
        converted = TIFFRGBAImageGet(&reader, stored.data(), width, height) != 0;
    }
    // Read before TIFFRGBAImageEnd releases the reader.
    const bool hasAlpha = reader.alpha != 0;
    TIFFRGBAImageEnd(&reader);
    if (!converted) {
        return false;
    }
    const bool exchanged = exchangesSides(orientation);
    image.width = exchanged ? height : width;
    image.height = exchanged ? width : height;
    image.hasAlpha = hasAlpha;
    // width × height is the same whether or not the sides are exchanged, so the stored count sizes
    // the output.
    image.pixels.resize(stored.size() * 4);
    for (std::uint32_t row = 0; row < height; ++row) {
        for (std::uint32_t column = 0; column < width; ++column) {
            const std::uint32_t packed = stored[static_cast<std::size_t>(row) * width + column];
            const Placement place = upright(orientation, row, column, width, height);
            std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(place.y) * image.width + place.x) * 4];
            pixel[0] = static_cast<std::uint8_t>(TIFFGetR(packed));
            pixel[1] = static_cast<std::uint8_t>(TIFFGetG(packed));
            pixel[2] = static_cast<std::uint8_t>(TIFFGetB(packed));
            // Without alpha, every pixel is opaque.
            pixel[3] = hasAlpha ? static_cast<std::uint8_t>(TIFFGetA(packed)) : 0xFF;
        }
    }
    return true;
}

}  // namespace

bool isTiff(const std::uint8_t* bytes, std::size_t length)
{
    if (length < 4) {
        return false;
    }
    // Classic TIFF (42) or BigTIFF (43), in either byte order; only these four header bytes are
    // checked.
    const bool littleEndian = bytes[0] == 'I' && bytes[1] == 'I' && (bytes[2] == 42 || bytes[2] == 43) && bytes[3] == 0;
    const bool bigEndian = bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && (bytes[3] == 42 || bytes[3] == 43);
    return littleEndian || bigEndian;
}

bool readTiff(const std::uint8_t* bytes, std::size_t length, DecodedImage& image)
{
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options) {
        return false;
    }
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxSingleAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), quietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), quietHandler, nullptr);
    MemoryFile file{bytes, static_cast<toff_t>(length), 0};
    // "m": no memory mapping, the reads go through the callbacks above.
    std::unique_ptr<TIFF, TiffDeleter> tiff(TIFFClientOpenExt("memory", "rm", &file, readFromMemory, refuseWrite,
                                                              seekInMemory, closeMemory, memorySize, nullptr,
                                                              nullptr, options.get()));
    // A failed open or conversion leaves no partly filled image behind.
    const bool decoded = tiff && convertPicture(tiff.get(), length, image);
    if (!decoded) {
        image = DecodedImage{};
    }
    return decoded;
}

}  // namespace gx::platform::detail
