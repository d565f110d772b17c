#pragma once

#include "engine/content/GxAtlasNode.h"
#include "engine/content/GxLabelProtocol.h"

#include <string>

namespace gx {

// A text label whose characters are tiles of a character map laid out in rows: the tile of a byte is
// its code minus the map's first character (modulo 256).
class GxLabelAtlas : public GxAtlasNode, public GxLabelProtocol {
public:
    GxLabelAtlas() = default;

    bool initWithString(const char* text, GxTexture2D* texture, std::uint32_t itemWidth, std::uint32_t itemHeight,
                        std::uint32_t startCharacter);

    void setString(const char* text) override;
    const char* getString() override;
    void updateAtlasValues() override;

private:
    std::string string_;
    std::uint32_t mapStartCharacter_ = 0;
};

}  // namespace gx
