#pragma once

#include <array>
#include <cstdint>

namespace gx {

// Inflaters for zlib and gzip data and the engine's compressed texture container (GXZ). Every buffer handed
// out belongs to the caller, who releases it with delete[].
class ZipUtils {
public:
    // No single inflated buffer may exceed this: bounds what a hostile size field or stream can make us
    // allocate (a 4096 x 4096 RGBA texture needs 64 MiB).
    static constexpr unsigned int kMaxInflatedSize = 256u * 1024u * 1024u;
    static constexpr unsigned int kDefaultInflateHint = 256u * 1024u;
    static constexpr unsigned int kGzipFirstReadSize = 512u * 1024u;
    // Environment variable holding the protected container's key: four 32-bit words in hexadecimal,
    // separated by commas or colons ("0123abcd,...").
    static constexpr const char* kEncryptionKeyVariable = "GX_GXZ_KEY";

    // zlib or gzip data in memory; output length, or 0 with *out null on failure.
    static int gxInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out);
    static int gxInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                       unsigned int outLengthHint);
    // The inner inflate: a zlib result code (Z_OK on success). On failure *out is null.
    static int gxInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                       unsigned int* outLength, unsigned int outLengthHint);

    // A whole gzip file (path used as given); number of bytes, or -1 with *out null. The first read asks
    // for firstReadSize bytes (at least 1), each later one for twice the one before.
    static int gxInflateGZipFile(const char* path, unsigned char** out,
                                 unsigned int firstReadSize = kGzipFirstReadSize);
    // A GXZ container found through the file lookup; the uncompressed length, or -1 with *out null.
    static int gxInflateGXZFile(const char* name, unsigned char** out);
    // A GXZ container already in memory; a protected one is unscrambled in place.
    static int gxInflateGXZData(unsigned char* data, unsigned long length, unsigned char** out);

    // Unscrambles the words of a protected container in place.
    static void gxDecodeEncodedPvr(uint32_t* data, int wordCount);

    // Replaces the protected container's key (and the key stream built from it). Without a call, the key
    // comes from kEncryptionKeyVariable, else it is the built-in default of four zero words.
    static void setEncryptionKey(const std::array<uint32_t, 4>& key);
    // Back to the environment or built-in key on the next protected read.
    static void resetEncryptionKey();
};

}  // namespace gx
