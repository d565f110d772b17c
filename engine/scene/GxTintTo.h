#pragma once

#include "engine/core/GxTypes.h"
#include "engine/scene/GxActionInterval.h"

#include <cstdint>

namespace gx {

// Takes a coloured target's colour from its value at the start to a given one, channel by channel.
class GxTintTo : public GxActionInterval {
public:
    static GxTintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue);

    GxObject* copyWithZone(GxZone* zone) override;
    void startWithTarget(GxNode* target) override;
    void update(float progress) override;

private:
    gxColor3B toColor_{0, 0, 0};
    gxColor3B fromColor_{0, 0, 0};
};

}  // namespace gx
