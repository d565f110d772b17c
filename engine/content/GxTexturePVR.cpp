/*
 * Reads PowerVR texture containers into a GL texture in two stages. loadFile gets the bytes,
 * inflating GXZ or gzip when the path names them. It then tries the version 2 layout, then version
 * 3, and records each mipmap level as a pointer and length into the owned copy of the file.
 * createGLTexture then uploads those levels in order, halving each side at every level.
 * Per-version tables map header identifiers to rows of kFormatInfo, which supply the GL formats,
 * bits per pixel and alpha. initWithContentsOfFile runs both stages, then frees the file copy and
 * clears the level pointers; on failure it also releases the reader.
 */
#include "engine/content/GxTexturePVR.h"

#include "engine/core/GxConfiguration.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxMathUtils.h"
#include "engine/core/ZipUtils.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLStateCache.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <limits>
#include <string>

namespace gx {

namespace {

// Enumerants used by the BGRA and compressed rows of kFormatInfo.
constexpr GLenum kGLBGRA = 0x80E1;
constexpr GLenum kGLCompressedRGBPVRTC4 = 0x8C00;
constexpr GLenum kGLCompressedRGBPVRTC2 = 0x8C01;
constexpr GLenum kGLCompressedRGBAPVRTC4 = 0x8C02;
constexpr GLenum kGLCompressedRGBAPVRTC2 = 0x8C03;

// Indices into kFormatInfo; this order must match the order of its rows.
enum FormatRow : int {
    kRowBGRA8888,
    kRowRGBA8888,
    kRowRGBA4444,
    kRowRGBA5551,
    kRowRGB565,
    kRowRGB888,
    kRowA8,
    kRowL8,
    kRowLA88,
    kRowPVRTC2RGB,
    kRowPVRTC2RGBA,
    kRowPVRTC4RGB,
    kRowPVRTC4RGBA,
};

// Columns follow GxPVRTexturePixelFormatInfo: internal format, format, type, bits per pixel,
// compressed, alpha, engine pixel format.
constexpr GxPVRTexturePixelFormatInfo kFormatInfo[] = {
    {GL_RGBA, kGLBGRA, GL_UNSIGNED_BYTE, 32, false, true, GxTexture2DPixelFormat::RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true, GxTexture2DPixelFormat::RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true, GxTexture2DPixelFormat::RGBA4444},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true, GxTexture2DPixelFormat::RGB5A1},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false, GxTexture2DPixelFormat::RGB565},
    {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false, GxTexture2DPixelFormat::RGB888},
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false, GxTexture2DPixelFormat::A8},
    {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false, GxTexture2DPixelFormat::I8},
    {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true, GxTexture2DPixelFormat::AI88},
    {kGLCompressedRGBPVRTC2, 0, 0, 2, true, false, GxTexture2DPixelFormat::PVRTC2},
    {kGLCompressedRGBAPVRTC2, 0, 0, 2, true, true, GxTexture2DPixelFormat::PVRTC2},
    {kGLCompressedRGBPVRTC4, 0, 0, 4, true, false, GxTexture2DPixelFormat::PVRTC4},
    {kGLCompressedRGBAPVRTC4, 0, 0, 4, true, true, GxTexture2DPixelFormat::PVRTC4},
};

template <typename Identifier>
struct FormatEntry {
    Identifier identifier;
    FormatRow row;
};

// Searched in order; without PVRTC support only the uncompressed entries (the first 9).
constexpr std::size_t kUncompressedEntries = 9;

// A version 2 identifier is the low byte of the flags word; the last two entries are compressed,
// so they are searched only with PVRTC support.
constexpr FormatEntry<std::uint32_t> kVersion2Formats[] = {
    {0x1A, kRowBGRA8888}, {0x12, kRowRGBA8888}, {0x10, kRowRGBA4444}, {0x11, kRowRGBA5551},
    {0x13, kRowRGB565},   {0x15, kRowRGB888},   {0x1B, kRowA8},       {0x16, kRowL8},
    {0x17, kRowLA88},     {0x18, kRowPVRTC2RGBA}, {0x19, kRowPVRTC4RGBA},
};

