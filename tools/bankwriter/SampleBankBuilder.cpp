/*
 * Serializes the added PCM samples into one sample-bank container in a single pass of build().
 * Each sample adds three things: a packed 64-bit header word with optional extra chunks, a 4-byte
 * slot in the name-offset array followed by its NUL-terminated name, and its little-endian 16-bit
 * frames padded to a 32-byte boundary. The three byte streams are grown side by side. The fixed
 * header records their sizes, so it is written last, in front of them.
 */
#include "tools/bankwriter/SampleBankBuilder.h"

#include <algorithm>
#include <iterator>

namespace bankwriter {

namespace {

constexpr std::uint32_t kFormatPcm16 = 2;
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kDataAlignment = 32;
constexpr std::uint32_t kChunkChannels = 1;
constexpr std::uint32_t kChunkFrequency = 2;
// Frequencies and channel counts that the header word can encode by position; any other value goes
// in an extra chunk.
constexpr std::uint32_t kFrequencies[] = {4000, 8000, 11000, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 96000};
constexpr std::uint32_t kChannelCounts[] = {1, 2, 6, 8};
// Position of 44100 in kFrequencies; the word carries it when the real frequency has to go in a
// chunk.
constexpr std::uint32_t kDefaultFrequencyIndex = 8;

// Little-endian, lowest byte first.
void putUInt32(std::vector<std::uint8_t>* bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes->push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void putUInt64(std::vector<std::uint8_t>* bytes, std::uint64_t value) {
    putUInt32(bytes, static_cast<std::uint32_t>(value));
    putUInt32(bytes, static_cast<std::uint32_t>(value >> 32));
}

// The first three fields are little-endian, then the eight data4 bytes follow in their stored
// order, 16 bytes in all.
void putGuid(std::vector<std::uint8_t>* bytes, const soundkit::Guid& guid) {
    putUInt32(bytes, guid.data1);
    bytes->push_back(static_cast<std::uint8_t>(guid.data2));
    bytes->push_back(static_cast<std::uint8_t>(guid.data2 >> 8));
    bytes->push_back(static_cast<std::uint8_t>(guid.data3));
    bytes->push_back(static_cast<std::uint8_t>(guid.data3 >> 8));
    bytes->insert(bytes->end(), guid.data4.begin(), guid.data4.end());
}

template <std::size_t N>
int indexOf(const std::uint32_t (&table)[N], std::uint32_t value) {
    const auto found = std::find(std::begin(table), std::end(table), value);
    return found == std::end(table) ? -1 : static_cast<int>(found - std::begin(table));
}

// Bit 0 says another chunk follows, bits 1 and up hold the size, and bits 25 and up hold the type.
std::uint32_t chunkHead(std::uint32_t type, std::uint32_t size, bool more) {
    return type << 25 | size << 1 | (more ? 1u : 0u);
}

}  // namespace

std::vector<std::uint8_t> SampleBankBuilder::build() const {
    std::vector<std::uint8_t> headers;
    std::vector<std::uint8_t> names(samples_.size() * 4);
    std::vector<std::uint8_t> data;
    for (std::size_t index = 0; index < samples_.size(); ++index) {
        const PcmSample& sample = samples_[index];
        const int frequencyIndex = indexOf(kFrequencies, sample.frequency);
        const int channelIndex = indexOf(kChannelCounts, sample.channels);
        const bool needsFrequency = frequencyIndex < 0;
        const bool needsChannels = channelIndex < 0;
        // Frames per channel; a zero channel count gives 0 instead of dividing by zero.
        const std::uint64_t frameCount = sample.channels == 0 ? 0 : sample.frames.size() / sample.channels;
        // Bit 0 is set when extra chunks follow, bits 1-4 hold the frequency index, bits 5-6 the
        // channel index, bits 7-33 the data offset in 32-byte units, and bits 34 and up the frame
        // count. For 44100 Hz mono with 100 frames at data offset 64, the word is 8<<1 | 2<<7 |
        // 100<<34.
        const std::uint64_t word = (needsFrequency || needsChannels ? 1u : 0u) |
                                   static_cast<std::uint64_t>(needsFrequency ? kDefaultFrequencyIndex : frequencyIndex)
                                       << 1 |
                                   static_cast<std::uint64_t>(needsChannels ? 0 : channelIndex) << 5 |
                                   static_cast<std::uint64_t>(data.size() / kDataAlignment) << 7 | frameCount << 34;
        putUInt64(&headers, word);
        // The channel chunk comes first and sets its "more" bit only when a frequency chunk
        // follows it.
        if (needsChannels) {
            putUInt32(&headers, chunkHead(kChunkChannels, 4, needsFrequency));
            putUInt32(&headers, sample.channels);
        }
        // For 30000 Hz stereo, the word has bit 0 set and frequency index 8, and this single chunk
        // carries the real rate.
        if (needsFrequency) {
            putUInt32(&headers, chunkHead(kChunkFrequency, 4, false));
            putUInt32(&headers, sample.frequency);
        }

        // Offsets count from the start of the name table, so they include the 4-byte-per-sample
        // offset array in front of the names.
        const std::uint32_t nameOffset = static_cast<std::uint32_t>(names.size());
        for (int shift = 0; shift < 32; shift += 8) {
            names[index * 4 + shift / 8] = static_cast<std::uint8_t>(nameOffset >> shift);
        }
        names.insert(names.end(), sample.name.begin(), sample.name.end());
        names.push_back(0);

        for (const std::int16_t value : sample.frames) {
            data.push_back(static_cast<std::uint8_t>(value));
            data.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8));
        }
        // Rounding up to 32 makes the next sample's offset a whole number of units: 100 mono
        // frames take 200 bytes and are padded to 224.
        data.resize((data.size() + kDataAlignment - 1) / kDataAlignment * kDataAlignment);
    }

    // Fixed header: magic, version, sample count, the three section sizes, the format, then zero
    // fields and the key.
    std::vector<std::uint8_t> bytes = {'F', 'S', 'B', '5'};
    putUInt32(&bytes, kVersion);
    putUInt32(&bytes, static_cast<std::uint32_t>(samples_.size()));
    putUInt32(&bytes, static_cast<std::uint32_t>(headers.size()));
    putUInt32(&bytes, static_cast<std::uint32_t>(names.size()));
    putUInt32(&bytes, static_cast<std::uint32_t>(data.size()));
    putUInt32(&bytes, kFormatPcm16);
    putUInt32(&bytes, 0);
    putUInt32(&bytes, 0);
    putUInt64(&bytes, 0);
    putGuid(&bytes, key_);
    bytes.insert(bytes.end(), headers.begin(), headers.end());
    bytes.insert(bytes.end(), names.begin(), names.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

}  // namespace bankwriter
