#pragma once

#include "engine/scene/GxActionInterval.h"

#include <cstdint>

namespace gx {

// Takes a coloured target's opacity from its value at the start to a given one.
class GxFadeTo : public GxActionInterval {
public:
    static GxFadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    GxObject* copyWithZone(GxZone* zone) override;
    void startWithTarget(GxNode* target) override;
    void update(float progress) override;

private:
    uint8_t toOpacity_ = 0;
    uint8_t fromOpacity_ = 0;
};

}  // namespace gx
