/*
 * Builds texture fixture files byte by byte: PVR version 2 and 3 headers written little-endian
 * ahead of the caller's payload, a gzip stream of any bytes, and a GXZ container whose 16-byte
 * big-endian header precedes a zlib stream. One deflate helper serves both wrappers, with zlib's
 * window-bits value choosing the header: 15 for zlib, 15 + 16 for gzip. The plist helpers only
 * concatenate text for frame and animation lists.
 */
#include "tests/engine/content/TextureFixtures.h"

#include <zlib.h>

#include <stdexcept>

namespace gx::testing {

namespace {

void appendLittleEndian32(Bytes& bytes, std::uint32_t value)
{
    // Lowest byte first: 0x11223344 is written as 44 33 22 11.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void appendLittleEndian64(Bytes& bytes, std::uint64_t value)
{
    // Writing the low word first keeps the whole 64-bit value little-endian.
    appendLittleEndian32(bytes, static_cast<std::uint32_t>(value));
    appendLittleEndian32(bytes, static_cast<std::uint32_t>(value >> 32));
}

void appendBigEndian(Bytes& bytes, std::uint32_t value, int byteCount)
{
    // Highest kept byte first; only the low byteCount bytes are written, so 0x1234 with a count of
    // 2 gives 12 34.
    for (int index = byteCount - 1; index >= 0; --index) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (index * 8)));
    }
}

Bytes deflate(const Bytes& bytes, int windowBits)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // deflateBound is the largest output this input can produce, so one Z_FINISH call must end the
    // stream; any other result throws.
    Bytes out(deflateBound(&stream, bytes.size()));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        throw std::runtime_error("deflate");
    }
    // Trims the buffer to the bytes actually written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

Bytes encodePvr(const PvrV2& file)
{
    Bytes bytes;
    // The first field is the header length: thirteen 32-bit fields make 52 bytes.
    appendLittleEndian32(bytes, 52);
    appendLittleEndian32(bytes, file.height);
    appendLittleEndian32(bytes, file.width);
    appendLittleEndian32(bytes, 0);  // mipmap count, not read
    appendLittleEndian32(bytes, file.pixelFormat);
    // A set dataLength lets a test write a header that disagrees with the payload length.
    appendLittleEndian32(bytes, file.dataLength.value_or(static_cast<std::uint32_t>(file.data.size())));
    for (int field = 0; field < 4; ++field) {
        appendLittleEndian32(bytes, 0);  // bits per pixel and colour masks, not read
    }
    appendLittleEndian32(bytes, file.alphaMask);
    appendLittleEndian32(bytes, file.tag);
    appendLittleEndian32(bytes, 1);  // surface count
    // The payload follows the header directly, with no padding.
    bytes.insert(bytes.end(), file.data.begin(), file.data.end());
    return bytes;
}

Bytes encodePvr(const PvrV3& file)
{
    Bytes bytes;
    appendLittleEndian32(bytes, 0x03525650);
    appendLittleEndian32(bytes, 0);  // flags
    appendLittleEndian64(bytes, file.pixelFormat);
    appendLittleEndian32(bytes, 0);  // colour space
    appendLittleEndian32(bytes, 0);  // channel type
    appendLittleEndian32(bytes, file.height);
    appendLittleEndian32(bytes, file.width);
    appendLittleEndian32(bytes, 1);  // depth
    appendLittleEndian32(bytes, 1);  // surfaces
    appendLittleEndian32(bytes, 1);  // faces
    appendLittleEndian32(bytes, file.mipmapCount);
    // Metadata sits between the 52-byte header and the payload; a set metadataLength lets the
    // header disagree with its real size.
    appendLittleEndian32(bytes, file.metadataLength.value_or(static_cast<std::uint32_t>(file.metadata.size())));
    bytes.insert(bytes.end(), file.metadata.begin(), file.metadata.end());
    bytes.insert(bytes.end(), file.data.begin(), file.data.end());
    return bytes;
}

Bytes gzipWrapped(const Bytes& bytes)
{
    return deflate(bytes, 15 + 16);
}

Bytes gxzWrapped(const Bytes& bytes)
{
    Bytes container = {'G', 'X', 'Z', '!'};
    appendBigEndian(container, 0, 2);  // compression type: zlib
    appendBigEndian(container, 0, 2);  // version
    appendBigEndian(container, 0, 4);  // reserved
    // The uncompressed length is the last header field.
    appendBigEndian(container, static_cast<std::uint32_t>(bytes.size()), 4);
    const Bytes stream = deflate(bytes, 15);
    container.insert(container.end(), stream.begin(), stream.end());
    return container;
}

Bytes patternBytes(std::size_t length, std::uint8_t seed)
{
    Bytes bytes(length);
    for (std::size_t index = 0; index < length; ++index) {
        // The byte wraps modulo 256; seed 1 gives 1, 8, 15, and because 7 is odd the pattern
        // repeats only every 256 bytes.
        bytes[index] = static_cast<std::uint8_t>(seed + index * 7);
    }
    return bytes;
}

std::string plistText(const std::string& key, const std::string& value)
{
    // Keys and values are inserted without escaping, so they must already be valid XML text.
    return "<key>" + key + "</key><string>" + value + "</string>";
}

std::string plistDictionary(const std::string& key, const std::string& entries)
{
    return "<key>" + key + "</key><dict>" + entries + "</dict>";
}

std::string plistDocument(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

}  // namespace gx::testing
