/*
 * Builds and parses 16-bit mono PCM WAV files with one shared pair of little-endian byte helpers.
 * `writeWav` lays out the whole file in memory: a 44-byte header (RIFF, "fmt " and "data" chunks)
 * followed by the samples. It then writes to a ".partial" file beside the target and renames it
 * into place. `readWav` refuses oversized files before loading the rest, then walks the chunks
 * from byte 12. It needs a "fmt " chunk before the first "data" chunk and stops at that data
 * chunk.
 */
#include "tools/synth/Wav.h"

#include "tools/common/Excerpt.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace synth {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFormatChunkSize = 16;
constexpr std::uint32_t kHeaderSize = 44;
// A rendered sound is at most half a minute at 48 kHz; anything far larger is not ours.
constexpr std::uintmax_t kLargestFile = 16 * 1024 * 1024;

// Appends `value` lowest byte first, keeping only `size` bytes: 0x1234 with size 2 gives 0x34,
// 0x12.
void putWord(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void putTag(std::vector<std::uint8_t>& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

// Undoes `putWord`: bytes 0x34, 0x12 at `at` give 0x1234. The caller keeps `at + size` within
// `bytes`.
std::uint32_t word(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + i];
    }
    return value;
}

bool tagAt(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

bool writeWav(const std::string& path, std::uint32_t rate, const std::vector<std::int16_t>& samples,
              std::string* error) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kHeaderSize + dataSize);
    putTag(bytes, "RIFF");
    // The RIFF size counts everything after its own first 8 bytes: 1000 samples give 36 + 2000 =
    // 2036.
    putWord(bytes, kHeaderSize - 8 + dataSize, 4);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putWord(bytes, kFormatChunkSize, 4);
    putWord(bytes, kPcmFormat, 2);
    putWord(bytes, 1, 2);
    putWord(bytes, rate, 4);
    // Byte rate and block alignment (next line) are both 2 bytes per frame for one 16-bit channel.
    putWord(bytes, rate * 2, 4);
    putWord(bytes, 2, 2);
    putWord(bytes, kBitsPerSample, 2);
    putTag(bytes, "data");
    putWord(bytes, dataSize, 4);
    for (const std::int16_t sample : samples) {
        // The cast keeps the two's-complement bits, so -1 is written as 0xFFFF.
        putWord(bytes, static_cast<std::uint16_t>(sample), 2);
    }

    const std::string partial = path + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    out.close();
    std::error_code code;
    // The rename happens only if the stream survived the write, flush and close; otherwise the
    // partial file is removed.
    if (out) {
        std::filesystem::rename(partial, path, code);
    }
    if (!out || code) {
        std::filesystem::remove(partial, code);
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool readWav(const std::string& path, std::uint32_t* rate, std::vector<std::int16_t>* samples, std::string* error) {
    std::error_code code;
    // The size is taken before reading so an oversized file is refused without loading it.
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    std::ifstream in(path, std::ios::binary);
    if (code || !in) {
        *error = "cannot read " + path;
        return false;
    }
    if (size > kLargestFile) {
        *error = tools::pathExcerpt(path) + ": larger than a rendered sound can be";
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto refuse = [&](const char* problem) {
        *error = tools::pathExcerpt(path) + ": " + problem;
        return false;
    };
    if (bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) {
        return refuse("not a WAV file");
    }
    bool formatSeen = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t chunkSize = word(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Comparing against the bytes left avoids overflowing `body + chunkSize`. The loop
        // condition keeps the subtraction from wrapping.
        if (chunkSize > bytes.size() - body) {
            return refuse("a chunk runs past the end of the file");
        }
        if (tagAt(bytes, at, "fmt ")) {
            // The format tag sits at 0, channels at 2, rate at 4 and bits per sample at 14. A size
            // of at least 16 keeps these reads inside the file.
            if (chunkSize < kFormatChunkSize || word(bytes, body, 2) != kPcmFormat || word(bytes, body + 2, 2) != 1 ||
                word(bytes, body + 14, 2) != kBitsPerSample) {
                return refuse("not 16-bit mono PCM");
            }
            *rate = word(bytes, body + 4, 4);
            formatSeen = true;
        } else if (tagAt(bytes, at, "data")) {
            if (!formatSeen) {
                return refuse("samples before their format");
            }
            // An odd trailing byte in the data chunk is dropped by the division.
            samples->resize(chunkSize / 2);
            for (std::size_t i = 0; i < samples->size(); ++i) {
                (*samples)[i] = static_cast<std::int16_t>(word(bytes, body + 2 * i, 2));
            }
            return true;
        }
        // Chunks are padded to even length, so a 3-byte chunk at 12 moves `at` to 20 + 3 + 1 = 24.
        at = body + chunkSize + (chunkSize & 1);
    }
    return refuse("no samples");
}

}  // namespace synth