// A version 3 identifier is the 64-bit pixel format field; the last four entries are compressed
// and lie beyond kUncompressedEntries.
constexpr FormatEntry<std::uint64_t> kVersion3Formats[] = {
    {0x0808080861726762ull, kRowBGRA8888}, {0x0808080861626772ull, kRowRGBA8888},
    {0x0404040461626772ull, kRowRGBA4444}, {0x0105050561626772ull, kRowRGBA5551},
    {0x0005060500626772ull, kRowRGB565},   {0x0008080800626772ull, kRowRGB888},
    {0x0000000800000061ull, kRowA8},       {0x000000080000006Cull, kRowL8},
    {0x000008080000616Cull, kRowLA88},     {0, kRowPVRTC2RGB},
    {1, kRowPVRTC2RGBA},                   {2, kRowPVRTC4RGB},
    {3, kRowPVRTC4RGBA},
};

// Both versions need at least this many bytes before any header field is read.
constexpr std::size_t kHeaderSize = 52;
constexpr std::uint32_t kVersion2Tag = 0x21525650;      // "PVR!"
constexpr std::uint32_t kVersion3Version = 0x03525650;  // "PVR" 3

// Version 2 header offsets.
constexpr std::size_t kV2Height = 4;
constexpr std::size_t kV2Width = 8;
constexpr std::size_t kV2Flags = 16;
constexpr std::size_t kV2DataLength = 20;
constexpr std::size_t kV2AlphaMask = 40;
constexpr std::size_t kV2Tag = 44;
// Keeps the low byte of the version 2 flags word, which is the format identifier.
constexpr std::uint32_t kV2PixelFormatMask = 0xFF;

// Version 3 header offsets.
constexpr std::size_t kV3Version = 0;
constexpr std::size_t kV3PixelFormat = 8;
constexpr std::size_t kV3Height = 24;
constexpr std::size_t kV3Width = 28;
constexpr std::size_t kV3MipmapCount = 44;
constexpr std::size_t kV3MetadataLength = 48;

// Assembles the value byte by byte, so neither host byte order nor alignment matters.
std::uint32_t readLittleEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::uint64_t readLittleEndian64(const unsigned char* bytes)
{
    // The low 32-bit word comes first in the file.
    return static_cast<std::uint64_t>(readLittleEndian32(bytes)) |
           (static_cast<std::uint64_t>(readLittleEndian32(bytes + 4)) << 32);
}

template <typename Identifier, std::size_t Count>
const GxPVRTexturePixelFormatInfo* lookUpFormat(const FormatEntry<Identifier> (&table)[Count], Identifier identifier)
{
    // Without PVRTC support only the leading uncompressed entries are compared, so a compressed
    // identifier returns null, as an unknown one does; this relies on each table listing its
    // uncompressed entries first.
    const std::size_t searched =
        GxConfiguration::sharedConfiguration()->supportsPVRTC() ? Count : kUncompressedEntries;
    for (std::size_t index = 0; index < searched; ++index) {
        if (table[index].identifier == identifier) {
            return &kFormatInfo[table[index].row];
        }
    }
    return nullptr;
}

bool isBGRA(const GxPVRTexturePixelFormatInfo* info)
{
    // Compares the row's address, since lookUpFormat returns pointers into kFormatInfo.
    return info == &kFormatInfo[kRowBGRA8888];
}

