#pragma once

namespace gx::platform {

// The host's log for messages of the platform layer (the engine's own messages go through gx::GxLog):
// the formatted message and a newline on standard error.
void platformLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace gx::platform
