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
// Rows converted per call: bounds the scratch buffer and stops early on a damaged file.
constexpr std::uint32_t kRowsPerChunk = 64;

struct MemoryFile {
    const std::uint8_t* bytes;
    toff_t length;
    toff_t offset;
};

tmsize_t readFromMemory(thandle_t handle, void* out, tmsize_t count)
{
    auto* file = static_cast<MemoryFile*>(handle);
    if (count < 0) {
        return -1;
    }
    const toff_t available = file->offset < file->length ? file->length - file->offset : 0;
    const toff_t copied = std::min<toff_t>(available, static_cast<toff_t>(count));
    std::memcpy(out, file->bytes + file->offset, copied);
    file->offset += copied;
    return static_cast<tmsize_t>(copied);
}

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
    file->offset = base + offset;
    return file->offset;
}

int closeMemory(thandle_t)
{
    return 0;
}

toff_t memorySize(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->length;
}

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

bool convertRows(TIFF* tiff, DecodedImage& image)
{
    char message[1024] = {};
    TIFFRGBAImage reader;
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&reader, tiff, 0, message)) {
        return false;
    }
    reader.req_orientation = ORIENTATION_TOPLEFT;
    image.width = reader.width;
    image.height = reader.height;
    image.hasAlpha = reader.alpha != 0;
    bool converted = isAcceptableSize(reader.width, reader.height);
    std::vector<std::uint32_t> chunk;
    for (std::uint32_t row = 0; converted && row < reader.height; row += kRowsPerChunk) {
        const std::uint32_t rows = std::min(kRowsPerChunk, reader.height - row);
        chunk.assign(static_cast<std::size_t>(reader.width) * rows, 0);
        reader.row_offset = static_cast<int>(row);
        converted = TIFFRGBAImageGet(&reader, chunk.data(), reader.width, rows) != 0;
        for (std::size_t index = 0; converted && index < chunk.size(); ++index) {
            const std::uint32_t packed = chunk[index];
            image.pixels.push_back(static_cast<std::uint8_t>(TIFFGetR(packed)));
            image.pixels.push_back(static_cast<std::uint8_t>(TIFFGetG(packed)));
            image.pixels.push_back(static_cast<std::uint8_t>(TIFFGetB(packed)));
            image.pixels.push_back(image.hasAlpha ? static_cast<std::uint8_t>(TIFFGetA(packed)) : 0xFF);
        }
    }
    TIFFRGBAImageEnd(&reader);
    return converted;
}

}  // namespace

bool isTiff(const std::uint8_t* bytes, std::size_t length)
{
    if (length < 4) {
        return false;
    }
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
    const bool decoded = tiff && convertRows(tiff.get(), image);
    if (!decoded) {
        image = DecodedImage{};
    }
    return decoded;
}

}  // namespace gx::platform::detail