// Bytes of one level by the container's block rule: PVRTC 2 bpp packs 8 × 4 pixels per block,
// PVRTC 4 bpp 4 × 4, everything else one pixel; each side counts at least 2 blocks. Saturates
// rather than wraps for absurd sizes.
std::uint64_t levelSize(const GxPVRTexturePixelFormatInfo& info, std::uint32_t width, std::uint32_t height)
{
    // PVRTC 4 bpp at 64x32 gives 16x8 blocks of 16*4/8 = 8 bytes, or 1024 bytes. RGB565 at 1x1 is
    // clamped to 2x2 one-pixel blocks of 2 bytes, or 8 bytes.
    std::uint64_t pixelsPerBlock = 1;
    std::uint64_t widthBlocks = width;
    std::uint64_t heightBlocks = height;
    if (info.compressed && info.bitsPerPixel == 2) {
        pixelsPerBlock = 32;
        widthBlocks = width / 8;
        heightBlocks = height / 4;
    } else if (info.compressed) {
        pixelsPerBlock = 16;
        widthBlocks = width / 4;
        heightBlocks = height / 4;
    }
    widthBlocks = std::max<std::uint64_t>(widthBlocks, 2);
    heightBlocks = std::max<std::uint64_t>(heightBlocks, 2);
    const std::uint64_t bytesPerBlock = pixelsPerBlock * info.bitsPerPixel / 8;
    const std::uint64_t blocks = widthBlocks * heightBlocks;
    // Checking before multiplying keeps the 64-bit product from wrapping. bytesPerBlock is at
    // least 1 for every table row: 8 for both PVRTC kinds and 1 or more otherwise.
    if (blocks > std::numeric_limits<std::uint64_t>::max() / bytesPerBlock) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return blocks * bytesPerBlock;
}

std::uint32_t halved(std::uint32_t side)
{
    // Floors at 1, so the levels of a 1x4 texture go 1x4, 1x2, 1x1, 1x1.
    return std::max<std::uint32_t>(side / 2, 1);
}

// An uncompressed level must hold every pixel the GL will read from it.
bool coversLevel(const GxPVRMipmap& level, const GxPVRTexturePixelFormatInfo& info, std::uint32_t width,
                 std::uint32_t height)
{
    if (width == 0 || height == 0) {
        return true;
    }
    const std::uint64_t bytesPerPixel = info.bitsPerPixel / 8;
    // Dividing rather than multiplying avoids overflow for large sides. For RGBA8888 at 4x4, a
    // length of 64 gives 64/4/4 = 4, which is at least 4, so the level covers; 60 gives 3, which
    // falls short.
    return level.length / bytesPerPixel / width >= height;
}

std::string lowerCased(const char* text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return lower;
}

void drainGLErrors()
{
    // Clears pending errors so the GetError checks after each upload see only that upload's error;
    // the cap of 16 stops the loop if GL keeps reporting errors.
    for (int guard = 0; guard < 16 && gxGL().GetError() != GL_NO_ERROR; ++guard) {
    }
}

}  // namespace

GxTexturePVR::~GxTexturePVR()
{
    // A name handed over through setRetainName is left for its new owner to delete.
    if (name_ != 0 && !retainName_) {
        gxGLDeleteTexture(name_);
    }
}

void GxTexturePVR::reset()
{
    mipmaps_ = {};
    numberOfMipmaps_ = 0;
    width_ = 0;
    height_ = 0;
    hasAlpha_ = false;
    formatInfo_ = nullptr;
    pixelFormat_ = GxTexture2DPixelFormat::RGBA8888;
    // Frees the file copy; the level table was already emptied above, so no level pointer is left
    // pointing into it.
    fileData_.reset();
}

bool GxTexturePVR::initWithContentsOfFile(const char* path)
{
    // createGLTexture runs only after a successful load.
    const bool loaded = loadFile(path) && createGLTexture();
    // The GL texture holds its own copy of the levels.
    fileData_.reset();
    // The level pointers point into the freed file copy, so they are cleared, on failure as well
    // as on success.
    for (GxPVRMipmap& mipmap : mipmaps_) {
        mipmap = GxPVRMipmap{};
    }
    if (!loaded) {
        // The reader releases itself here, which is why the caller must not release it after a
        // false return.
        release();
        return false;
    }
    return true;
}

