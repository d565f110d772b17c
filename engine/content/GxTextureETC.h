#pragma once

#include "engine/core/GxObject.h"

#include <cstdint>

namespace gx {

// The reader of ETC textures (PKM files). This GL offers no ETC decoding, so no file ever loads and
// the reader never owns a GL texture.
class GxTextureETC : public GxObject {
public:
    GxTextureETC() = default;

    // Always false.
    bool initWithFile(const char* path);

    std::uint32_t getName() const { return name_; }
    std::uint32_t getWidth() const { return width_; }
    std::uint32_t getHeight() const { return height_; }

private:
    std::uint32_t name_ = 0;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
};

}  // namespace gx
