#pragma once

namespace gx {

// Hands the director the content library's side of its configuration and purges (see
// GxDirectorContentHooks). Runs during static initialisation of the texture code; answers true.
bool installContentDirectorHooks();

}  // namespace gx