bool GxTexturePVR::loadFile(const char* path)
{
    // Resetting first means a failed load leaves no data from an earlier file behind.
    reset();
    if (path == nullptr) {
        return false;
    }
    // The wrapper is chosen by its extension found anywhere in the lower-cased path, not only at its
    // end: stored texture names may rely on that (a "name.gz.pvr" is still inflated).
    const std::string lower = lowerCased(path);
    unsigned char* bytes = nullptr;
    // Stays -1 to signal a failed read or inflate.
    long long length = -1;
    if (lower.find(".gxz") != std::string::npos) {
        length = ZipUtils::gxInflateGXZFile(path, &bytes);
    } else if (lower.find(".gz") != std::string::npos) {
        length = ZipUtils::gxInflateGZipFile(path, &bytes);
    } else {
        unsigned long size = 0;
        bytes = GxFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
        // A file larger than INT_MAX is treated as a failed read.
        length = bytes != nullptr && size <= static_cast<unsigned long>(INT_MAX) ? static_cast<long long>(size) : -1;
    }
    // From here the bytes are owned by fileData_, so every later return frees them.
    fileData_.reset(bytes);
    if (length < 0 || fileData_ == nullptr) {
        fileData_.reset();
        return false;
    }
    const auto size = static_cast<std::size_t>(length);
    // The version 3 reader runs only when version 2 rejects the data, whether for its tag, its
    // format or its sizes.
    if (!unpackPVRv2Data(fileData_.get(), size) && !unpackPVRv3Data(fileData_.get(), size)) {
        reset();
        return false;
    }
    return true;
}

bool GxTexturePVR::unpackPVRv2Data(const unsigned char* data, std::size_t length)
{
    // The length is checked first because the tag sits at offset 44 of the 52-byte header.
    if (length < kHeaderSize || readLittleEndian32(data + kV2Tag) != kVersion2Tag) {
        return false;
    }
    const std::uint32_t width = readLittleEndian32(data + kV2Width);
    const std::uint32_t height = readLittleEndian32(data + kV2Height);
    GxConfiguration* configuration = GxConfiguration::sharedConfiguration();
    if (!configuration->supportsNPOT() && (width != gxNextPOT(width) || height != gxNextPOT(height))) {
        return false;
    }
    const GxPVRTexturePixelFormatInfo* info =
        lookUpFormat(kVersion2Formats, readLittleEndian32(data + kV2Flags) & kV2PixelFormatMask);
    if (info == nullptr || (isBGRA(info) && !configuration->supportsBGRA8888())) {
        return false;
    }
    // The header's data length must fit in the file it came in.
    const std::uint64_t dataLength = readLittleEndian32(data + kV2DataLength);
    // The length is at least kHeaderSize here, so the subtraction cannot wrap.
    if (dataLength > length - kHeaderSize) {
        return false;
    }

    std::array<GxPVRMipmap, kMaxMipmaps> levels{};
    std::uint32_t count = 0;
    std::uint64_t used = 0;
    std::uint32_t levelWidth = width;
    std::uint32_t levelHeight = height;
    // Levels are cut until the data length is used up, and the last level takes whatever remains,
    // even if it is short. For RGBA8888 at 4x4, a data length of 96 gives levels of 64, 16 and 16
    // bytes, with 1x1 clamped to 2x2. A seventeenth level fails the load.
    while (used < dataLength) {
        if (count == kMaxMipmaps) {
            return false;
        }
        const std::uint64_t levelLength = std::min(levelSize(*info, levelWidth, levelHeight), dataLength - used);
        // The cast cannot lose bits, since levelLength is at most dataLength, which was read as 32
        // bits.
        levels[count++] = GxPVRMipmap{data + kHeaderSize + used, static_cast<std::uint32_t>(levelLength)};
        used += levelLength;
        levelWidth = halved(levelWidth);
        levelHeight = halved(levelHeight);
    }
    formatInfo_ = info;
    pixelFormat_ = info->pixelFormat;
    // Alpha comes from the header's alpha mask, not from the format row as in version 3.
    hasAlpha_ = readLittleEndian32(data + kV2AlphaMask) != 0;
    width_ = width;
    height_ = height;
    mipmaps_ = levels;
    numberOfMipmaps_ = count;
    return true;
}

