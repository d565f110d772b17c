/*
 * Holds its own heap copy of a byte buffer, freed with the object.
 */
#include "engine/core/GxData.h"

#include <cstring>

namespace gx {
namespace extension {

GxData::GxData(const unsigned char* bytes, uint64_t size) : bytes_(new unsigned char[size]), size_(size) {
    // With size 0 nothing is copied, so bytes may then be null; the zero-length array is still
    // allocated and deleted.
    if (size > 0) {
        std::memcpy(bytes_, bytes, size);
    }
}

GxData::~GxData() {
    delete[] bytes_;
}

}  // namespace extension
}  // namespace gx
