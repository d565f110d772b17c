#pragma once

#include "engine/core/GxObject.h"

#include <cstdint>

namespace gx {
namespace extension {

// Owned copy of a byte buffer.
class GxData : public GxObject {
public:
    GxData(const unsigned char* bytes, uint64_t size);
    ~GxData() override;

    unsigned char* getBytes() const { return bytes_; }
    uint64_t getSize() const { return size_; }

private:
    unsigned char* bytes_;
    uint64_t size_;
};

}  // namespace extension
}  // namespace gx