bool GxTexturePVR::unpackPVRv3Data(const unsigned char* data, std::size_t length)
{
    if (length < kHeaderSize || readLittleEndian32(data + kV3Version) != kVersion3Version) {
        return false;
    }
    const GxPVRTexturePixelFormatInfo* info = lookUpFormat(kVersion3Formats, readLittleEndian64(data + kV3PixelFormat));
    if (info == nullptr || (isBGRA(info) && !GxConfiguration::sharedConfiguration()->supportsBGRA8888())) {
        return false;
    }
    const std::uint32_t count = readLittleEndian32(data + kV3MipmapCount);
    if (count > kMaxMipmaps) {
        return false;
    }
    const std::uint64_t metadataLength = readLittleEndian32(data + kV3MetadataLength);
    // The length is at least kHeaderSize here, so the subtraction cannot wrap.
    if (metadataLength > length - kHeaderSize) {
        return false;
    }

    const std::uint32_t width = readLittleEndian32(data + kV3Width);
    const std::uint32_t height = readLittleEndian32(data + kV3Height);
    std::array<GxPVRMipmap, kMaxMipmaps> levels{};
    // Level data begins after the header and its metadata, and the check above keeps this start
    // within the file.
    std::uint64_t position = kHeaderSize + metadataLength;
    std::uint32_t levelWidth = width;
    std::uint32_t levelHeight = height;
    for (std::uint32_t index = 0; index < count; ++index) {
        // Every level must lie whole inside the file.
        const std::uint64_t size = levelSize(*info, levelWidth, levelHeight);
        if (size > length - position) {
            return false;
        }
        levels[index] = GxPVRMipmap{data + position, static_cast<std::uint32_t>(size)};
        position += size;
        levelWidth = halved(levelWidth);
        levelHeight = halved(levelHeight);
    }
    formatInfo_ = info;
    pixelFormat_ = info->pixelFormat;
    // Alpha comes from the format row, as the version 3 header has no alpha mask.
    hasAlpha_ = info->alpha;
    width_ = width;
    height_ = height;
    mipmaps_ = levels;
    numberOfMipmaps_ = count;
    return true;
}

bool GxTexturePVR::createGLTexture()
{
    // Null when nothing has been loaded, or after a reset following a failed load.
    if (formatInfo_ == nullptr) {
        return false;
    }
    // A file without levels makes no GL texture, and that is not a failure.
    if (numberOfMipmaps_ == 0) {
        return true;
    }
    // Deletes a name made earlier, so a repeated upload does not leak it.
    if (name_ != 0) {
        gxGLDeleteTexture(name_);
        name_ = 0;
    }
    const GxPVRTexturePixelFormatInfo& info = *formatInfo_;
    if (info.compressed && !GxConfiguration::sharedConfiguration()->supportsPVRTC()) {
        return false;
    }
    // With an alignment of 1, rows are read tightly packed; an RGB888 row 5 pixels wide is read as
    // 15 bytes rather than padded to 16.
    gxGL().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gxGL().GenTextures(1, &name_);
    gxGLBindTexture2D(name_);
    gxGL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                         numberOfMipmaps_ == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    gxGL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gxGL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gxGL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    drainGLErrors();

    std::uint32_t width = width_;
    std::uint32_t height = height_;
    for (std::uint32_t level = 0; level < numberOfMipmaps_; ++level) {
        const GxPVRMipmap& mipmap = mipmaps_[level];
        // Clamps sides to INT_MAX so the conversion to GLsizei cannot go negative.
        const auto glWidth = static_cast<GLsizei>(std::min<std::uint32_t>(width, INT_MAX));
        const auto glHeight = static_cast<GLsizei>(std::min<std::uint32_t>(height, INT_MAX));
        if (info.compressed) {
            // A compressed level is uploaded with the length cut from the file and gets no
            // coverage check.
            gxGL().CompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), info.internalFormat, glWidth,
                                        glHeight, 0, static_cast<GLsizei>(mipmap.length), mipmap.address);
        } else {
            // A level cut short by the file's end would make the GL read past it.
            if (!coversLevel(mipmap, info, width, height)) {
                return false;
            }
            gxGL().TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(info.internalFormat),
                              glWidth, glHeight, 0, info.format, info.type, mipmap.address);
        }
        // The first GL error stops the upload; the generated name stays in name_ and is deleted by
        // the destructor unless retainName_ is set.
        if (gxGL().GetError() != GL_NO_ERROR) {
            return false;
        }
        // Halves the sides the same way the unpack steps did, so each level's size matches the one
        // it was cut with.
        width = halved(width);
        height = halved(height);
    }
    return true;
}

}  // namespace gx
