/*
 * Hands out the engine's fixed version text.
 */
#include "engine/core/GxVersion.h"

namespace gx {

namespace {
constexpr const char* kEngineVersion = "2.2.3";
}

const char* gxVersion() {
    return kEngineVersion;
}

}  // namespace gx
