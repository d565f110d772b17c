#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "soundbank/Guid.h"

namespace bankwriter {

// One 16-bit PCM sample of a sample bank; frames are interleaved over `channels`.
struct PcmSample {
    std::string name;
    std::uint32_t frequency = 44100;
    std::uint32_t channels = 1;
    std::vector<std::int16_t> frames;
};

// Writes a sample-bank container ("FSB5", format 2: little-endian 16-bit PCM): the 60-byte header,
// one header word per sample (with extra chunks for a frequency or channel count that the word
// cannot express), the name table and the sample data, each sample's data aligned to 32 bytes.
class SampleBankBuilder {
public:
    explicit SampleBankBuilder(const soundkit::Guid& key) : key_(key) {}

    void add(const PcmSample& sample) { samples_.push_back(sample); }
    std::vector<std::uint8_t> build() const;

private:
    soundkit::Guid key_;
    std::vector<PcmSample> samples_;
};

}  // namespace bankwriter
