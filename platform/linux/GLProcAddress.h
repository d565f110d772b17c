#pragma once

namespace gx::platform {

// Address of a GL entry point by name (extension functions the GL library does not export),
// or null when unknown.
void* glProcAddress(const char* name);

}  // namespace gx::platform
