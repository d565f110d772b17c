#pragma once

namespace gx {

// The engine's version text, "2.2.3".
const char* gxVersion();

}  // namespace gx
