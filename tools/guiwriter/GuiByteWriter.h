#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace guiwriter {

// Writes the primitive encodings of UI documents: integer codes packed from each byte's least
// significant bit and padded to a whole byte, typed floats, bytes and length-prefixed texts.
class GuiByteWriter {
public:
    void writeUInt(uint32_t value);
    void writeSInt(int32_t value);
    // The shortest form that reads back the same float.
    void writeFloat(float value);
    void writeByte(uint8_t value);
    void writeBool(bool value) { writeByte(value ? 1 : 0); }
    // 2-byte big-endian length, then the bytes; texts longer than 65535 bytes are refused.
    bool writeText(const std::string& text);
    void writeBytes(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    // The code of v (at least 1): a zero bit per bit below v's top bit, then v from its top bit down.
    void writeCode(uint64_t value);

    std::vector<uint8_t> bytes_;
};

}  // namespace guiwriter
