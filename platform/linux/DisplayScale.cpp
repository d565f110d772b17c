#include "platform/linux/DisplayScale.h"

#include <SDL.h>

namespace gx::platform {

namespace {

// Dots per inch of an ordinary desktop screen; one and a half times that counts as a dense screen.
constexpr float kStandardDotsPerInch = 96.0f;
constexpr float kDenseScreenFactor = 1.5f;
constexpr float kDenseScreenScale = 2.0f;

}  // namespace

float hostScreenScale() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return 1.0f;
    }
    float diagonal = 0.0f;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0) {
        return 1.0f;
    }
    return horizontal >= kStandardDotsPerInch * kDenseScreenFactor ? kDenseScreenScale : 1.0f;
}

}  // namespace gx::platform
