/*
 * Inflates zlib and gzip data held in memory or in a gzip file, and unpacks the GXZ texture
 * container, growing output buffers by doubling up to kMaxInflatedSize. GXZ data is checked by
 * signature, version and compression type, and the protected form is first unscrambled in place by
 * XOR with a key stream. That stream is built once from the key given by setEncryptionKey, by the
 * environment variable or by the built-in default. It is cached in process-wide state and rebuilt
 * after the key is set or reset. Every buffer stays in a unique_ptr until it is handed to the
 * caller.
 */
#include "engine/core/ZipUtils.h"

#include "engine/core/GxFileUtils.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace gx {

namespace {

// Header layout: signature in bytes 0–3, big-endian compression type in 4–5, version in 6–7,
// big-endian inflated length in 12–15, compressed stream from 16 on.
constexpr std::size_t kGxzHeaderSize = 16;
constexpr unsigned char kPlainSignature[4] = {'G', 'X', 'Z', '!'};
constexpr unsigned char kProtectedSignature[4] = {'G', 'x', 'Z', 'p'};
constexpr unsigned int kCompressionZlib = 0;
constexpr unsigned int kMaxPlainVersion = 2;
constexpr unsigned int kProtectedVersion = 0;
// The scrambled words start at the length field, so in a protected container the inflated length
// can only be read after unscrambling.
constexpr std::size_t kProtectedWordsOffset = 12;
constexpr std::size_t kLengthOffset = 12;
// zlib cannot expand data by more than about 1032:1; a larger claimed length is a lie.
constexpr unsigned long long kMaxDeflateRatio = 1032;
// Adding 32 to the 15-bit window makes zlib detect a zlib or a gzip header by itself.
constexpr int kZlibOrGzipWindowBits = 15 + 32;

constexpr int kKeyStreamWords = 1024;
// Words from index 512 on are scrambled only at every 64th index, continuing the same key stream.
constexpr int kFullyScrambledWords = 512;
constexpr int kSparseScrambleStep = 64;
constexpr uint32_t kXxteaDelta = 0x9E3779B9u;
// The protected container's key when neither the program nor the environment gives one.
constexpr std::array<uint32_t, 4> kDefaultEncryptionKey = {0, 0, 0, 0};

// Shared by every protected read; keyStreamBuilt caches the stream until the key is set or reset.
struct EncryptionState {
    std::array<uint32_t, 4> key = kDefaultEncryptionKey;
    bool keyGivenByProgram = false;
    bool keyStreamBuilt = false;
    std::array<uint32_t, kKeyStreamWords> keyStream{};
};

EncryptionState& encryption() {
    static EncryptionState state;
    return state;
}

using ByteBuffer = std::unique_ptr<unsigned char[]>;

ByteBuffer allocateBytes(std::size_t size) {
    // A zero-size request still allocates one byte, so a null result always means the allocation
    // failed.
    return ByteBuffer(new (std::nothrow) unsigned char[size == 0 ? 1 : size]);
}

unsigned int readBigEndian16(const unsigned char* bytes) {
    return (static_cast<unsigned int>(bytes[0]) << 8) | bytes[1];
}

uint32_t readBigEndian32(const unsigned char* bytes) {
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

// Four hexadecimal words separated by "," or ":"; false (key untouched) on anything else.
bool parseKey(const char* text, std::array<uint32_t, 4>& key) {
    std::array<uint32_t, 4> parsed{};
    const char* cursor = text;
    for (std::size_t index = 0; index < parsed.size(); ++index) {
        char* end = nullptr;
        // As with strtoull, base 16 also accepts leading whitespace and an optional 0x prefix. For
        // example "1,2:a,ff" parses to {0x1, 0x2, 0xa, 0xff}, while "1,2,3" fails because the
        // third word is followed by the end of the text instead of a separator.
        const unsigned long long word = std::strtoull(cursor, &end, 16);
        if (end == cursor || word > 0xFFFFFFFFull) {
            return false;
        }
        parsed[index] = static_cast<uint32_t>(word);
        const bool last = index + 1 == parsed.size();
        if (last ? *end != '\0' : (*end != ',' && *end != ':')) {
            return false;
        }
        cursor = end + 1;
    }
    key = parsed;
    return true;
}

// The published corrected block TEA, run over a block of zero words: the key stream.
void buildKeyStream(EncryptionState& state) {
    std::array<uint32_t, 4> key = state.key;
    // A key given by the program wins; otherwise the environment variable is used, and a malformed
    // value there leaves the built-in default in place.
    if (!state.keyGivenByProgram) {
        key = kDefaultEncryptionKey;
        if (const char* fromEnvironment = std::getenv(ZipUtils::kEncryptionKeyVariable)) {
            parseKey(fromEnvironment, key);
        }
    }
    uint32_t* words = state.keyStream.data();
    std::fill(words, words + kKeyStreamWords, 0u);
    const int count = kKeyStreamWords;
    // With 1024 words this gives 6 + 0 = 6 mixing rounds over the block.
    int rounds = 6 + 52 / count;
    uint32_t sum = 0;
    uint32_t z = words[count - 1];
    uint32_t y = 0;
    do {
        sum += kXxteaDelta;
        const uint32_t e = (sum >> 2) & 3;
        int p = 0;
        auto mix = [&]() {
            return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^
                   ((sum ^ y) + (key[(static_cast<uint32_t>(p) & 3) ^ e] ^ z));
        };
        for (; p < count - 1; ++p) {
            y = words[p + 1];
            z = words[p] += mix();
        }
        y = words[0];
        z = words[count - 1] += mix();
    } while (--rounds);
    state.keyStreamBuilt = true;
}

// Inflation may only stop for want of output space; no input left with space to spare means the stream
// was cut short.
bool inputExhausted(const z_stream& stream) {
    return stream.avail_in == 0 && stream.avail_out != 0;
}

}  // namespace

int ZipUtils::gxInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int* outLength, unsigned int outLengthHint) {
    *out = nullptr;
    *outLength = 0;
    if (!in) {
        return Z_DATA_ERROR;
    }
    // A zero hint starts from one byte, and a larger hint is capped, so for example a 1 GiB hint
    // starts at 256 MiB.
    std::size_t bufferSize = outLengthHint == 0 ? 1 : std::min(outLengthHint, kMaxInflatedSize);
    ByteBuffer buffer = allocateBytes(bufferSize);
    if (!buffer) {
        return Z_MEM_ERROR;
    }
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = inLength;
    stream.next_out = buffer.get();
    stream.avail_out = static_cast<uInt>(bufferSize);
    int result = inflateInit2(&stream, kZlibOrGzipWindowBits);
    if (result != Z_OK) {
        return result;
    }
    for (;;) {
        result = inflate(&stream, Z_NO_FLUSH);
        // Only a clean stream end succeeds; the value returned is inflateEnd's result, Z_OK when
        // the stream is freed normally.
        if (result == Z_STREAM_END) {
            *outLength = static_cast<unsigned int>(bufferSize - stream.avail_out);
            *out = buffer.release();
            return inflateEnd(&stream);
        }
        // No preset dictionary is ever supplied, so a stream that asks for one is treated as
        // corrupt.
        if (result == Z_NEED_DICT) {
            result = Z_DATA_ERROR;
        }
        // Past the hard errors, the result is Z_OK or Z_BUF_ERROR, and only a full output buffer
        // is a reason to grow.
        if (result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_STREAM_ERROR ||
            inputExhausted(stream)) {
            inflateEnd(&stream);
            return result == Z_MEM_ERROR || result == Z_STREAM_ERROR ? result : Z_DATA_ERROR;
        }
        // Doubling keeps what was written and continues after it. A 256 KiB start grows to 512
        // KiB, then 1 MiB, and so on up to 256 MiB; the next doubling would pass the cap, so the
        // call fails with Z_MEM_ERROR.
        const std::size_t grownSize = bufferSize * 2;
        if (grownSize > kMaxInflatedSize) {
            inflateEnd(&stream);
            return Z_MEM_ERROR;
        }
        ByteBuffer grown = allocateBytes(grownSize);
        if (!grown) {
            inflateEnd(&stream);
            return Z_MEM_ERROR;
        }
        std::memcpy(grown.get(), buffer.get(), bufferSize);
        buffer = std::move(grown);
        stream.next_out = buffer.get() + bufferSize;
        stream.avail_out = static_cast<uInt>(grownSize - bufferSize);
        bufferSize = grownSize;
    }
}

