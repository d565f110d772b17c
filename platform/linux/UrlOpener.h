#pragma once

#include <string>

namespace gx::platform {

// The desktop's opener of web addresses.
constexpr const char* kDesktopUrlOpener = "xdg-open";

// Starts `program` (looked up in PATH) with the URL as its one argument, never through a shell,
// and does not wait for it. False when the URL is empty or starts with '-' (it would read as an
// option), or when the program could not be started.
bool startUrlOpener(const char* program, const std::string& url);

}  // namespace gx::platform
