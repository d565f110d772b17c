#pragma once

namespace gx {

class GxConfiguration;

// Asks the current GL context for its vendor, renderer, version, extensions and limits and records
// them in the configuration (the "gl." keys and the capability fields), overwriting earlier ones.
// The director calls it each time it is given a new GL view.
void gatherGPUInfo(GxConfiguration* configuration);

}  // namespace gx