int ZipUtils::gxInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int outLengthHint) {
    unsigned int outLength = 0;
    const int result = gxInflateMemoryWithHint(in, inLength, out, &outLength, outLengthHint);
    // Any failure is folded into a length of 0 with *out null; a successful empty stream also
    // returns 0, but with a one-byte buffer the caller must delete.
    if (result != Z_OK || !*out) {
        delete[] *out;
        *out = nullptr;
        return 0;
    }
    return static_cast<int>(outLength);
}

int ZipUtils::gxInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out) {
    return gxInflateMemoryWithHint(in, inLength, out, kDefaultInflateHint);
}

int ZipUtils::gxInflateGZipFile(const char* path, unsigned char** out, unsigned int firstReadSize) {
    *out = nullptr;
    if (!path) {
        return -1;
    }
    gzFile file = gzopen(path, "rb");
    if (!file) {
        return -1;
    }
    // With the default 512 KiB, a full first read grows the buffer to 1.5 MiB for a 1 MiB read,
    // then to 3.5 MiB for a 2 MiB read, so each read lands exactly in the space just added.
    std::size_t total = firstReadSize > 0 ? firstReadSize : 1;
    std::size_t readSize = total;
    std::size_t offset = 0;
    ByteBuffer buffer = allocateBytes(total);
    bool failed = !buffer;
    while (!failed) {
        const int got = gzread(file, buffer.get() + offset, static_cast<unsigned int>(readSize));
        if (got < 0) {
            failed = true;
            break;
        }
        offset += static_cast<std::size_t>(got);
        // A short read means the stream ended, or gzread hit an error that gzerror reports below.
        if (static_cast<std::size_t>(got) < readSize) {
            break;
        }
        readSize *= 2;
        const std::size_t grownTotal = total + readSize;
        if (grownTotal > kMaxInflatedSize) {
            failed = true;
            break;
        }
        ByteBuffer grown = allocateBytes(grownTotal);
        if (!grown) {
            failed = true;
            break;
        }
        std::memcpy(grown.get(), buffer.get(), offset);
        buffer = std::move(grown);
        total = grownTotal;
    }
    // gzread hands back what it had before a cut-off stream or a bad check value; that is not the file.
    int errorCode = Z_OK;
    gzerror(file, &errorCode);
    gzclose(file);
    if (failed || errorCode != Z_OK) {
        return -1;
    }
    *out = buffer.release();
    return static_cast<int>(offset);
}

