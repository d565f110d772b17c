#pragma once

namespace gx {

// The engine's only log: "Gx: ", the message cut to at most 16383 characters, a newline.
void GxLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace gx