int ZipUtils::gxInflateGXZFile(const char* name, unsigned char** out) {
    *out = nullptr;
    unsigned long fileLength = 0;
    std::unique_ptr<unsigned char[]> file(GxFileUtils::sharedFileUtils()->getFileData(name, "rb", &fileLength));
    if (!file) {
        return -1;
    }
    // The owned buffer may be unscrambled in place; it is freed on return either way.
    return gxInflateGXZData(file.get(), fileLength, out);
}

int ZipUtils::gxInflateGXZData(unsigned char* data, unsigned long length, unsigned char** out) {
    *out = nullptr;
    if (!data || length < kGxzHeaderSize) {
        return -1;
    }
    // Both fields are read before the signature check; the header's length was already checked
    // above.
    const unsigned int compressionType = readBigEndian16(data + 4);
    const unsigned int version = readBigEndian16(data + 6);
    if (std::memcmp(data, kPlainSignature, 4) == 0) {
        if (version > kMaxPlainVersion || compressionType != kCompressionZlib) {
            return -1;
        }
    } else if (std::memcmp(data, kProtectedSignature, 4) == 0) {
        if (version != kProtectedVersion || compressionType != kCompressionZlib) {
            return -1;
        }
        // Words are copied out and back so the unscrambling works on aligned uint32_t values, and
        // trailing bytes past the last whole word are left as they are. For example a 1000-byte
        // container holds (1000 - 12) / 4 = 247 words.
        const std::size_t wordCount = (length - kProtectedWordsOffset) / 4;
        std::unique_ptr<uint32_t[]> words(new (std::nothrow) uint32_t[wordCount]);
        if (!words) {
            return -1;
        }
        std::memcpy(words.get(), data + kProtectedWordsOffset, wordCount * 4);
        gxDecodeEncodedPvr(words.get(), static_cast<int>(wordCount));
        std::memcpy(data + kProtectedWordsOffset, words.get(), wordCount * 4);
    } else {
        return -1;
    }
    const uint32_t inflatedLength = readBigEndian32(data + kLengthOffset);
    const unsigned long compressedLength = length - kGxzHeaderSize;
    // For example 100 compressed bytes may claim at most 103200 inflated bytes.
    if (inflatedLength > kMaxInflatedSize || inflatedLength > compressedLength * kMaxDeflateRatio) {
        return -1;
    }
    ByteBuffer inflated = allocateBytes(inflatedLength);
    if (!inflated) {
        return -1;
    }
    uLongf producedLength = inflatedLength;
    const int result = uncompress(inflated.get(), &producedLength, data + kGxzHeaderSize, compressedLength);
    // A stream shorter than the header's length would leave the tail of the buffer uninitialised.
    if (result != Z_OK || producedLength != inflatedLength) {
        return -1;
    }
    *out = inflated.release();
    return static_cast<int>(inflatedLength);
}

void ZipUtils::gxDecodeEncodedPvr(uint32_t* data, int wordCount) {
    EncryptionState& state = encryption();
    if (!state.keyStreamBuilt) {
        buildKeyStream(state);
    }
    int streamIndex = 0;
    auto nextKeyWord = [&]() {
        const uint32_t word = state.keyStream[streamIndex];
        // The stream wraps to its start after 1024 words.
        streamIndex = (streamIndex + 1) % kKeyStreamWords;
        return word;
    };
    // For 1000 words, words 0–511 take stream words 0–511, then words 512, 576, … 960 (eight of
    // them) take stream words 512–519.
    const int fullyScrambled = std::min(wordCount, kFullyScrambledWords);
    for (int index = 0; index < fullyScrambled; ++index) {
        data[index] ^= nextKeyWord();
    }
    for (int index = kFullyScrambledWords; index < wordCount; index += kSparseScrambleStep) {
        data[index] ^= nextKeyWord();
    }
}

void ZipUtils::setEncryptionKey(const std::array<uint32_t, 4>& key) {
    EncryptionState& state = encryption();
    state.key = key;
    state.keyGivenByProgram = true;
    // Clearing keyStreamBuilt makes the next protected read rebuild the stream from the new key.
    state.keyStreamBuilt = false;
}

void ZipUtils::resetEncryptionKey() {
    EncryptionState& state = encryption();
    state.key = kDefaultEncryptionKey;
    state.keyGivenByProgram = false;
    state.keyStreamBuilt = false;
}

}  // namespace gx
